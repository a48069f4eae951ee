#pragma once

#include "platform/base/date.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include <optional>

namespace quendral {

struct Klpx;
struct F_hfpx;

// The customers and the invoices and credit notes of one month, as an outside accounting package takes them in:
// `klanten.txt` and `facturen.txt`, tab-separated in Windows-1252, each line ending in a tab and CR LF, the file in
// "99".

/// The first and last day of a month given as YYMM; nothing when it is no month.
struct ExportMonth {
    Date first, last;
};
std::optional<ExportMonth> exportMonth(const QString& period);

/// What a run exports: into which folder, for which firm (0 all), with which journals of the package.
struct ExportChoice {
    QString folder;
    QString period;
    QString invoiceJournal;
    QString creditNoteJournal;
    int firm = 0;
    QString firmName{};
};

/// Why the files cannot go into the chosen folder, in plain words: it does not exist. Empty when they can.
QString missingExportFolder(const ExportChoice& choice);

/// The names of the two files in the folder: after the firm when one is chosen.
QString customersFileName(const ExportChoice& choice);
QString invoicesFileName(const ExportChoice& choice);

/// A customer's line of `klanten.txt`, without its line end.
QString customerLine(const Klpx& customer);

/// The open documents of the month that a run exports: printed, not yet exported, of the firm.
QList<F_hfpx> exportableDocuments(const ExportChoice& choice, const ExportMonth& month);

/// The open documents of the month that a run would export but that name no firm of the dossier, while it defines
/// firms: no firm's run takes them.
QList<F_hfpx> documentsWithoutFirm(const ExportMonth& month);

/// The lines of `facturen.txt` of one document: a line per account and VAT code whose amount is not zero.
QStringList documentLines(const F_hfpx& header, const ExportChoice& choice);

/// The four counts of the form and the documents behind them, by the name of their list.
struct ExportCounts {
    QList<F_hfpx> ready, unprinted, exported, earlier;
};
ExportCounts exportCounts(int firm, const ExportMonth& month);

/// The end of a run: how many documents it marked, or why it exported none.
struct ExportOutcome {
    bool written = false;
    int marked = 0;
    QString message;
};

/// Writes both files and marks the documents written, so that whenever the program stops, the package finds
/// `facturen.txt` exactly when its documents are marked. The file is written whole under a name of its own (the
/// pending file, `facturen.txt.nieuw`); the marks go in with a setting that names it, in one transaction; then it is
/// renamed into its place and the setting cleared. A run first settles what a run that was killed left: a pending file
/// that the setting names is put in its place, any other is taken away, as its documents were never marked. Refused
/// while `facturen.txt` lies there or a run goes on at another workstation, and, before anything is written, when the
/// folder does not exist.
/// `progress` hears what is being written: a title, and the customer or document.
using ExportProgress = std::function<void(const QString& title, const QString& item)>;
ExportOutcome exportToAccounting(const ExportChoice& choice, const ExportProgress& progress = {});

/// The name of the pending file of an export file.
QString pendingFileName(const QString& file);

/// Where a run has got to; tests stop the program there.
enum class AccountingExportStep { CustomersWritten, InvoicesWritten, Marked, Committed, Placed };
/// Called at each step when set.
extern void (*accountingExportStepReached)(AccountingExportStep step);

} // namespace quendral
