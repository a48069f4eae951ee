#pragma once

#include "invoicing/rules/printed_invoice.h"
#include "platform/report/layout/report_data.h"

namespace quendral {

struct F_hfpx;

/// The kinds of document in `f_hfpx`.
namespace DocumentKind {
inline constexpr auto Invoice = "F";
inline constexpr auto CreditNote = "K";
} // namespace DocumentKind

/// What the report `factuur` reads of one document: a row per printed line, `btw` for its VAT groups, the document,
/// its customer and the codes they name, and the figures of the VAT summary.
ReportData invoiceReportData(const F_hfpx& header, const PrintedInvoice& printed, const PrintRules& rules);

/// The firm that heads a document, as `report.firm` and `Firma_straat`, `Firma_pnr`, `Firma_wpl`, `Firma_tel` and
/// `Firma_btw`: the dossier's own firm (`ms_fnaam` and the rest) for none or the first; another firm of the dossier by
/// its record, which holds its name, and never with the first firm's address or VAT number.
void setDocumentFirm(ReportData& data, int firm);

/// Before a document is printed: an empty date becomes today, and the exchange rate that of its date. Both are stored.
void prepareForPrint(F_hfpx& header);

/// The report data of a stored document, prepared for printing; nothing when it does not exist. A title replaces
/// "Factuur" or "Kredietnota".
std::optional<ReportData> invoiceReport(const QString& kind, const QString& number, const QString& title = {});

/// The name of a document's file, such as "Kredietnota 00000001", in the language given.
QString documentFileName(const QString& kind, const QString& number, const QString& language);

/// Marks a document printed on paper.
void markPrinted(const QString& kind, const QString& number);

} // namespace quendral
