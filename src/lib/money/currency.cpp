/*
 * Converts amounts by two separate routes: through the standard currency with the dated rates of
 * Koersen, or through the euro with the value kept in Mntpx. RateOn looks a dated rate up once and
 * can then convert many amounts; PrMunt, pc, pc2 and pc3 rest on it, and BerekMunt2 uses them to
 * print an amount in the other currency. PCMnt2Mnt takes the euro route. A missing rate makes a
 * conversion zero, not an error.
 */
#include "lib/money/currency.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"

namespace quendral {
namespace {

constexpr int conversionDecimals = 4;

// Trailing blanks do not count, so a padded field equals a trimmed setting.
bool same(const QString& a, const QString& b)
{
    return trimRight(a) == trimRight(b);
}

bool isStandard(const QString& currency)
{
    return isBlank(currency) || same(currency, ms_munt);
}

std::optional<Koersen> rateOn(Date date, const QString& currency)
{
    const Date day = date.isEmpty() ? today() : date;
    // Takes the last rate up to the day, else the currency's first one, even if that is later.
    // With rates on days 1 and 10, day 12 uses that of 10, day 5 that of 1, and a day before 1
    // also that of 1.
    if (const auto latest = Cursor(Koersen::mntdat).range({currency, Date()}, {currency, day}).lastRecord())
        return find(Koersen::mntdat, currency, latest->ks_dat); // of several on one day, the first counts
    return find(Koersen::mntdat, currency);
}

/// The abbreviation of the currency that the dossier calculates in.
QString standardAbbreviation()
{
    if (!sysvar.eurodos)
        return "BEF";
    // Invoicing and bookkeeping can each have a standard currency: appl.boek decides which setting
    // counts.
    if (!appl.boek)
        return ms_muntafk.trimmed();
    if (const auto currency = find(Mntpx::munt, ms_muntbh))
        return currency->mt_munt;
    throw Error(translated("Onbekende standaardmunt boekhouding"));
}

/// "Convert" at one rate. A franc rate is the price of the currency, a euro rate the price of the euro.
Decimal PrMuntOmRek(const QString& standard, Decimal coef, Decimal coef2, Decimal amount, Exchange direction)
{
    // The two rates work in opposite directions: at a franc rate of 40, 10 becomes 400 in the
    // standard; at a euro rate of 1.25, 10 becomes 8.
    if (standard == "BEF")
        return direction == Exchange::ToStandard ? amount * coef : amount / coef;
    if (standard == "EUR")
        return direction == Exchange::ToStandard ? amount / coef2 : amount * coef2;
    throw Error(appl.boek ? translated("Ongeldige standaardmunt boekhouding")
                          : translated("Ongeldige standaardmunt facturatie"));
}

} // namespace

Decimal PrMunt(Date date, const QString& currency, Decimal amount, Exchange direction)
{
    return RateOn(date, currency)(amount, direction);
}

RateOn::RateOn(Date date, const QString& currency) : m_none(isBlank(currency))
{
    if (m_none)
        return;
    if (const auto rate = rateOn(date, currency)) {
        m_coef = rate->ks_coef;
        m_coef2 = rate->ks_coef2;
        // Looked up only when there is a rate, so an unknown standard currency raises nothing for
        // a currency without one.
        m_standard = standardAbbreviation();
    }
}

Decimal RateOn::operator()(Decimal amount, Exchange direction) const
{
    if (m_none)
        return amount;
    // Both coefficients are set together, so testing the first covers the second. A blank currency
    // has returned above, with its amount unrounded.
    return m_coef ? PrMuntOmRek(m_standard, *m_coef, *m_coef2, amount, direction).rounded(conversionDecimals)
                  : Decimal();
}

Decimal PrMuntCoef(Date date, const QString& currency)
{
    const auto rate = isBlank(currency) ? std::nullopt : rateOn(date, currency);
    // Without a rate the coefficient is 1, where RateOn would make the amount zero.
    if (!rate)
        return 1;
    return standardAbbreviation() == "BEF" ? rate->ks_coef : rate->ks_coef2;
}

Decimal Euro(const QString& currency)
{
    const auto row = find(Mntpx::munt, currency);
    return row ? row->mt_euro : Decimal();
}

Decimal Euro(const QString& currency, Decimal amount, bool fromEuro)
{
    const auto row = find(Mntpx::munt, currency);
    if (!row)
        return 0;
    // Caught before the division below. The user is told of a value not filled in, while an
    // unknown currency gives 0 in silence.
    if (row->mt_euro.isZero()) {
        inform(translated("opgelet : eurokoers niet ingevuld bij munt ") + currency);
        return 0;
    }
    // mt_euro is what one euro costs in the currency: at 40, an amount of 80 is 2 euro, and 2 euro
    // is 80 again.
    return (fromEuro ? amount * row->mt_euro : amount / row->mt_euro).rounded(conversionDecimals);
}

Decimal PCMnt2Mnt(const QString& from, const QString& to, Decimal amount)
{
    // The inner call goes to euro and the outer one from it; the amount in between is already
    // rounded to four decimals.
    return isBlank(to) || same(from, to) ? amount.rounded(conversionDecimals) : Euro(to, Euro(from, amount), true);
}

Decimal pc(const QString& from, const QString& to, Decimal amount)
{
    // First into the standard currency, then out of it; a step whose currency is the standard
    // itself changes nothing.
    return same(from, to) ? amount : pc2(to, pc3(from, amount));
}

Decimal pc2(const QString& currency, Decimal amount)
{
    // The empty date stands for today.
    return isStandard(currency) ? amount : PrMunt({}, currency, amount);
}

Decimal pc3(const QString& currency, Decimal amount)
{
    return isStandard(currency) ? amount : PrMunt({}, currency, amount, Exchange::ToStandard);
}

bool Afdruk2Prijs(const QString& currency)
{
    return !isBlank(ms_munt2) && !same(currency, ms_munt2) && (ms_euro || Euro(currency) > 0);
}

QString PrMask(const QString& currency)
{
    return (same(currency, ms_munt) ? ms_prmaskstmunt : ms_prmaskvrmunt).trimmed();
}

QString BerekMunt2(const QString& currency, Decimal amount, std::optional<int> decimals)
{
    const bool euroIsStandard = same(ms_muntafk, "EUR");
    // With the euro as standard, any other currency is shown in euro and the euro in ms_munt2.
    // Otherwise ms_munt2 is shown in the standard, and everything else in ms_munt2.
    const bool inStandard = euroIsStandard ? !isStandard(currency) : same(currency, ms_munt2);
    const Decimal standardAmount = pc3(currency, amount);
    const Decimal shown = inStandard ? standardAmount : PrMunt({}, ms_munt2, standardAmount);

    // True when the standard is shown and is not the euro, or when the second currency is shown
    // beside a euro standard. Such amounts get no decimals unless the caller asks for them.
    const bool inFrancs = inStandard != euroIsStandard;
    const int places = decimals.value_or(inFrancs ? 0 : 2);
    // Two places give "99,999,999.99"; none leaves out the point as well.
    const QString picture = "99,999,999" + (places > 0 ? '.' + QString(places, '9') : QString());
    const QString text = xTransform(shown, picture) + ' ' + (inStandard ? ms_muntafk : ms_muntafk2);
    return "(= " + text.trimmed() + " )";
}

} // namespace quendral
