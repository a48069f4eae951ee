/*
 * Makes merged documents from a main document and a table file, and opens, prints, buffers or
 * mails them. Outside a batch, `run` makes the result in the background, waits for it and passes
 * it to `deliver`. Between `beginBatch` and `finishBatch` it stores a merge with its rows instead;
 * `finishBatch` has `makeKept` make them together and then delivers them in the order they were
 * kept. Opening without a `mergeDoc` goes another way: `keptRecords` copies the data source and
 * `openWithRecords` binds the main document to that copy. Intermediate files go into numbered
 * folders under `m_results`, so they last as long as the object.
 */
#include "office/documents/mail_merge.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "office/documents/attached_source.h"
#include "office/documents/edited_copies.h"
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
    // A default printer that is the PDF printer counts as having no printer, since nothing would
    // come out on paper.
    if (printer == pdfPrinterName)
        throw Error("Er is geen printer geïnstalleerd");
    // Zero or negative copies become 1, so a job with `printCopies` 0 still prints once.
    const ProgramResult result =
        runProgram("lp", {"-d", printer, "-n", QString::number(std::max(copies, 1)), pdf}, std::chrono::minutes(2));
    if (result.exitCode != 0)
        throw Error("De printer is niet beschikbaar\n" + printer + ' ' + QString::fromUtf8(result.errors).trimmed());
}

// Splits on semicolons and drops blank pieces: "a; ;b;" gives a and b. The split drops the empty
// piece at the end, the trimmed test the one that holds a space.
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
        // The window gets no cc or bcc; those go out as the job gave them, whatever the user
        // changes in the other fields.
        tmqemail shown{.to = mail.to, .subject = mail.subject, .body = mail.body, .showdlg = true};
        // Cancelling is no error: the caller sees a normal return, so in a batch the job's
        // `succeeded` still runs.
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

// The lambda looks up `printDesktop` when a file is opened, not here. `officeDesktop` is a global,
// and the order in which globals of different source files are constructed is not fixed.
OfficeDesktop::OfficeDesktop()
    : openFile([](const QString& path) { return printDesktop.openFile(path); }),
      printPdf(printOnDefaultPrinter),
      mail(mailOverServer)
{
}

OfficeDesktop officeDesktop;

/// A job of a batch, or a step between them.
struct MailMerge::Kept {
    MergeJob job;
    MergeData data;
    // When set, this entry is a step and its job and data go unused; when empty, the entry is a
    // job.
    std::function<void()> step = {};
    // Path of the made document; stays empty for a job that is only printed.
    QString result = {};
    QString pdf = {};
    // A failure on the worker is held here and rethrown when the job's turn comes, so the user is
    // told in the order of the jobs.
    std::exception_ptr failed = {};
};

MergeData mergeDataOf(const QString& dataSource)
{
    const DbfTable table = readDbf(dataSource);
    MergeData data;
    for (const Field& field : table.fields)
        data.fields << field.name;
    for (const std::vector<Value>& row : table.rows) {
        QStringList texts;
        // Text in a table file is padded with spaces to the column's width, so it is trimmed:
        // "Jansen    " becomes "Jansen". Cells keep the order of `fields`, because
        // `MergeData::value` finds a cell by its column's index.
        for (const Value& value : row)
            texts << (value.type() == ValueType::Text ? value.text().trimmed() : value.toString());
        data.rows.push_back(texts);
    }
    return data;
}

// Defined here and not in the header, because destroying `m_batch` needs the complete `Kept`.
MailMerge::MailMerge() = default;
MailMerge::~MailMerge() = default;

void MailMerge::start(const MergeJob& job)
{
    try {
        run(job);
    } catch (const Error& error) {
        // During a batch this reports just what `run` finds while keeping the job; later failures
        // are told by `finishBatch`.
        Dsp_Message(errorText(error), MessageKind::Error, job.title);
    }
}

