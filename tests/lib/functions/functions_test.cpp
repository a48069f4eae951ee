// The library's plain functions, each called the way a report or filter calls it.

#include "lib/register_lib.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "platform/expr/expression.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct FunctionsTest : DossierTest {
    FunctionsTest() { registerLib(); }

    // Parses and evaluates the cases in the order given, all in one scope, and prints the
    // expression when a result differs. The order matters for functions that remember earlier
    // calls, such as Copie.
    static void check(std::initializer_list<std::pair<const char*, Value>> cases)
    {
        Scope scope;
        // An expression reaches these values by name; nodate stands for the empty date, which many
        // functions have to answer without failing.
        scope.setVariable("crlf", "\r\n").setVariable("march7", Date(2024, 3, 7)).setVariable("nodate", Date());
        for (const auto& [expression, expected] : cases)
            EXPECT_EQ(Expression::parse(expression).evaluate(scope), expected) << expression;
    }
};

TEST_F(FunctionsTest, PadsTrimsAndCuts)
{
    // NullLead cuts from the left when the text is too long, so '123' at width 2 keeps "23", while
    // nullTrim leaves a text of only zeros as it is. StripSpaces keeps the length by moving the
    // spaces to the end. StripText turns the line end into ". " before cutting: "a. bcd" at 4
    // becomes "a. b". Keuze counts from 1 and answers empty outside its choices.
    check({{"NullLead('123', 2)", "23"},
           {"NullLead(7, 3)", "007"},
           {"NullLead('', 4)", "0000"},
           {"NullLead(STR(5, 6))", "000005"},
           {"nullTrim('000120')", "120"},
           {"nullTrim('000')", "000"},
           {"StripSpaces('a b c')", "abc  "},
           {"StripPoints('1.2')", "12 "},
           {"StripText('a' + crlf + 'bcd', 4)", "a. b"},
           {"Strip_IsGelijkAan('= a')", "a"},
           {"AlignR(' a ', 3)", "  a"},
           {"textVertical('ab ')", "a\r\nb\r\n"},
           {"Remove_Mailto('MailTo:a@b')", "a@b"},
           {"LowerHL('jean-pierre DE SMET')", "Jean-pierre De Smet"},
           {"CharEmpty(0)", ""},
           {"CharEmpty(2)", 2},
           {"Keuze(2, 'a', 'b')", "b"},
           {"Keuze(0, 'a')", ""},
           {"Keuze(10, 'a')", ""}});
}

TEST_F(FunctionsTest, ClassifiesAndFoldsCharacters)
{
    // OnlyDigits answers a number unless its second argument is true, which keeps the leading zero
    // of "091". Empty text passes AllDigit but fails IsNumber. In clearText the second argument
    // picks the letter case as well as the replacements: with 2 the letters become capitals, yet
    // the euro sign still turns into lowercase "euro".
    check({{"OnlyDigits('+32 (9) 1')", 3291},
           {"OnlyDigits('09/1', .T.)", "091"},
           {"OnlyChars('é1 b')", "éb"},
           {"OnlyAlpha('1-abc-2')", "1ABC2"},
           {"AllDigit('')", true},
           {"IsNumber('')", false},
           {"AllHex(' 0aF ')", true},
           {"AllHex('0G')", false},
           {"AllAlpha('a. 1')", true},
           {"AllAlpha('a,')", false},
           {"illegalChar('{')", true},
           {"illegalChar('é')", true},
           {"illegalChar('ë_€')", false},
           {"illegalChar(1)", false},
           {"clearText('Crème brûlée à 5°')", "Creme brulee a 5 "},
           {"clearText('straße <5€', 2)", "STRABE -5euro"},
           {"clearText('Éß@', 3)", "eb^"}});
    // With this setting on, the comma that AllAlpha refused above is accepted.
    sysvar.noinputcheck = true;
    check({{"AllAlpha('a,')", true}});
}

TEST_F(FunctionsTest, Searches)
{
    // In Bevat the & binds last: every part between & signs must be found, and | separates
    // alternatives inside a part. 'ab|x&cd' matches 'xcd' through x and cd, but 'x|ab&zz' fails
    // because zz is missing, although x is there. BT includes both bounds.
    check({{"LK('*B?D*', UT(' abcde '))", true},
           {"LK('b*', 'B')", false},
           {"BT(2, 1, 2)", true},
           {"BT('c', 'a', 'b')", false},
           {"Bevat('ab|x&cd', 'xcd')", true},
           {"Bevat('x|ab&zz', 'xcd')", false},
           {"Bevat('X', 'x')", false}});
}

