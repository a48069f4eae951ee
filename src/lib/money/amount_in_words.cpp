/*
 * Writes an amount in words by splitting it into millions, thousands and units, wording each group
 * of three digits by the language's rules and putting the scale words between. The cents take the
 * same route. The groups expect a number from 0 to 999'999'999, which mand ensures before it makes
 * them. Blanks come from the word tables, so a change to a word's trailing blank changes the
 * spacing wherever it is used.
 */
#include "lib/money/amount_in_words.h"

#include "platform/base/error.h"

#include <array>

namespace quendral {
namespace {

// The trailing blanks of the words make each language's spacing.
struct Words {
    // Indexed by the number itself, 0 to 19; `tens` is indexed by the tens digit, and its first
    // two entries stay blank because numbers below 20 are found here.
    std::array<const char*, 20> units;
    std::array<const char*, 10> tens;
};

constexpr Words french{
    {"",     "UN ",   "DEUX ",  "TROIS ",  "QUATRE ",   "CINQ ",   "SIX ",   "SEPT ",     "HUIT ",     "NEUF ",
     "DIX ", "ONZE ", "DOUZE ", "TREIZE ", "QUATORZE ", "QUINZE ", "SEIZE ", "DIX-SEPT ", "DIX-HUIT ", "DIX-NEUF "},
    {"", "", "VINGT", "TRENTE", "QUARANTE", "CINQUANTE", "SOIXANTE", "SEPTANTE", "QUATRE-VINGT", "NONANTE"}};

constexpr Words dutch{
    {"",          "EEN",       "TWEE",     "DRIE",       "VIER",      "VIJF",      "ZES",
     "ZEVEN",     "ACHT",      "NEGEN",    "TIEN ",      "ELF ",      "TWAALF ",   "DERTIEN ",
     "VEERTIEN ", "VIJFTIEN ", "ZESTIEN ", "ZEVENTIEN ", "ACHTTIEN ", "NEGENTIEN "},
    {"", "", "TWINTIG ", "DERTIG ", "VEERTIG ", "VIJFTIG ", "ZESTIG ", "ZEVENTIG ", "TACHTIG ", "NEGENTIG "}};

/// A number below a thousand million, in groups of three digits.
struct Groups {
    // 12'345'678 gives 12, 345 and 678.
    explicit Groups(int number) : millions(number / 1'000'000), thousands(number / 1000 % 1000), units(number % 1000) {}

    int millions, thousands, units;
};

QString hundreds(int group, const Words& words, const char* hundred)
{
    // From 100 to 199 the hundred stands alone: 100 gives "CENT ", 300 gives "TROIS CENT ".
    return group < 100 ? QString() : QString(group < 200 ? "" : words.units[group / 100]) + hundred;
}

QString frenchGroup(int group)
{
    const int rest = group % 100;
    const QString text = hundreds(group, french, "CENT ");
    if (rest < 20)
        return text + french.units[rest];
    // 21 gives "VINGT ET UN", 22 "VINGT-DEUX" and 81 "QUATRE-VINGT-UN". A round ten gets a blank,
    // which parts it from a following "MILLE".
    const char* joiner = rest % 10 == 0 ? " " : rest % 10 == 1 && rest != 81 ? " ET " : "-";
    return text + french.tens[rest / 10] + joiner + french.units[rest % 10];
}

QString inFrench(Groups number)
{
    QString text;
    if (number.millions > 0)
        text += frenchGroup(number.millions) + (number.millions > 1 ? "MILLIONS " : "MILLION ");
    if (number.thousands > 0)
        text += (number.thousands > 1 ? frenchGroup(number.thousands) : QString()) + "MILLE ";
    // Only the last group can take the S: 80 ends in "QUATRE-VINGTS" and 200 in "DEUX CENTS", but
    // 80'000 is "QUATRE-VINGT MILLE". The text is trimmed first, so that the S joins the word.
    const bool plural = number.units % 100 == 80 || (number.units % 100 == 0 && number.units >= 200);
    return (text + frenchGroup(number.units)).trimmed() + (plural ? "S" : "");
}

/// Dutch says "en" before a last number of twelve or less.
const char* dutchAnd(int rest)
{
    return rest >= 1 && rest <= 12 ? "EN " : "";
}

QString dutchGroup(int group)
{
    const int rest = group % 100;
    const QString text = hundreds(group, dutch, "HONDERD ") + (group >= 100 ? dutchAnd(rest) : "");
    if (rest < 20)
        return text + dutch.units[rest];
    // The unit goes before the ten: 42 gives "TWEE", "EN", "VEERTIG ", and 40 just "VEERTIG ".
    return text + dutch.units[rest % 10] + (rest % 10 == 0 ? "" : "EN") + dutch.tens[rest / 10];
}

QString inDutch(Groups number)
{
    QString text;
    if (number.millions > 0) {
        // A filled group whose last digit is 0 ends in a blank, so chopping takes no letter:
        // 20'010'000 begins with "TWINTIGMILJOEN", 20'005'000 with "TWINTIG MILJOEN".
        text += dutchGroup(number.millions).chopped(number.thousands >= 10 && number.millions % 10 == 0 ? 1 : 0);
        text += number.millions < 10 ? "MILJOEN  " : "MILJOEN ";
    }
    // One thousand is "DUIZEND" without "EEN" before it; 1005 gives "DUIZEND EN VIJF" and 30'000
    // "DERTIGDUIZEND".
    if (number.thousands > 1)
        text += dutchGroup(number.thousands).chopped(number.thousands % 10 == 0 ? 1 : 0);
    if (number.thousands > 0)
        text += QString("DUIZEND ") + dutchAnd(number.units);
    return (text + dutchGroup(number.units)).trimmed();
}

} // namespace

QString mand(Decimal amount, const QString& taal, const QString& currency)
{
    // Rounded before the limit is tested, since rounding can reach it: 999'999'999.999 becomes a
    // thousand million and is refused.
    const Decimal rounded = amount.abs().rounded(2);
    if (rounded >= 1'000'000'000)
        throw ArithmeticError("Het bedrag is te groot om voluit te schrijven");
    const int cents = int(rounded.toScaled(2) % 100);
    const bool isDutch = taal.startsWith('N', Qt::CaseInsensitive);
    const auto omzetCL = isDutch ? inDutch : inFrench; // "convert figures to letters"

    const QString whole = omzetCL(Groups(rounded.toInt())) + ' ' + currency;
    if (cents == 0)
        return whole;
    // Cents below ten get a zero word: 12.05 in Dutch gives "TWAALF FR. NUL VIJF CENT", 12.50
    // gives "TWAALF FR. VIJFTIG CENT".
    const char* zero = cents >= 10 ? "" : isDutch ? "NUL " : "ZERO ";
    return whole + ' ' + zero + omzetCL(Groups(cents)) + " CENT";
}

QString Letters(Decimal amount, const QString& taal)
{
    return mand(amount, taal, {});
}

} // namespace quendral
