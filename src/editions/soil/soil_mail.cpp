/*
 * Lets the user complete a mail of a soil or merge project, sends it and keeps a copy of what was
 * sent. composeMail opens the window with a function that runs sendAndFile and hands the result to
 * the caller's own filing step; the send button calls that function. Sending comes before filing,
 * so a mail that fails to go leaves neither a file nor a log entry. The window then stays open
 * with the text as typed, and closes with true only after success.
 */
#include "editions/soil/soil_mail.h"

#include "editions/soil/form_names.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "ui/forms.h"

#include <QFileInfo>
#include <QUuid>

namespace quendral {
namespace {

// Text such as "office; a@b ;" gives the single entry "a@b": parts without an "@" are dropped
// without a message, and spaces around an entry are removed.
QStringList addressesIn(const QString& list)
{
    QStringList taken;
    for (const QString& entry : list.split(';', Qt::SkipEmptyParts)) {
        if (entry.contains('@'))
            taken << entry.trimmed();
    }
    return taken;
}

/// The mail window of the soil documents: the user completes the mail, and it goes from here.
class SoilMailDialog final : public tmqform {
public:
    // The recipients are read from m_mail, since the parameter has been moved from by then. This
    // relies on m_mail being declared before to and cc.
    SoilMailDialog(MailMessage mail, std::function<void(const MailMessage&)> send)
        : tmqform("Email", {.windowing = {.modal = true, .borderstyle_sizeable = true, .preferredSize = {620, 380}}}),
          m_mail(std::move(mail)),
          m_send(std::move(send)),
          to(m_mail.to.join("; ")),
          cc(m_mail.cc.join("; "))
    {
        rename(forms::grondrecyclage_email);
    }
    SoilMailDialog() : SoilMailDialog(ownerMail("info@example.be", "", "Analyse"), [](const MailMessage&) {}) {}

private:
    MailMessage m_mail;
    std::function<void(const MailMessage&)> m_send;
    // The recipients as editable text; send() splits them back into lists. Subject and body are
    // edited in m_mail directly.
    QString to, cc;

    Layout layout() override
    {
        return Column{
            field("Aan", to).named("txtAan"),
            field("Aan (cc)", cc).named("txtCc"),
            field("Onderwerp", m_mail.subject).named("txtOnderwerp"),
            label([this] { return attachmentText(); }).named("lblBijlage"),
            memo("", m_mail.body).named("edtText"),
            Buttons{button("Verzenden", [this] { send(); }).icon("mail-send").named("btVerzenden").primary(),
                    button("Annuleren", [this] { accept(false); }).icon("dialog-cancel").named("btAnnuleren")}};
    }

    QString attachmentText() const
    {
        QStringList names;
        for (const QString& path : m_mail.attachments)
            names << QFileInfo(path).fileName();
        return names.isEmpty() ? QString() : translated("Bijlage") + " : " + names.join(", ");
    }

    void send()
    {
        m_mail.to = addressesIn(to);
        m_mail.cc = addressesIn(cc);
        // An Error keeps the window open, so the user can correct the mail and try again.
        try {
            m_send(m_mail);
        } catch (const Error& failure) {
            Dsp_Message(translated("Email kan niet worden verstuurd : %1").arg(errorText(failure)), MessageKind::Error);
            return;
        }
        accept(true);
    }
};

} // namespace

MailMessage ownerMail(const QString& to, const QString& cc, const QString& subject, const QString& attachment)
{
    MailMessage mail;
    mail.from = sysvar.email_cdo_from.trimmed();
    mail.to = addressesIn(to);
    mail.cc = addressesIn(cc);
    mail.subject = subject.trimmed();
    if (!attachment.isEmpty())
        mail.attachments << attachment;
    return mail;
}

StoredDocument sendAndFile(const MailMessage& mail, const QString& folder)
{
    const SmtpServer server = cdoServer();
    // The background work holds its own copies of the server and the mail.
    awaitInBackground([server, mail] { sendSmtp(server, mail); });
    const QByteArray sent = mimeMessage(mail, QUuid::createUuid().toByteArray(QUuid::Id128));
    // With sender a and recipients b and c, the description reads "subject (a to b; c)".
    StoredDocument filed{.description = mail.subject + " (" + (mail.from + " to " + mail.to.join("; ")).trimmed() + ')',
                         .when = now(),
                         .type = "E"};
    // The file name is made from the same moment as the record, so the two agree.
    filed.name = archiveName(folder, mail.subject, "eml", filed.when);
    replaceFile(folder + '/' + filed.name, sent);
    return filed;
}

bool composeMail(MailMessage mail, const QString& folder, const std::function<void(const StoredDocument&)>& file)
{
    // The function refers to the folder and to `file` by reference, which holds because the window
    // is modal and ends before this call returns.
    SoilMailDialog dialog(std::move(mail), [&](const MailMessage& completed) { file(sendAndFile(completed, folder)); });
    return runModal(dialog) && dialog.result().logical();
}

void registerSoilMail()
{
    registerForm<SoilMailDialog>(forms::grondrecyclage_email);
}

} // namespace quendral
