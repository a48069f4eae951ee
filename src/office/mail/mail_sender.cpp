#include "office/mail/mail_sender.h"

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/dossier/dossier.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "lib/text/templates.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/io/transfers/http.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace quendral {
namespace {

/// How long a file to be mailed may take to appear.
constexpr auto fileWait = std::chrono::seconds(31);

/// The code of a workstation's mail row in `f_usset`.
constexpr auto mailRow = "EML";

void readMachineRow(tmqemail& mail)
{
    const auto row = find(F_usset::code, appl.machine, QString(mailRow));
    if (!row)
        return;
    mail.login = row->uss_rvl1;
    mail.user = row->uss_rvc1.trimmed();
    try {
        mail.pw = dossierSecrets().reveal(row->uss_rvc2);
    } catch (const Error&) {
        mail.pw.clear(); // another dossier's key: log in without it, and let the server say so
    }
}

QString language(const tmqemail& mail)
{
    QString taal;
    if (!mail.klt.isEmpty()) {
        if (const auto customer = find(Klpx::code, mail.klt))
            taal = customer->kl_t;
    } else if (!mail.lev.isEmpty()) {
        if (const auto supplier = find(Lvpx::code, mail.lev))
            taal = supplier->lv_t;
    }
    return taal.trimmed().isEmpty() ? QString("N") : taal.trimmed();
}

void readTexts(tmqemail& mail)
{
    const QString code = mail.bestandscode.trimmed().toUpper();
    if (code.isEmpty())
        return;
    const auto master = find(Nrpx::master, code);
    if (!master)
        return;
    const QString taal = language(mail);
    if (mail.subject.trimmed().isEmpty())
        mail.subject = xEval(Kt(taal, master->nr_emailsubject, master->nr_emailsubject_fr, master->nr_emailsubject_en,
                                master->nr_emailsubject_de, master->nr_emailsubject_sp, master->nr_emailsubject_it));
    mail.body = xEval(Kt(taal, master->nr_emailbody, master->nr_emailbody_fr, master->nr_emailbody_en,
                         master->nr_emailbody_de, master->nr_emailbody_sp, master->nr_emailbody_it));
    mail.showdlg = master->nr_emaildlg;
}

/// A party's name and mail address.
struct Addressee {
    QString name;
    QString address;
};

/// Addresses the mail to the party's contact when the contact has an address, else to the party itself; a party that
/// is not there is forgotten.
void addressTo(tmqemail& mail, QString& party, const auto& findContact,
               const std::function<std::optional<Addressee>()>& findParty)
{
    if (!mail.contact.trimmed().isEmpty()) {
        const auto contact = findContact();
        if (contact && !contact->kp_email.trimmed().isEmpty()) {
            mail.emailnaam = contact->kp_nam.trimmed();
            mail.to = contact->kp_email.trimmed();
            mail.email_van_contact = true;
        }
    }
    if (!mail.to.trimmed().isEmpty())
        return;
    if (const std::optional<Addressee> found = findParty()) {
        mail.emailnaam = found->name.trimmed();
        mail.to = found->address.trimmed();
    } else {
        party.clear();
    }
}

void readRecipient(tmqemail& mail)
{
    if (!mail.klt.isEmpty()) {
        addressTo(
            mail, mail.klt, [&] { return find(F_kppx::klant, mail.klt, mail.contact); },
            [&]() -> std::optional<Addressee> {
                const auto customer = find(Klpx::code, mail.klt);
                return customer ? std::optional(Addressee{customer->kl_nam, customer->kl_email}) : std::nullopt;
            });
    } else if (!mail.lev.isEmpty()) {
        addressTo(
            mail, mail.lev, [&] { return find(F_kplvpx::lev, mail.lev, mail.contact); },
            [&]() -> std::optional<Addressee> {
                const auto supplier = find(Lvpx::code, mail.lev);
                return supplier ? std::optional(Addressee{supplier->lv_nam, supplier->lv_email}) : std::nullopt;
            });
    }
    mail.to = Remove_Mailto(mail.to.trimmed());
}

/// Waits until the file is there, keeping the screen alive: a printer of PDF files may still be writing it. This is
/// a wait for another program, so it goes by the real time.
bool waitForFile(const QString& file)
{
    const auto arrived = [&] { return QFileInfo(file).isFile() && QFileInfo(file).size() > 0; };
    QDeadlineTimer deadline(fileWait);
    while (!arrived() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(100);
    }
    return arrived();
}

} // namespace

void tmqemail::reset()
{
    klt.clear();
    lev.clear();
    to.clear();
    emailnaam.clear();
    subject.clear();
    body.clear();
}

void getemail(tmqemail& mail)
{
    readMachineRow(mail);
    readTexts(mail);
    readRecipient(mail);
    if (!sysvar.__email_outlook && (mail.showdlg || mail.to.trimmed().isEmpty() || mail.subject.trimmed().isEmpty()))
        runSendMailDialog(mail);
}

void sendmail(const tmqemail& mail, const QString& file)
{
    if (!file.trimmed().isEmpty() && !waitForFile(file))
        throw Error(translated("Bestand bestaat niet of kan niet worden aangemaakt : %1").arg(file));
    FileMail message{
        .address = Remove_Mailto(mail.to.trimmed()), .subject = mail.subject, .body = mail.body, .attachment = file};
    for (const QString& more : mail.bijlage.split(';', Qt::SkipEmptyParts))
        if (QFileInfo(more.trimmed()).isFile())
            message.moreAttachments << more.trimmed();
    if (mail.login && !mail.user.isEmpty()) {
        message.profileUser = mail.user;
        message.profilePassword = mail.pw;
    }
    // The user learns that the mail did not go, and then why.
    const auto notSent = [](const Error& failure) {
        return translated("Email kan niet worden verstuurd : %1").arg(failure.message());
    };
    try {
        sendFileMail(message);
    } catch (const TransferError& failure) {
        throw TransferError(notSent(failure));
    } catch (const Error& failure) {
        throw Error(notSent(failure));
    }
}

bool mailReport(const ReportMail& report)
{
    tmqemail mail;
    mail.klt = report.recipient.klt;
    mail.lev = report.recipient.lev;
    mail.contact = report.recipient.contact;
    mail.bestandscode = report.bestandscode;
    getemail(mail);
    // With mail through the desktop's mail program the user would see such a mail there; the mail window stands in.
    if (sysvar.__email_outlook && (mail.showdlg || isBlank(mail.to) || isBlank(mail.subject)) &&
        !runSendMailDialog(mail))
        return false;
    if (mail.to.trimmed().isEmpty())
        return false;
    sendmail(mail, report.attachment);
    return true;
}

} // namespace quendral
