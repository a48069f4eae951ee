#pragma once

#include <QString>

namespace quendral {

/// Asks for a new exchange rate (koers) of a currency, and adds it to `koersen`. False when none was given.
bool addExchangeRate(const QString& currencyCode, const QString& abbreviation);

} // namespace quendral
