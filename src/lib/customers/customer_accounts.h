#pragma once

#include "platform/base/decimal.h"
#include "platform/db/lock.h"

namespace quendral {

/// "Turnover per customer": the sales of a calendar year in the journal, in euro; of invoices ("F") or credit notes
/// ("K") only when a document kind is given.
Decimal Omzet_Per_Klant(const QString& customer, int year, const QString& documentKind = {});

/// The turnover of a calendar year as the invoice history of department "F" has it: invoices less credit notes,
/// without VAT. Nothing when that department posted no document of the customer in the year.
std::optional<Decimal> Omzet_Per_Klant_Tarnuva(const QString& customer, int year);

/// What a customer ("K") or a supplier ("L") still owes in the current book year, less the cheques in hand.
struct OpenAmount {
    Decimal open;    ///< 0 when the cheques cover it, all but 4 %
    Decimal overdue; ///< of the lines that are not settled
    bool isOverdue = false;
};
/// "Open amount": `grace` is the number of days after the due date before a line counts as overdue.
OpenAmount Openstaand_Bedrag(const QString& partyKind, const QString& party, int grace = 0);

/// "Customer in bookkeeping": whether the journal has a line of the customer in the current book year or one of the
/// five before it.
bool KlantInBoekhouding(const QString& customer);

/// The right to post into a journal, kept for as long as the caller holds `lock`.
struct JournalClaim {
    std::optional<Lock> lock;
    /// Who holds it, when the caller does not: "Gebruiker AB is aan het boeken".
    QString refusal;
};
/// "Log journal": claims a journal for the user, and notes who has it since when.
JournalClaim Logging_Dagboek(const QString& journal);

} // namespace quendral