void MailMerge::run(const MergeJob& job)
{
    if (!QFileInfo::exists(job.mainDocument))
        throw FileError(job.mainDocument, "Het document bestaat niet");
    // Editing needs no merge, so it comes before the check for the word processor and happens at
    // once, even in a batch.
    if (job.action == MergeAction::Edit) {
        if (!officeDesktop.openFile(job.mainDocument))
            throw FileError(job.mainDocument, "Het document kan niet geopend worden");
        return;
    }
    if (!WordProcessor::isInstalled())
        throw Error("MS Word niet geinstalleerd op uw pc");
    if ((job.action == MergeAction::Mail || job.action == MergeAction::Send) && !officeDesktop.mail)
        throw Error("E-mail versturen is op deze pc niet mogelijk");
    // With a `mergeDoc`, an Open job is merged like the others below, and its saved result is
    // opened.
    if (job.action == MergeAction::Open && job.mergeDoc.isEmpty()) {
        // The records are taken now, since the data source is rewritten for the next job.
        const QString records = keptRecords(job);
        if (!m_batch)
            return openWithRecords(job, records);
        // The job and the path are captured by value, as the caller's job may be gone when the
        // step runs. The step reports its own errors because `finishBatch` does not catch them,
        // and a failure skips `succeeded`.
        return then([this, job, records] {
            try {
                openWithRecords(job, records);
            } catch (const Error& error) {
                return reportError(error);
            }
            if (job.succeeded)
                job.succeeded();
        });
    }
    if (m_batch) {
        // The data source is rewritten for the next job, so its rows are read now.
        m_batch->push_back({.job = job, .data = mergeDataOf(job.dataSource)});
        return;
    }
    if (!m_word)
        m_word = std::make_unique<WordProcessor>();
    WordProcessor& word = *m_word;
    QString result;
    QString pdf;
    const bool print = job.action == MergeAction::Print;
    // Both conversions run on the worker while this call waits, so capturing the locals by
    // reference holds.
    awaitInBackground([&] {
        result = merged(job, word);
        if (print)
            pdf = word.convert(result, "pdf", m_results->path());
    });
    if (!job.leaveWordOpen)
        m_word.reset();
    deliver(job, result, pdf);
}

void MailMerge::deliver(const MergeJob& job, const QString& result, const QString& pdf)
{
    // The log copy comes before the action, so it is there even when printing fails or the user
    // cancels the mail.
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
    // Keeps the path, not the contents; the next Buffer job replaces it.
    case MergeAction::Buffer: m_buffer = result; break;
    case MergeAction::Mail:
    case MergeAction::Send:
        // The values follow the member order of `MergedMail`. The last one is `send`: false for
        // Mail, which brings up the mail window, and true for Send.
        officeDesktop.mail({result, job.email_to, job.email_cc, job.email_bcc, job.email_subject, job.email_body,
                            job.action == MergeAction::Send});
        break;
    // `run` deals with Edit before a result exists; the case completes the switch.
    case MergeAction::Edit: break;
    }
}

QString MailMerge::keptRecords(const MergeJob& job)
{
    // The user may go on with the document after the form has closed, so its folder stays, as the data source does.
    // The program runs once per user, so what its first merge finds in the user's own folder is an earlier run's.
    const QString own = appl.tempdir;
    const QString temporary = QDir(own.isEmpty() ? QDir::tempPath() : own).filePath("Samenvoegen");
    // What the user saved in them after that run ended comes back into its letters first.
    static bool emptied = false;
    // The order of the tests matters: the flag is set only when the user has a folder of their
    // own. It is set before the emptying starts, so one that fails is not repeated in this run.
    if (!own.isEmpty() && !std::exchange(emptied, true))
        emptyEditedCopies(temporary);
    makeFolder(temporary);
    // The X's are replaced by random characters, so opening the same main document twice gives two
    // folders.
    QTemporaryDir folder(QDir(temporary).filePath(QFileInfo(job.mainDocument).completeBaseName() + "-XXXXXX"));
    if (!folder.isValid())
        throw FileError(temporary, folder.errorString());
    // Otherwise the folder would be deleted when this function returns, while the path it returns
    // points into it.
    folder.setAutoRemove(false);
    const QString records = folder.filePath(QFileInfo(job.dataSource).fileName());
    replaceFile(records, readFile(job.dataSource));
    const QFileInfo source(job.dataSource);
    // A table's memo texts are in a separate file of the same base name. Both spellings are tried
    // because file names can be case-sensitive, and the copy keeps the one found.
    for (const char* memos : {".dbt", ".DBT"})
        if (const QString path = source.dir().filePath(source.completeBaseName() + memos); QFileInfo::exists(path))
            replaceFile(folder.filePath(QFileInfo(path).fileName()), readFile(path));
    return records;
}

