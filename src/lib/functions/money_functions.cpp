/*
 * Makes the price, VAT, currency and amount-in-words functions callable by name from expressions.
 * A function whose parameters convert one by one goes through expose(); one that chooses an
 * overload or a default by what it was given gets a small adapter over Arguments, with its own
 * least and greatest count.
 */
#include "lib/functions/functions.h"

#include "lib/money/amount_in_words.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/money/vat.h"

namespace quendral {
namespace {

constexpr FunctionKind lookup = FunctionKind::Lookup;

/// With anything but an amount it gives the rate.
Value converted(Arguments a)
{
    // Tests the type, not emptiness: a blank and a text both lead to the rate, and the fourth
    // argument then plays no part.
    if (a[2].type() != ValueType::Number)
        return PrMuntCoef(a[0].date(), a.code(1));
    return PrMunt(a[0].date(), a.code(1), a[2].number(),
                  a[3].isEmpty() ? Exchange::FromStandard : Exchange::ToStandard);
}

Value inEuro(Arguments a)
{
    // With two arguments the third reads as blank, so the flag is false.
    return a.size() == 1 ? Euro(a.code(0)) : Euro(a.code(0), a[1].number(), !a[2].isEmpty());
}

Value inOtherCurrency(Arguments a)
{
    // Counts the arguments, so a third one that is given but blank still passes its integer; only
    // leaving it out gives nullopt.
    return BerekMunt2(a.code(0), a[1].number(), a.size() > 2 ? std::optional(a[2].integer()) : std::nullopt);
}

Value inWords(Arguments a)
{
    return a.size() > 2 ? mand(a[0].number(), a[1].text(), a[2].text()) : mand(a[0].number(), a[1].text());
}

} // namespace

void registerMoneyFunctions()
{
    expose("MinPercent", MinPercent);
    expose("PlusPercent", PlusPercent);
    // The 1 lets the last argument be left out. The function then receives a converted blank, as a
    // function pointer carries no default arguments.
    expose("BerekenPercent", BerekenPercent, 1);
    expose("PrEH", PrEH);
    expose("prijstype", prijstype);
    expose("Copie", Copie, 1);
    expose("ReturnAkpEenheid", ReturnAkpEenheid, 0, lookup);
    registerFunction(
        "Levbon_Print_Prijzen", 1, 2, [](Arguments a) { return Levbon_Print_Prijzen(a.code(0), a.integerOr(1, 1)); },
        lookup);

    expose("ExclBTW", ExclBTW);
    expose("Conversie_Btw_code", Conversie_Btw_code);
    expose("KiesBtw", KiesBtw, 0, lookup);
    expose("Bepaal_Btw_Info_Aankoop", Bepaal_Btw_Info_Aankoop, 0, lookup);

    registerFunction("PrMunt", 3, 4, converted, lookup);
    registerFunction("Euro", 1, 3, inEuro, lookup);
    registerFunction("BerekMunt2", 2, 3, inOtherCurrency, lookup);
    expose("PCMnt2Mnt", PCMnt2Mnt, 0, lookup);
    expose("pc", pc, 0, lookup);
    expose("pc2", pc2, 0, lookup);
    expose("pc3", pc3, 0, lookup);
    expose("Afdruk2Prijs", Afdruk2Prijs, 0, lookup);
    expose("PrMask", PrMask);

    registerFunction("mand", 1, 3, inWords);
    expose("Letters", Letters, 1);
}

} // namespace quendral