TEST_F(FunctionsTest, SplitsLinesWordsAndFields)
{
    // Word functions treat a run of delimiters as one, so 'a,,b' has two words, whereas field
    // functions count every separator. SetFieldNr past the end replaces the last field instead of
    // adding one. FieldPos ignores case and surrounding spaces, answers the number of fields for
    // an empty name found nowhere, and 100 for any other missing name. Column letters have no
    // zero: 702 is 26 * 26 + 26, hence "ZZ", and 703 starts "AAA".
    check({{"xMEMLINES('')", 0},
           {"xMEMLINES(crlf)", 1},
           {"xMEMLINES('a' + crlf + crlf + 'b')", 3},
           {"xMLINE('a' + crlf + crlf + 'b', 3)", "b"},
           {"xMLINE('a', 0)", ""},
           {"xGetWordCount('a,,b', ',')", 2},
           {"xGetWordNum('a;,b c', 2, ',;')", "b c"},
           {"FieldNr('a;\"y z\" ;c', 2)", "y z"},
           {"FieldNr('a;b', 5)", ""},
           {"FieldNr('a,b', 0, ',')", "a"},
           {"SetFieldNr('a;b;c', 2, 'x')", "a;x;c"},
           {"SetFieldNr('a;b', 4, 'x')", "a;x"},
           {"FieldPos('', 'a,b,c')", 3},
           {"FieldPos('B', 'a, b')", 2},
           {"FieldPos('d', 'a')", 100},
           {"FieldPos('', '')", 0},
           {"ExcelColumnLetter(702)", "ZZ"},
           {"ExcelColumnLetter(703)", "AAA"},
           {"ExcelColumnLetter(0)", ""},
           {"get_xml_waarde('<a><Naam>Jan</Naam>', 'Naam')", "Jan"},
           {"get_xml_waarde('<Naam>Jan</Naam>', 'naam')", ""}});
}

TEST_F(FunctionsTest, ConvertsNumbers)
{
    // The second argument of xVAL is the decimal mark; the other mark is skipped as grouping, and
    // reading stops at a second decimal mark, so '1,5,5' gives 1.5. Dec2Hex keeps only the lowest
    // digits that fit, two by default, so 256 gives "00", and a negative number comes out in two's
    // complement. Hex2Dec answers 0 for text that is not plain hexadecimal, including a minus
    // sign.
    check({{"xVAL('1.234,56', ',')", 1234.56_d},
           {"xVAL('1,234.56', '.')", 1234.56_d},
           {"xVAL('12abc')", 12},
           {"xVAL('1,5,5', ',')", 1.5_d},
           {"xVAL('1,5')", 1},
           {"xSTR(12, 2)", "12.00"},
           {"xSTR(100)", "100"},
           {"xSTR(1234.5, 0, ',')", "1234,5"},
           {"xSTR(-2 / 3)", "-0.66666667"},
           {"xTransform(-1234.5, '999,999.99')", "-1.234,50"},
           {"Dec2Hex(26)", "1A"},
           {"Dec2Hex(-1, 4)", "FFFF"},
           {"Dec2Hex(256)", "00"},
           {"Hex2Dec(' ff')", 255},
           {"Hex2Dec('FFFFFFFF')", 0xFFFFFFFF},
           {"Hex2Dec('1G')", 0},
           {"Hex2Dec('-1')", 0},
           {"ReverseOrder('99999999')", "00000000"},
           {"ZeroIsOne(0)", 1},
           {"ZeroIsOne(2.5)", 2.5_d}});
    // The display format also decides the default decimal mark: '1,5' gave 1 above and gives 1.5
    // under Print. The setting is shared by the whole program, so the earlier one is put back.
    const DisplayFormat before = setDateFormat(DisplayFormat::Print);
    check({{"xVAL('1,5')", 1.5_d}});
    setDateFormat(before);
}

