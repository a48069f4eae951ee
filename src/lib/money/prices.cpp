/*
 * Works out percentages, unit prices and price roundings, and picks the units, texts and flags
 * that documents show. The functions stand on their own, except that MinPercent goes through
 * PlusPercent and prijsbepaling fills its table through fillRoundings. Only Copie remembers
 * something in memory from one call to the next.
 */
#include "lib/money/prices.h"

#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/partij.h"
#include "schema/prijsafrondingen.h"

#include <QHash>

namespace quendral {
namespace {

void fillRoundings()
{
    showNotice(translated("Aanmaken afrondingsbestand !"));
    transaction([] {
        serialize("prijsafrondingen");
        // Looked at again after the claim, because another workstation may have filled the table
        // since the caller found it empty.
        if (!Cursor<Prijsafrondingen>().isEmpty())
            return;
        for (int cents = 0; cents < 100; ++cents) {
            Prijsafrondingen row;
            // A whole number of cents becomes a price with two decimals: 5 is stored as 0.05.
            row.prijs = Decimal::fromScaled(cents, 2);
            insert(row);
        }
    });
}

} // namespace

Decimal MinPercent(Decimal amount, Decimal percentage)
{
    // 200 less 15 percent is 200 + 200 * -15 / 100 = 170.
    return PlusPercent(amount, -percentage).rounded(5);
}

Decimal PlusPercent(Decimal amount, Decimal percentage)
{
    return amount + amount * percentage / 100;
}

Decimal BerekenPercent(Decimal before, Decimal after, bool ratio)
{
    if (after.isZero())
        return 0;
    // From 80 to 100 gives 100 * 100 / 80 = 125, so 25 as a change and 125 as a ratio. An old
    // amount of 0 is caught before the division.
    return before.isZero() ? Decimal(100) : (after * 100 / before - (ratio ? 0 : 100)).rounded(2);
}

Decimal PrEH(Decimal price, const QString& unit)
{
    const Decimal quantity = Decimal::leading(unit);
    // A quantity of 0 or less leaves the price as it is, which also prevents a division by zero.
    return ms_aant && quantity > 0 ? price / quantity : price;
}

QString prijstype(int type)
{
    static const QStringList names{"", "SPECIALE PRIJS", "PROMOTIE PRIJS"};
    return translated(names.value(type, "Onbekend"));
}

Decimal prijsbepaling(Decimal cents)
{
    if (Cursor<Prijsafrondingen>().isEmpty())
        fillRoundings();
    // Only an exact match counts. A price that the table does not hold gives the message and 0.
    if (const auto row = find(Prijsafrondingen::code, cents); row && row->prijs == cents)
        return row->afronding;
    inform(translated("Er is geen afronding gevonden voor deze prijs !"), MessageKind::Error);
    return 0;
}

QString ReturnAkpEenheid(const QString& batch)
{
    static const QHash<QString, QString> unitOfMethod{
        {"01", "kg"}, {"02", "stuk/kist"}, {"03", "kg/kist"}, {"04", "kg"},  {"05", "kg"}, {"06", "stuk"},
        {"07", "kg"}, {"08", "stuk/kist"}, {"09", "kg/kist"}, {"10", "Zak"}, {"11", "kg"}};
    const auto row = find(Partij::partnr, batch);
    return unitOfMethod.value(row ? row->pa_bermeth : QString(), QString(15, ' '));
}

QString Copie(bool reset)
{
    static bool printedBefore = false;
    // The exchange runs on a reset too and clears the flag; any other call sets it and answers
    // with its former value.
    return std::exchange(printedBefore, !reset) && !reset ? "COPIE" : "";
}

bool Levbon_Print_Prijzen(const QString& customer, int pv_copie)
{
    // With this setting on, every copy but the first shows prices, whatever the customer's own
    // choice. Otherwise "G" hides them, and so does an unknown customer.
    if (sysvar.levbon_copie2_prijzen && pv_copie != 1)
        return true;
    const auto kl = find(Klpx::code, customer);
    return kl && kl->kl_vznpr != "G";
}

} // namespace quendral
