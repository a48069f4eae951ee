#pragma once

#include "office/documents/merge_document.h"
#include "office/documents/word_processor.h"

#include <QString>

#include <functional>
#include <memory>

namespace quendral {

/// What the merge component does with its result.
enum class MergeAction {
    Edit = -1,  ///< the main document itself is opened for editing
    Open = 0,   ///< the result is opened, after it was saved under `mergeDoc`; without one the main document is opened
                ///< with the data source attached, for the user to edit or merge
    Print = 1,  ///< the result is printed `printCopies` times, and saved under `mergeDoc` when one is given
    Buffer = 2, ///< the result is kept, for the caller to add to another document
    Mail = 3,   ///< the result is shown as an e-mail, not sent
    Send = 4,   ///< the result is sent as an e-mail at once
};

/// One job of the merge component; the callers set these in this order.
struct MergeJob {
    bool leaveWordOpen = false; ///< keep the word processor ready for the next job of a batch
    QString title = "TMQ";      ///< of the component's own message boxes
    int wordProcessor = 1;      ///< Word
    int mainDocumentKind = 2;   ///< an existing document
    QString mainDocument;       ///< with the merge fields, extension .doc
    MergeKind kind = MergeKind::Letters;
    QString dataSource; ///< the table file whose columns are the merge fields and whose rows are the records
    QString fields = "*";
    MergeAction action = MergeAction::Open;
    int printCopies = 1;
    QString mergeDoc;     ///< where the result is saved; may be empty
    QString word_logpath; ///< a folder that also gets a copy of every result; may be empty
    QString email_to, email_cc, email_bcc, email_subject, email_body;
    /// Runs, in a batch, once the job has been done; outside one the caller goes on when `run` returns.
    std::function<void()> succeeded = {};
};

/// A merged document to be mailed.
struct MergedMail {
    QString attachment;
    QString to, cc, bcc, subject, body;
    bool send = false; ///< else it is shown to the user, who sends it
};

/// What the merge component needs of the desktop. Tests put their own in its place.
struct OfficeDesktop {
    OfficeDesktop();

    std::function<bool(const QString& path)> openFile;
    /// Prints a PDF on the default printer; raises Error when the printer refuses it.
    std::function<void(const QString& pdf, int copies)> printPdf;
    /// Sends over the mail server of the settings; raises Error when that fails. Without it a merge that is to be
    /// mailed says that it cannot be.
    std::function<void(const MergedMail&)> mail;
};

extern OfficeDesktop officeDesktop;

/// The mail-merge component: one per form, for the form's lifetime.
class MailMerge {
public:
    MailMerge();
    ~MailMerge();

    /// Runs a job and says what went wrong itself; the caller goes on regardless.
    void start(const MergeJob& job);
    /// The same, raising Error.
    void run(const MergeJob& job);

    /// Keeps the jobs that `run` is given from now on, to make them together: one start of the word processor for each
    /// step of all of them, where each job would take three.
    void beginBatch();
    bool batching() const { return m_batch != nullptr; }
    /// A step that runs after the jobs kept before it and before those kept after it.
    void then(std::function<void()> step);
    /// Makes the kept jobs and does with each what it asks, in their order. A job that fails is said and the others go
    /// on; `succeeded` runs for each that did not fail.
    void finishBatch();

    /// The result of the last job with `MergeAction::Buffer`.
    const QString& buffer() const { return m_buffer; }

private:
    struct Kept;

    QString merged(const MergeJob& job, WordProcessor& word);
    /// A copy of the job's records, in a folder of its own; returns the copy's path.
    static QString keptRecords(const MergeJob& job);
    /// Opens the main document itself for the user to edit or merge, bound to the records and bringing their data
    /// source along. What the user saves in it comes back into the main document.
    void openWithRecords(const MergeJob& job, const QString& records);
    /// Makes the documents of the kept jobs, on a worker.
    void makeKept(std::vector<Kept>& kept, WordProcessor& word);
    /// What a job does with its result and the PDF of it.
    void deliver(const MergeJob& job, const QString& result, const QString& pdf);

    std::unique_ptr<WordProcessor> m_word;
    std::unique_ptr<QTemporaryDir> m_results = std::make_unique<QTemporaryDir>();
    QString m_buffer;
    int m_jobs = 0;
    std::unique_ptr<std::vector<Kept>> m_batch;
};

/// The records of a table file, as the text that merge fields show.
MergeData mergeDataOf(const QString& dataSource);

} // namespace quendral
