#pragma once

#include "invoicing/rules/selection.h"
#include "platform/base/error.h"

#include <functional>
#include <map>
#include <optional>

namespace quendral {

/// What the dialog before a document asks for.
struct DocumentChoice {
    QString klant{};
    QString facturatietype{}; ///< see lists::tFacturatieType
    QString btw{};            ///< VAT code of the document's lines
    QString korting{};        ///< code of `klant_korting`
    QString klantReferentie{};
    QString onzeReferentie{};
};

/// Shows the dialog before a document with these presets; nothing when it was cancelled. It may take rows out of
/// the working lists.
using ConfirmDocument = std::function<std::optional<DocumentChoice>(const DocumentChoice& preset)>;

/// Why a document was not made, said to the user: a weighing that another workstation marked or holds meanwhile, or a
/// number that no longer fits.
class DocumentRefused : public Error {
public:
    using Error::Error;
};

/// The firm's own invoice counter, else "FAK".
QString invoiceCounter(int firma);

/// Makes an invoice of the weighings, containers and fixed lines of a customer row (`site` blank for the plain row),
/// after the dialog. Returns its number; empty when nothing was made, which the user has been told.
QString facturatie_klant(InvoicingSelection& selection, const QString& customer, const QString& site, Date invoiceDate,
                         const ConfirmDocument& confirm);
/// The same as a delivery note (levering), numbered by the counter LVB whatever the firm.
QString levering_klant(InvoicingSelection& selection, const QString& customer, const QString& site, Date noteDate,
                       const ConfirmDocument& confirm);
/// The same for a soil project, for its customer.
QString facturatie_grond(InvoicingSelection& selection, const QString& lot, Date invoiceDate,
                         const ConfirmDocument& confirm);

/// Writes the invoice of what is left in the working lists for a choice that was confirmed, in one transaction:
/// number, header, lines, marks and stamps. Returns its number. Raises DocumentRefused, and writes nothing, when a
/// weighing was taken meanwhile.
QString writeInvoice(const InvoicingSelection& selection, const DocumentChoice& choice, const QString& lot,
                     Date invoiceDate);

/// The same as a delivery note.
QString writeDeliveryNote(const InvoicingSelection& selection, const DocumentChoice& choice, Date noteDate);

/// The presets of the dialog before a customer's document, or before a soil project's.
DocumentChoice documentPreset(const QString& customer);
DocumentChoice lotPreset(const QString& lot);

/// What the document of the working lists would bill for a choice, as its print will: its lines as they would be
/// written (weighings grouped by the layout, surcharges, fixed lines, containers and the minimum charge), each at the
/// amount that the printed invoice, or for a delivery note the note, gives it. Writes nothing.
Decimal billedTotal(const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote = false);

/// That total row by row of the lists: what each weighing, container and fixed line adds to it. A weighing's amount is
/// its share of the line that bills it (a line of the layouts by product bills the summed quantity of several, whose
/// rounding the weighings share out a cent at a time in their order), its surcharge its share of the surcharge lines
/// written for it. Only the minimum charge belongs to no row.
struct BilledRows {
    std::map<QString, Decimal> weighings;  ///< by `wg_code`: the goods with their transport
    std::map<QString, Decimal> surcharges; ///< by `wg_code`
    std::map<qint64, Decimal> containers;  ///< by the position of their own row
    std::map<qint64, Decimal> fixedLines;  ///< by the position of their own row
    Decimal minimumCharge;
    Decimal total; ///< of all of them
};
BilledRows billedRows(const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote = false);

/// `billedRows` for a screen that shows them at every refresh, so that its total is the sum of what its rows show:
/// worked out again only when the rows of the lists or the choice changed.
class BilledAmounts {
public:
    /// True when the amounts were worked out again.
    bool update(const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote = false);

    /// Of the rows as last worked out; 0 for a row that they did not hold.
    Decimal weighing(const QString& code) const;
    Decimal surcharge(const QString& code) const;
    Decimal container(qint64 record) const;
    Decimal fixedLine(qint64 record) const;
    Decimal minimumCharge() const { return m_billed ? m_billed->minimumCharge : Decimal(); }
    Decimal total() const { return m_billed ? m_billed->total : Decimal(); }

private:
    QString m_fingerprint;
    std::optional<BilledRows> m_billed;
};

/// A line of an invoice made of weighings, before it is written: a group of weighings or one weighing.
struct WeighingInvoiceRow {
    int aantalWegingen = 1;
    int soort = 0;
    Date datumVan{};
    Date datumTot{};
    QString prod{};
    Decimal aantal{};
    QString eh{};
    QString herkomst{};
    QString bestem{};
    QString grond{};
    Decimal prijs{};
    QString transportEh{};
    Decimal prijsTransport{}; ///< of one weighing
    Decimal totaal{};
    Decimal bedragOntvangen{};
    bool geleverd = false;
    QStringList weighingCodes{}; ///< of the weighings that it bills, in the list's order
    // One weighing's own
    QString wgNr{};
    QString wgCode{};
    QString factinfo{};
    Date wg2adat{};
    QStringList surchargeCodes{}; ///< info codes 1 and 2, pump, other
};

/// The weighings left in a working list, a row each, in the list's order: read once for all the passes of a document.
std::vector<WeighingInvoiceRow> weighingRows(const MemoryTable& weighings);

/// The rows of one kind of weighing in a layout ("W", "P" grouped; "D", "X" a row per weighing), of the weighings
/// that have surcharge codes or that have none.
std::vector<WeighingInvoiceRow> select_wegingen_factuur(const std::vector<WeighingInvoiceRow>& weighings, int soort,
                                                        const QString& layout, bool withSurcharges);
/// The same, of the weighings left in the list.
std::vector<WeighingInvoiceRow> select_wegingen_factuur(const MemoryTable& weighings, int soort, const QString& layout,
                                                        bool withSurcharges);

} // namespace quendral
