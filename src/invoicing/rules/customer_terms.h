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

} // namespace quendral
