#pragma once

#include <QString>

namespace quendral {

struct F_hlpx;
struct F_hopx;
struct Klpx;

/// The VAT code that a customer's VAT kind proposes for new lines; empty leaves the document's as it is.
QString vatCodeOfKind(const QString& kind);

/// What a delivery note takes from its customer: name, language, terms, currency, discounts, VAT kind, the standard
/// delivery address when the customer has it, and the VAT code of its kind. It overwrites what was set before.
void takeCustomerTerms(F_hlpx& note, const Klpx& customer);

/// What an order takes from its customer, likewise; its agent and commission always, its delivery address as given.
void takeCustomerTerms(F_hopx& order, const Klpx& customer);

/// The firm of an invoice or credit note of this customer that nothing else gives a firm: the customer's own firm,
/// else the dossier's only firm. 0 while the dossier defines no firms, and when several are defined and the customer
/// names none of them.
int documentFirm(const Klpx& customer);
/// The same for the customer of that code.
int documentFirm(const QString& customerCode);

} // namespace quendral