void MailMerge::openWithRecords(const MergeJob& job, const QString& records)
{
    const QFileInfo folder(QFileInfo(records).absolutePath());
    const QString document = QDir(folder.filePath()).filePath(QFileInfo(job.mainDocument).completeBaseName() + ".odt");
    // The folder's name serves as the source's name, which keeps the sources of two opened copies
    // apart.
    AttachedSource source{.name = folder.fileName(), .dbf = records};
    for (const Field& field : readDbf(records).fields)
        source.columns << field.name.toUpper();
    if (!m_word)
        m_word = std::make_unique<WordProcessor>();
    WordProcessor& word = *m_word;
    QByteArray main;
    awaitInBackground([&] {
        const QString work = m_results->filePath(QString::number(++m_jobs));
        makeFolder(work);
        // What the user changes in the document goes back into the main document, unless another changed it since.
        main = readFile(job.mainDocument);
        attachDataSource(readFile(word.convert(job.mainDocument, "odt", work)), source, document);
    });
    if (!job.leaveWordOpen)
        m_word.reset();
    // Watching starts before the document is opened, so the user's first save is already noticed.
    takeBackEdits(document, job.mainDocument, main);
    if (!officeDesktop.openFile(document))
        throw FileError(document, "Het document kan niet geopend worden");
}

QString MailMerge::merged(const MergeJob& job, WordProcessor& word)
{
    const QString folder = m_results->filePath(QString::number(++m_jobs));
    makeFolder(folder);
    const QString main = word.convert(job.mainDocument, "docx", folder);
    const QString filled = QDir(folder).filePath("merged.docx");
    replaceFile(filled, mergeDocx(readFile(main), mergeDataOf(job.dataSource), job.kind));
    // The format follows the name to save under: "brief.RTF" gives rtf, while "brief" without an
    // extension, or no name at all, gives doc.
    const QString extension = job.mergeDoc.isEmpty() ? "doc" : QFileInfo(job.mergeDoc).suffix().toLower();
    const QString made = word.convert(filled, extension.isEmpty() ? "doc" : extension, folder);
    if (job.mergeDoc.isEmpty())
        return made;
    makeFolder(QFileInfo(job.mergeDoc).absolutePath());
    replaceFile(job.mergeDoc, readFile(made));
    return job.mergeDoc;
}

// Batches

void MailMerge::beginBatch()
{
    // A batch that is still open is replaced, together with what it kept.
    m_batch = std::make_unique<std::vector<Kept>>();
}

void MailMerge::then(std::function<void()> step)
{
    if (!m_batch)
        return step();
    m_batch->push_back({.step = std::move(step)});
}

void MailMerge::finishBatch()
{
    if (!m_batch)
        return;
    // Taken out of the member first, so `batching()` is false from here on. A `run` or `then`
    // called from a step or from `succeeded` acts at once and does not add to the list being
    // walked.
    const std::unique_ptr<std::vector<Kept>> kept = std::move(m_batch);
    // A batch of steps alone does not start the word processor here.
    if (std::ranges::any_of(*kept, [](const Kept& each) { return !each.step; })) {
        if (!m_word)
            m_word = std::make_unique<WordProcessor>();
        WordProcessor& word = *m_word;
        awaitInBackground([&] { makeKept(*kept, word); });
    }
    for (Kept& each : *kept) {
        if (each.step) {
            // An exception that leaves a step ends the loop, and the entries after it are not
            // handled; a step has to catch what it can survive.
            each.step();
            continue;
        }
        try {
            // Rethrown inside the try, so a failure in making the document is reported the same
            // way as one in delivering it.
            if (each.failed)
                std::rethrow_exception(each.failed);
            deliver(each.job, each.result, each.pdf);
        } catch (const Error& error) {
            reportError(error);
            continue;
        }
        // Outside the try: an error raised by the callback is not reported as a failure of the
        // job.
        if (each.job.succeeded)
            each.job.succeeded();
    }
}

