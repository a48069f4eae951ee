#pragma once

#include "printing/dialogs/print_dialog.h"

namespace quendral {

/// The dialog from which documents are printed. A subclass gives its `selectie()`, and in `Command1()` calls `print`
/// once for each document with whom the document is for, so that each has its own copies, mail and archive drop:
///
///     for (F_hfpx& invoice : chosenInvoices()) {
///         if (print(dataOf(invoice), {.klt = invoice.hf_klt}) && output_type == Output::Printer)
///             markPrinted(invoice);
///     }
class tmqprintform : public PrintDialog {
public:
    explicit tmqprintform(const QString& caption);

    /// Do not make (niet aanmaken) an archive copy.
    bool digitaal_archief_niet_aanmaken = false;
    /// The report is printed as it is, without a letterhead or the stored page set-up.
    bool nodriver = false;
    /// Decides the letterhead of a mail, in place of the document code.
    std::optional<bool> Email_printheader;

protected:
    /// Prints one document. Its mail goes to `recipient`: the document's customer, or the contact person that it
    /// names; none for a document of nobody in particular, whose address the user types.
    PrintResult print(const ReportData& data, const MailRecipient& recipient);

    Layout layout() final;

private:
    bool isList() const final { return false; }
    bool usesPageSetup() const final { return !nodriver; }
    bool archives() const final { return !digitaal_archief_niet_aanmaken; }
    Letterhead letterhead() const final;
    bool prepare(ReportRun& run) final;
};

} // namespace quendral
