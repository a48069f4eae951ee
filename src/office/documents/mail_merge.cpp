#include "office/documents/mail_merge.h"

#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "office/mail/mail_sender.h"
#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/io/formats/dbf.h"
#include "platform/report/output/printer.h"
#include "printing/output/services.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

void printOnDefaultPrinter(const QString& pdf, int copies)
{
    const QString printer = printDesktop.defaultPrinter();
    if (printer == pdfPrinterName)
        throw Error("Er is geen printer geïnstalleerd");
    const ProgramResult result =
        runProgram("lp", {"-d", printer, "-n", QString::number(std::max(copies, 1)), pdf}, std::chrono::minutes(2));
    if (result.exitCode != 0)
        throw Error("De printer is niet beschikbaar\n" + printer + ' ' + QString::fromUtf8(result.errors).trimmed());
}

QStringList addressList(const QString& addresses)
{
    QStringList list;
    for (const QString& each : addresses.split(u';', Qt::SkipEmptyParts))
        if (!each.trimmed().isEmpty())
            list << each.trimmed();
    return list;
}

/// Sends a merged document over the mail server of the settings. One that is to be shown first goes through the mail
/// window, where the user completes it or cancels; a cancelled one is not sent.
void mailOverServer(const MergedMail& merged)
{
    MergedMail mail = merged;
    if (!mail.send) {
        tmqemail shown{.to = mail.to, .subject = mail.subject, .body = mail.body, .showdlg = true};
        if (!runSendMailDialog(shown))
            return;
        mail.to = shown.to;
        mail.subject = shown.subject;
        mail.body = shown.body;
    }
    MailMessage message;
    message.from = sysvar.email_cdo_from.trimmed();
    message.to = addressList(mail.to);
    message.cc = addressList(mail.cc);
    message.bcc = addressList(mail.bcc);
    message.subject = mail.subject;
    message.body = mail.body;
    message.attachments = {mail.attachment};
    const SmtpServer server = cdoServer();
    awaitInBackground([&] { sendSmtp(server, message); });
}

} // namespace

OfficeDesktop::OfficeDesktop()
    : openFile([](const QString& path) { return printDesktop.openFile(path); }),
      printPdf(printOnDefaultPrinter),
      mail(mailOverServer)
{
}

OfficeDesktop officeDesktop;

MergeData mergeDataOf(const QString& dataSource)
{
    const DbfTable table = readDbf(dataSource);
    MergeData data;
    for (const Field& field : table.fields)
        data.fields << field.name;
    for (const std::vector<Value>& row : table.rows) {
        QStringList texts;
        for (const Value& value : row)
            texts << (value.type() == ValueType::Text ? value.text().trimmed() : value.toString());
        data.rows.push_back(texts);
    }
    return data;
}

void MailMerge::start(const MergeJob& job)
{
    try {
        run(job);
    } catch (const Error& error) {
        Dsp_Message(errorText(error), MessageKind::Error, job.title);
    }
}

void MailMerge::run(const MergeJob& job)
{
    if (!QFileInfo::exists(job.mainDocument))
        throw FileError(job.mainDocument, "Het document bestaat niet");
    if (job.action == MergeAction::Edit) {
        if (!officeDesktop.openFile(job.mainDocument))
            throw FileError(job.mainDocument, "Het document kan niet geopend worden");
        return;
    }
    if (!WordProcessor::isInstalled())
        throw Error("MS Word niet geinstalleerd op uw pc");
    if ((job.action == MergeAction::Mail || job.action == MergeAction::Send) && !officeDesktop.mail)
        throw Error("E-mail versturen is op deze pc niet mogelijk");
    if (!m_word)
        m_word = std::make_unique<WordProcessor>();
    WordProcessor& word = *m_word;
    QString result;
    QString pdf;
    const bool print = job.action == MergeAction::Print;
    awaitInBackground([&] {
        result = merged(job, word);
        if (print)
            pdf = word.convert(result, "pdf", m_results->path());
    });
    if (!job.leaveWordOpen)
        m_word.reset();
    if (!job.word_logpath.isEmpty()) {
        makeFolder(job.word_logpath);
        replaceFile(QDir(job.word_logpath).filePath(QFileInfo(result).fileName()), readFile(result));
    }
    switch (job.action) {
    case MergeAction::Open:
        if (!officeDesktop.openFile(result))
            throw FileError(result, "Het document kan niet geopend worden");
        break;
    case MergeAction::Print: awaitInBackground([&] { officeDesktop.printPdf(pdf, job.printCopies); }); break;
    case MergeAction::Buffer: m_buffer = result; break;
    case MergeAction::Mail:
    case MergeAction::Send:
        officeDesktop.mail({result, job.email_to, job.email_cc, job.email_bcc, job.email_subject, job.email_body,
                            job.action == MergeAction::Send});
        break;
    case MergeAction::Edit: break;
    }
}

QString MailMerge::merged(const MergeJob& job, WordProcessor& word)
{
    const QString folder = m_results->filePath(QString::number(++m_jobs));
    makeFolder(folder);
    const QString main = word.convert(job.mainDocument, "docx", folder);
    const QString filled = QDir(folder).filePath("merged.docx");
    replaceFile(filled, mergeDocx(readFile(main), mergeDataOf(job.dataSource), job.kind));
    const QString extension = job.mergeDoc.isEmpty() ? "doc" : QFileInfo(job.mergeDoc).suffix().toLower();
    const QString made = word.convert(filled, extension.isEmpty() ? "doc" : extension, folder);
    if (job.mergeDoc.isEmpty())
        return made;
    makeFolder(QFileInfo(job.mergeDoc).absolutePath());
    replaceFile(job.mergeDoc, readFile(made));
    return job.mergeDoc;
}

} // namespace quendral
