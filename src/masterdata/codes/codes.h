#pragma once

#include "ui/controls/choices.h"

namespace quendral {

/// The countries by name, in capitals, each standing for its `ld_cod`.
ChoiceSource countryChoices();

/// The forms and searches of languages, titles, terms of delivery and payment, types, units and countries.
void registerReferenceCodes();

/// The lists from which a weighing takes its information and its processor.
void registerInfoFiles();

/// `orders` and its search `serorders`.
void registerOrders();

/// `basis_munten`: the currencies and their exchange rates.
void registerCurrencies();

/// `postnrs` and its search `serpnr`.
void registerPostCodes();

} // namespace quendral
