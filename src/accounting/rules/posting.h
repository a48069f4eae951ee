#pragma once

#include <QList>
#include <QString>

namespace quendral {

struct F_hfpx;

/// The numbers of the invoices and credit notes to post; a blank "from" starts at the first, a blank "to" posts the
/// "from" number alone, and both blank post none of that kind.
struct PostingRange {
    QString fromInvoice, toInvoice;
    QString fromCreditNote, toCreditNote;
};

/// What became of one document of a run.
struct PostingOutcome {
    QString kind;
    QString number;
    bool posted = false;
    QString reason{};            ///< why it stayed open, in the user's language
    bool connectionLost = false; ///< the server went away on it: the run posts no more
};

/// A run's documents in the order they came, posted or passed over.
struct PostingReport {
    QList<PostingOutcome> documents;
    QString refused{}; ///< why nothing at all was posted
};

/// Posts the open documents of the range into the bookkeeping and moves them to the history, each in a transaction
/// of its own under the lock of its header; one that cannot be posted stays open and the run goes on. The
/// inter-company file is written first.
PostingReport postDocuments(PostingRange range);

/// Posts one document, or says why not. Nothing of it is written when it stays open.
PostingOutcome postDocument(const QString& kind, const QString& number);

/// The run's end, as shown to the user: what was posted, and what was passed over and why.
QString postingSummary(const PostingReport& report);

} // namespace quendral
