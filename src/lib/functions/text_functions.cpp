/*
 * Registers the text functions for use in expressions, in five groups that registerTextFunctions()
 * runs in turn. Most go through expose(), which converts each argument to the parameter's type;
 * the lambdas and adapters serve functions that need another default, a choice of result type or a
 * test on the argument's type. BETWEEN must be registered before this runs, because BT borrows its
 * body.
 */
#include "lib/functions/functions.h"

#include "lib/checks/check_digits.h"
#include "lib/text/characters.h"
#include "lib/text/code128.h"
#include "lib/text/numbers.h"
#include "lib/text/separated.h"
#include "lib/text/text.h"

namespace quendral {
namespace {

Value digitsOf(Arguments a)
{
    // With a second argument the digits stay text, which keeps leading zeros: "007" remains "007",
    // where the number would be 7.
    const QString digits = OnlyDigits(a[0].text());
    return a[1].isEmpty() ? Value(Decimal::leading(digits)) : digits;
}

/// "Choice": the n-th of the values after n.
Value Keuze(Arguments a)
{
    const int choice = a[0].integer();
    // The choice itself is a[0], so n indexes the values directly: with 2, "a", "b", "c" the size
    // is 4 and a[2] is "b". A choice of 4 fails 4 < 4 and gives the empty text, as do 0 and
    // negative numbers; without the lower bound, 0 would return the choice itself.
    return choice >= 1 && size_t(choice) < a.size() ? a[choice] : "";
}

// Unwraps the optional for the expression: the IBAN that the check returns, or false when it
// returns none.
Value checkedIban(Arguments a)
{
    const auto iban = Controle_Belgisch_Iban(a[0].text());
    return iban ? Value(*iban) : false;
}

void registerShaping()
{
    registerFunction("NullLead", 1, 2, [](Arguments a) { return NullLead(a[0].toString(), a[1].integer()); });
    expose("nullTrim", nullTrim);
    expose("StripText", StripText, 1);
    expose("StripSpaces", StripSpaces);
    expose("StripPoints", StripPoints);
    expose("Strip_IsGelijkAan", Strip_IsGelijkAan);
    expose("textVertical", textVertical);
    expose("Remove_Mailto", Remove_Mailto);
    expose("LowerHL", LowerHL);
    // A second name for the same function, so a change to LowerHL changes both.
    expose("firstUpper", LowerHL);
    expose("clearText", clearText, 1);
    expose("PlusIsComma", PlusIsComma);
    expose("UT", UT);
    expose("AlignR", AlignR);
    // Turns an empty value of whatever type into the empty text and passes others on with their
    // type unchanged.
    registerFunction("CharEmpty", 1, 1, [](Arguments a) { return a[0].isEmpty() ? "" : a[0]; });
    registerFunction("Keuze", 1, 10, Keuze);
    // A left-out second argument takes the integer of a blank here, not the 1 that expose() gives
    // an enumeration.
    registerFunction("Code128", 1, 2, [](Arguments a) { return Code128(a[0].text(), Code128Text(a[1].integer())); });
}

void registerTests()
{
    expose("LK", LK);
    expose("Bevat", Bevat);
    // An alias that shares the body of BETWEEN. The result of findFunction() is dereferenced at
    // once, so BETWEEN has to exist by now.
    registerFunction("BT", 3, 3, findFunction("BETWEEN")->body);
    expose("AllDigit", AllDigit);
    expose("AllHex", AllHex);
    expose("AllAlpha", AllAlpha);
    expose("IsNumber", IsNumber);
    // The type is tested first, so a value that is not text gives false without being converted.
    registerFunction("illegalChar", 1, 1,
                     [](Arguments a) { return a[0].type() == ValueType::Text && illegalChar(a[0].text()); });
}

void registerPieces()
{
    registerFunction("OnlyDigits", 1, 2, digitsOf);
    expose("OnlyChars", OnlyChars);
    expose("OnlyAlpha", OnlyAlpha);
    expose("xMEMLINES", xMEMLINES);
    expose("xMLINE", xMLINE);
    expose("xGetWordCount", xGetWordCount, 1);
    expose("xGetWordNum", xGetWordNum, 1);
    expose("FieldNr", FieldNr, 1);
    expose("SetFieldNr", SetFieldNr, 1);
    expose("FieldPos", FieldPos);
    expose("ExcelColumnLetter", ExcelColumnLetter);
    expose("get_xml_waarde", get_xml_waarde);
    expose("Check_Xml_Waarde", Check_Xml_Waarde);
}

void registerNumbers()
{
    registerFunction("xVAL", 1, 3, [](Arguments a) { return xVAL(a[0].text(), argumentAs<QChar>(a[1])); });
    registerFunction("xSTR", 1, 3, [](Arguments a) {
        return xSTR(a[0].number(), a[1].integer(), a[2].isEmpty() ? QChar('.') : a[2].text().front());
    });
    // Left out, the second argument counts as 2; expose() would pass a converted blank instead.
    registerFunction("Dec2Hex", 1, 2, [](Arguments a) { return Dec2Hex(a[0].number().toInt64(), a.integerOr(1, 2)); });
    expose("Hex2Dec", Hex2Dec);
    expose("xTransform", xTransform);
    expose("ReverseOrder", ReverseOrder);
    expose("ZeroIsOne", ZeroIsOne);
}

void registerCheckDigits()
{
    expose("Module97", Module97);
    expose("Controle_Belgisch_Reknr", Controle_Belgisch_Reknr);
    registerFunction("Controle_Belgisch_Iban", 1, 1, checkedIban);
    expose("Iban_to_Reknr", Iban_to_Reknr);
    expose("Reknr_to_Iban", Reknr_to_Iban);
    expose("Iban_controlegetal", Iban_controlegetal);
    expose("sscc_controle_toevoegen", sscc_controle_toevoegen);
    expose("ogm_formaat", ogm_formaat);
}

} // namespace

void registerTextFunctions()
{
    registerShaping();
    registerTests();
    registerPieces();
    registerNumbers();
    registerCheckDigits();
}

} // namespace quendral