TEST_F(FunctionsTest, EncodesCode128)
{
    // A symbol value below 95 is written as the character 32 higher, a larger one 100 higher, and
    // value 0 as Â. For '12345678' the start is 105 and the pairs are 12, 34, 56 and 78: 105 +
    // 1*12 + 2*34 + 3*56 + 4*78 = 665, and 665 mod 103 = 47, which is "O". An odd last digit needs
    // a switch to set B (È), and a tab a switch to set A (É). Second argument 2 gives only the
    // check character, 1 the readable text with its identifiers in brackets.
    check({{"Code128('12345678')", "Í,BXnOÎ "},
           {"Code128('AB')", "ÌABÊÎ "},
           {"Code128('1234')", "ÌÇ,B4Î "},
           {"Code128('12345')", "Í,BÈ5VÎ "},
           {"Code128('Ê10ABC')", "ÍÊ*ÈABC)Î "},
           {"Code128('')", "ËÂÎ "},
           {"Code128('Ab' + CHR(9) + 'c')", "ÌAbÉiÈc/Î "},
           {"Code128('AB', 2)", "Ê"},
           {"Code128('Ê10ABC', 1)", " (10) ABC"},
           {"Code128('Ê3103001250Ê400X', 1)", " (3103) 001250 (400) X"}});
}

TEST_F(FunctionsTest, WritesAndReadsDates)
{
    // A date without a time takes the time of the test's clock, which stands at 10 March 2026,
    // 09:30. An empty date falls back on the second argument of xDateTime, but gives blanks
    // between slashes or empty text elsewhere. The century of a two-digit year depends on the
    // form: '700131' is read as 1970, '310170' with form 2 as 2070. Impossible days such as 30
    // February give the empty date rather than rolling over into March.
    check({{"xDate(march7)", "070324"},
           {"xDate(march7, 7)", "07.03.2024"},
           {"xDate(march7, 8)", "7 Mrt 2024"},
           {"xDate(march7, 9)", "7/03"},
           {"xDate(march7, 10)", ""},
           {"xDate(nodate, 2)", "  /  /  "},
           {"xDTOC(march7, 3)", "{^2024-3-7}"},
           {"xDateTime(march7)", "2024-03-07T09:30:00"},
           {"xDateTime(nodate, DATETIME(), 3)", "20260310T0930"},
           {"MYDat(march7, 2)", "2024/03"},
           {"Dag(march7, 'F')", "Jeudi"},
           {"Dag(nodate)", ""},
           {"Maand(8, .T., 'F')", "Août"},
           {"Maand(march7, .F., 'E')", "Maart"},
           {"xCTOD('240131')", Date(2024, 1, 31)},
           {"xCTOD('700131')", Date(1970, 1, 31)},
           {"xCTOD('310170', 2)", Date(2070, 1, 31)},
           {"xCTOD('2024x03x07', 3)", Date(2024, 3, 7)},
           {"xCTOD('20240230')", Date()},
           {"xCTOD('abcd0131')", Date()},
           {"xCTOD('07032024', 4)", Date(2024, 3, 7)},
           {"xCTOD('30/02/2024', 5)", Date()}});
}

TEST_F(FunctionsTest, ComputesWithTimes)
{
    // A single minute digit counts as tens, so '8:5' is 8 * 60 + 50 = 530. Seconds are cut, not
    // rounded: 0.33 minutes is 19.8 seconds and shows 19. End times run on past midnight, to
    // "25:00". From 09:30 back to 09:00 yesterday is 24 * 60 + 30 = 1470 minutes.
    check({{"Uur2Min('-1:30')", -90},
           {"Uur2Min('08:30:45')", 510.75_d},
           {"Uur2Min('8:5')", 530},
           {"Uur2Min('  :  ')", 0},
           {"Min2Uur(90.5)", "01:30:30"},
           {"Min2Uur(-90, .T.)", "-01:30"},
           {"Min2Uur(6000)", "100:00:00"},
           {"Min2Uur(0.33)", "00:00:19"},
           {"RNDUren(61)", 75},
           {"RNDUren(61, .T.)", 60},
           {"RNDUren(60)", 60},
           {"Bepaal_Eindtijd('23:00', 120)", "25:00"},
           {"MinutesFromNow(DATE() - 1, '09:00')", -1470}});
}

