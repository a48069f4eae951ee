#pragma once

#include "platform/base/decimal.h"

namespace quendral {

/// An amount in upper-case words, without its sign: Dutch for a language that begins with N, else Belgian French.
/// Raises an error from a thousand million on.
QString mand(Decimal amount, const QString& taal, const QString& currency = "FR.");

/// The same without a currency word.
QString Letters(Decimal amount, const QString& taal);

} // namespace quendral
