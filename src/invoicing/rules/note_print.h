#pragma once

#include "invoicing/rules/vat_summary.h"
#include "platform/report/layout/report_data.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"

#include <functional>
#include <vector>

namespace quendral {

// What a printed delivery note shows: its rows (`LVBON`, sorted as `LvBon2`), its VAT summary (`tVznBTW`) and the
// records that the report `levbon` reads beside them.

/// The choices of the print dialog.
struct NotePrintChoices {
    int afdArt = 1; ///< `AfdArt`: 1 the description, 2 the article code, 3 both
    bool afdPr = false;
    bool afdBruto = false;
    bool pvForm = false;
    bool pvProforma = false;
    /// The older print: each line under its own section, contributions, no back orders (`prtlvb_old`).
    bool older = false;
};

/// A row of the printed note.
struct NoteRow {
    QString rnr{};
    QString det{};
    QString roms{};
    bool afddet = false;
    QString munt{};
    QString taal{};
    QString gro{};
    QString art{};
    bool afdpr = false;
    Decimal backorder{};
    QString btw{};
    bool afdhf = false;
    bool klein = false; ///< a component of the line above
    QString doms{};
    Decimal aant{};
    QString vke{};
    Decimal kort{};
    Decimal prijs{};
    Decimal totprijs{};
    Decimal transport{}; ///< the part of `totprijs` that is the line's transport, printed as an amount of its own
    Decimal gewicht{};
    int alg = 0;
    QString maat1{}, maat2{}, maat3{};
    Decimal afm1{}, afm2{}, afm3{};
    Decimal inhoud{};
    QString eenh{};
    bool bo = false; ///< a back order: what is still open of the order
    QString bonnr{};
    int levww = 0, levjj = 0; ///< the promised week and year of an order line
};

/// " (5 stuks)" after the text of a line counted in pieces.
QString piecesOf(bool hoev, Decimal stuks);

/// The text of a printed line by `AfdArt`: 1 its description, 2 group and code, 3 group and code (padded, so that
/// the descriptions line up) above the description, or the description alone without a code.
QString rowText(int style, const QString& grc, const QString& art, const QString& oms, const QString& pieces);

/// The rows after the lines of a printed note or order: its global discount, under `discountText`, when it has one,
/// and its postage.
void addClosingRows(QList<NoteRow>& rows, const VatSummary& vat, const QString& discountText, Decimal postage,
                    const QString& munt, const QString& taal);

/// What is still open of an order line, for the back orders under a note.
struct OpenOrderLine {
    QString grc{}, art{}, oms{};
    Decimal aant{};
    QString vke{};
    Decimal kort{};
    bool hoev = false;
    Decimal stuks{};
    QString maat1{}, maat2{}, maat3{};
    Decimal afm1{}, afm2{}, afm3{};
    Decimal inhoud{};
    QString eenh{};
};

/// The lines of an order that are still open and have a quantity.
QList<OpenOrderLine> openOrderLines(const QString& order);
using OpenOrderLines = std::function<QList<OpenOrderLine>(const QString& order)>;

struct PrintedNote {
    F_hlpx header;
    QList<NoteRow> rows; ///< sorted by section, line and back order, as the report prints them
    VatSummary vat;
    PrintRules rules;
    QString taal; ///< the document's language
    /// Why the note is not printed, shown to the user; empty when it is.
    QString refusal;
};

/// Whether `Levbon_BackOrders` prints back orders for this customer: 2 always, 3 when the customer asks for them.
bool printsBackOrders(int setting, bool customerWantsThem);

/// The printed form of a stored note; nothing when there is no note of that number.
std::optional<PrintedNote> printedNote(const QString& number, const NotePrintChoices& choices,
                                       const OpenOrderLines& openLines = openOrderLines);

/// The total under the printed note's VAT summary (`TotBedrag`): what it bills for the lines, less the global
/// discount, with the postage.
Decimal notePrintedTotal(const F_hlpx& header, const std::vector<F_dlpx>& lines);

/// What the report `levbon` reads of a printed note.
ReportData noteReportData(const PrintedNote& note, const NotePrintChoices& choices);

} // namespace quendral