TEST_F(FunctionsTest, CountsWeeksAndMonths)
{
    // The calendar setting is fixed first, so the week results below do not depend on what it held
    // before.
    ms_eersteweek = Date(2024, 1, 1);
    // TermijnPlus adds days with its second argument and weeks with its third: 7 days less 63
    // weeks is 62 weeks back, from 2024/10/7 to 2022/52/7. MinMonth subtracts, so -3 moves
    // forward. BeginDatum_Week stays inside the year where WeekJaar2Datum gives the Monday before
    // it. RelMonth counts both end months, so December to March is 4.
    check({{"TermijnPlus('2024/52/7', 1)", "2025/01/1"},
           {"TermijnPlus('2024/01/1', -1)", "2023/52/7"},
           {"TermijnPlus('2024/10/7', 7, -63)", "2022/52/7"},
           {"MinMonth({^2024-11-15}, -3)", Date(2025, 2, 15)},
           {"MinMonth({^2024-03-31})", Date()},
           {"BeginDatum_Week(1, 2026)", Date(2026, 1, 1)},
           {"WeekJaar2Datum(1, 2026)", Date(2025, 12, 29)},
           {"WeekJaar2Datum(1, 0)", Date()},
           {"Diensten_EindDatum({^2024-02-01}, 'M')", Date(2024, 2, 29)},
           {"Diensten_EindDatum({^2024-01-15}, 'M')", Date(2024, 2, 14)},
           {"Diensten_EindDatum({^2024-02-29}, '1')", Date(2025, 2, 28)},
           {"GetTermijn_Oms('W')", "Week"},
           {"StatJaar(march7, 12)", "FEB 2025"},
           {"StatJaar(march7, 12, .T.)", "WK10/2024"},
           {"StatJaar(march7, 1, .T.)", "WK51/2023"},
           {"StatJaar(march7, 12, .T., .T.)", Date(2024, 2, 29)},
           {"RelMonth(march7, {^2023-12-01})", 4},
           {"RelMonth(march7 - 15, march7, .T.)", 10},
           {"DateMonthsPeriod('03/2024') = DateMonthsDate(march7)", true}});
}

TEST_F(FunctionsTest, ChecksBelgianNumbers)
{
    // The company number ends in 97 minus the remainder of the digits before it: 1234567 mod 97 is
    // 48, which leaves 49. An account number ends in the remainder itself, with 97 written for 0,
    // as '000-0000097-97' shows. Numbers of other countries pass unchecked.
    check({{"ControleBTW('BE', '0123.456.749')", true},
           {"ControleBTW('bel', '1000000021')", true},
           {"ControleBTW('BE', '1000000097')", false},
           {"ControleBTW('BE', '0123 456 749')", false},
           {"ControleBTW('NL', 'x')", true},
           {"Module97('012-3456789-39')", true},
           {"Module97('000-0000097-97')", true},
           {"Module97('012-3456789-38')", false},
           {"Module97('')", true},
           {"Reknr_to_Iban('BE', '012-3456789-39')", "BE13 0123 4567 8939"},
           {"Controle_Belgisch_Iban('be13012345678939')", "BE13 0123 4567 8939"},
           {"Controle_Belgisch_Iban('13 0123 4567 8939')", false},
           {"Controle_Belgisch_Iban('')", ""},
           {"Iban_to_Reknr('BE13 0123 4567 8939')", "012-3456789-39"},
           {"sscc_controle_toevoegen('12345678901234567')", "123456789012345675"},
           {"ogm_formaat('123456789012')", "***123/4567/89012***"}});
}

TEST_F(FunctionsTest, ComputesPrices)
{
    // The Copie cases depend on their order: .T. starts afresh, the first plain call then answers
    // empty, and later ones "COPIE". BerekenPercent answers 100 from a zero first amount and 0 for
    // a zero second, so neither divides by zero.
    check({{"MinPercent(10, 100 / 3)", 6.66667_d},
           {"PlusPercent(100, 21)", 121},
           {"BerekenPercent(0, 50)", 100},
           {"BerekenPercent(80, 0)", 0},
           {"BerekenPercent(80, 100)", 25},
           {"BerekenPercent(80, 100, .T.)", 125},
           {"PrEH(50, '100 ST')", 50},
           {"prijstype(3)", "Onbekend"},
           {"Conversie_Btw_code('N')", "E"},
           {"Copie(.T.)", ""},
           {"Copie()", ""},
           {"Copie()", "COPIE"},
           {"Copie()", "COPIE"}});
    // Only with this setting does PrEH divide by the count in the unit: 50 for '100 ST' is 0.5
    // each. A unit without a count leaves the price alone.
    ms_aant = true;
    check({{"PrEH(50, '100 ST')", 0.5_d}, {"PrEH(50, 'ST')", 50}});
}

} // namespace
} // namespace quendral