void MailMerge::makeKept(std::vector<Kept>& kept, WordProcessor& word)
{
    using Conversion = WordProcessor::Conversion;
    // Stores the failure instead of raising it, so the other jobs go on. Trimming removes the line
    // break when the converter said nothing.
    const auto failWith = [](Kept& each, const QString& file, const QString& said) {
        each.failed =
            std::make_exception_ptr(FileError(file, ("LibreOffice kon het bestand niet maken\n" + said).trimmed()));
    };
    // These pointers stay valid because `kept` does not grow or shrink while the worker runs.
    std::vector<Kept*> jobs;
    for (Kept& each : kept)
        if (!each.step)
            jobs.push_back(&each);

    // The main documents, each once.
    QStringList mains;
    for (const Kept* each : jobs)
        if (!mains.contains(each->job.mainDocument))
            mains << each->job.mainDocument;
    const QString folder = m_results->filePath(QString::number(++m_jobs));
    makeFolder(folder);
    std::vector<Conversion> opened;
    for (qsizetype at = 0; at < mains.size(); ++at)
        opened.push_back({mains[at], QDir(folder).filePath(QString("main%1.docx").arg(at))});
    const QString openedSaid = word.convertAll(opened, "docx", folder);

    // Filled in here, then made into their documents and PDFs with one start each.
    std::vector<Conversion> documents, pdfs;
    std::vector<Kept*> documentJobs, pdfJobs;
    for (size_t at = 0; at < jobs.size(); ++at) {
        Kept& each = *jobs[at];
        const Conversion& main = opened[size_t(mains.indexOf(each.job.mainDocument))];
        // One main document that cannot be converted fails every job made from it, each with the
        // same text.
        if (!main.done) {
            failWith(each, each.job.mainDocument, openedSaid);
            continue;
        }
        const QString filled = QDir(folder).filePath(QString("merged%1.docx").arg(at));
        try {
            replaceFile(filled, mergeDocx(readFile(main.target), each.data, each.job.kind));
        } catch (const Error&) {
            each.failed = std::current_exception();
            continue;
        }
        // A letter that is only printed needs no document of its own.
        if (each.job.action != MergeAction::Print || !each.job.mergeDoc.isEmpty() || !each.job.word_logpath.isEmpty()) {
            const QString extension =
                each.job.mergeDoc.isEmpty() ? "doc" : QFileInfo(each.job.mergeDoc).suffix().toLower();
            each.result =
                QDir(folder).filePath(QString("merged%1.%2").arg(at).arg(extension.isEmpty() ? "doc" : extension));
            documents.push_back({filled, each.result});
            // Kept in step with `documents`. Jobs that failed or are only printed are absent, so
            // an index here is not an index into `jobs`.
            documentJobs.push_back(&each);
        }
        if (each.job.action == MergeAction::Print) {
            each.pdf = QDir(folder).filePath(QString("merged%1.pdf").arg(at));
            // The PDF is made from the filled .docx, not from the result, so a printed letter does
            // not wait on a document of its own.
            pdfs.push_back({filled, each.pdf});
            pdfJobs.push_back(&each);
        }
    }
    // Documents of one kind go together; a copy kept under another extension goes with its own kind.
    QStringList kinds;
    // `convertAll` takes one format per call, so the extensions are gathered first: results in
    // doc, rtf and doc give two calls.
    for (const Conversion& each : documents)
        if (const QString kind = QFileInfo(each.target).suffix(); !kinds.contains(kind))
            kinds << kind;
    for (const QString& kind : kinds) {
        std::vector<Conversion> ofKind;
        std::vector<Kept*> ofKindJobs;
        for (size_t at = 0; at < documents.size(); ++at)
            if (QFileInfo(documents[at].target).suffix() == kind) {
                ofKind.push_back(documents[at]);
                ofKindJobs.push_back(documentJobs[at]);
            }
        const QString said = word.convertAll(ofKind, kind, folder);
        for (size_t at = 0; at < ofKind.size(); ++at) {
            Kept& each = *ofKindJobs[at];
            // `done` is read from `ofKind`, because the conversion marks the entries it was given
            // and `documents` holds separate copies.
            if (!ofKind[at].done) {
                failWith(each, each.job.mainDocument, said);
            } else if (!each.job.mergeDoc.isEmpty()) {
                makeFolder(QFileInfo(each.job.mergeDoc).absolutePath());
                replaceFile(each.job.mergeDoc, readFile(each.result));
                // From here on the result is the saved file, so `deliver` opens, logs or mails it
                // under the caller's name.
                each.result = each.job.mergeDoc;
            }
        }
    }
    if (!pdfs.empty()) {
        const QString said = word.convertAll(pdfs, "pdf", folder);
        // A job whose document already failed keeps that first message.
        for (size_t at = 0; at < pdfs.size(); ++at)
            if (!pdfs[at].done && !pdfJobs[at]->failed)
                failWith(*pdfJobs[at], pdfJobs[at]->job.mainDocument, said);
    }
}

} // namespace quendral
