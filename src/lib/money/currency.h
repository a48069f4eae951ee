#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>

#include <optional>

namespace quendral {

// A currency ("munt") is given by its code. Conversions round to 4 decimals, and raise an error when the dossier's
// standard currency is neither the euro nor the Belgian franc.

/// The direction of a conversion between a currency and the standard currency.
enum class Exchange { FromStandard, ToStandard };

/// Converts at the rate valid on a date (empty: today), or at the first rate when none was valid yet.
/// Unchanged without a currency, and 0 for a currency that has no rate.
Decimal PrMunt(Date date, const QString& currency, Decimal amount, Exchange direction = Exchange::FromStandard);

/// The rate of one currency on one date, looked up once: converts as `PrMunt` does, for many amounts.
class RateOn {
public:
    RateOn(Date date, const QString& currency);
    Decimal operator()(Decimal amount, Exchange direction = Exchange::FromStandard) const;

private:
    bool m_none = false; ///< no currency: amounts stay as they are
    std::optional<Decimal> m_coef, m_coef2;
    QString m_standard;
};

/// The rate itself, as a document's header stores it; 1 when there is none.
Decimal PrMuntCoef(Date date, const QString& currency);

/// The units of a currency for one euro; 0 when that is not known.
Decimal Euro(const QString& currency);

/// An amount in euro, or with `fromEuro` in the currency. 0, with a message, when its euro rate is not filled in.
Decimal Euro(const QString& currency, Decimal amount, bool fromEuro = false);

/// Converts between two currencies through their euro rates.
Decimal PCMnt2Mnt(const QString& from, const QString& to, Decimal amount);

/// Converts between two currencies at today's rates.
Decimal pc(const QString& from, const QString& to, Decimal amount);

/// From the standard currency, at today's rate.
Decimal pc2(const QString& currency, Decimal amount);

/// To the standard currency, at today's rate.
Decimal pc3(const QString& currency, Decimal amount);

/// "Print second price": whether a document in this currency also shows amounts in the second currency.
bool Afdruk2Prijs(const QString& currency);

/// The input mask of a price in a currency.
QString PrMask(const QString& currency);

/// "Calculate second currency": an amount in the other currency, as "(= 4.034 BEF )".
QString BerekMunt2(const QString& currency, Decimal amount, std::optional<int> decimals = {});

} // namespace quendral
