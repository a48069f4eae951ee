/*
 * Checks the base value types against results known beforehand: decimal numbers, form names, dates
 * and times, typed values and text in its encodings. Most tests are tables of input and expected
 * output. The large Decimal test instead works out each result a second time in 128-bit whole
 * numbers, with powerOfTen() and scaledText(), and compares the printed text, so it does not lean
 * on Decimal to check Decimal. No test shares state with another.
 */
#include "platform/base/error.h"
#include "platform/base/form_ref.h"
#include "platform/base/text.h"
#include "platform/base/value.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quendral {
using namespace std::chrono_literals;

TEST(Decimal, IsExactAndRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ((Decimal(2) / 3).toString(4), "0.6667");
    // Halves go away from zero on both sides, so -2.5 gives -3. A result that rounds to zero loses
    // its sign: -0.004 prints 0.00. Negative decimals round before the point: 1250 at -2 is 12.5
    // hundreds, hence 1300.
    const std::tuple<Decimal, int, const char*> cases[] = {{2.675_d, 2, "2.68"},
                                                           {-2.5_d, 0, "-3"},
                                                           {-0.004_d, 2, "0.00"},
                                                           {1250, -2, "1300"},
                                                           {7, 3, "7.000"},
                                                           {0.05_d, 1, "0.1"},
                                                           {1e20_d, 1, "100000000000000000000.0"}};
    for (const auto& [number, decimals, text] : cases)
        EXPECT_EQ(number.toString(decimals), text);
    // Without a number of decimals, toString() drops trailing zeros: -1200 at scale 2 is -12.00
    // and prints as -12.
    EXPECT_EQ(Decimal::fromScaled(-1200, 2).toString(), "-12");
    EXPECT_EQ((12.345_d).toScaled(2), 1235);
    EXPECT_EQ(Decimal::fromDouble((1234567.89_d).toDouble()), 1234567.89_d);
    // The remainder is not that of C++ integers, where -7 % 3 is -1; here -7 = -3 * 3 + 2.
    EXPECT_EQ(Decimal(-7) % 3, 2);
    EXPECT_LT(-1.5_d, Decimal());
}

TEST(FormRef, NamesAFormCaseBlindAndKeepsANameFromDataAfterItsTextIsGone)
{
    static constexpr FormRef declared{u"klweeg"};
    EXPECT_EQ(declared.name(), "klweeg");
    EXPECT_TRUE(FormRef().isEmpty());
    EXPECT_TRUE(FormRef::fromData("   ").isEmpty());
    // A text that only points at a buffer, which its owner then reuses.
    char16_t buffer[] = u"KLWEEG";
    // fromRawData() makes a QString that points at the buffer without copying it, so the reference
    // must have taken its own copy before the fill below overwrites the characters.
    const FormRef fromData = FormRef::fromData(QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 6));
    std::ranges::fill(buffer, u'x');
    EXPECT_EQ(fromData.name(), "KLWEEG");
    // Equality ignores case although name() returns the text with the case it was given.
    EXPECT_TRUE(fromData == declared);
    EXPECT_FALSE(fromData == FormRef(u"klweegold"));
    // Compares addresses, not characters: equal names, once trimmed, must share one stored text.
    EXPECT_EQ(FormRef::fromData(" klweeg").view().data(), FormRef::fromData("klweeg").view().data());
}

/// The digits of `units` shifted right by `decimals` places, worked out in whole numbers.
QString scaledText(__int128 units, int decimals)
{
    const bool negative = units < 0;
    auto magnitude = static_cast<unsigned __int128>(negative ? -units : units);
    QString digits;
    // The loop runs at least once, so that zero yields the digit 0 and not an empty text.
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // Padding to one digit more than the decimals leaves a digit before the point: 5 with 2
    // decimals becomes 005, then 0.05.
    if (decimals > 0) {
        digits = digits.rightJustified(decimals + 1, u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return (negative ? "-" : "") + digits;
}

// An exponent of zero or less gives 1, and callers rely on this when a scale difference turns
// negative. 10^38 is the largest power that fits the type.
__int128 powerOfTen(int exponent)
{
    __int128 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

TEST(Decimal, WorksOutCommonNumbersAsExactlyAsLargeOnes)
{
    // Numbers whose coefficient fits 64 bits take a shorter road than larger ones; both must give the same.
    const qint64 units[] = {0,
                            1,
                            -1,
                            5,
                            -5,
                            15,
                            25,
                            -25,
                            499,
                            12345,
                            -100000,
                            999'999'999,
                            4'000'000'000'000,
                            std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint64>::min() + 1};
    for (const qint64 a : units) {
        for (const int scaleA : {0, 1, 3}) {
            const Decimal x = Decimal::fromScaled(a, scaleA);
            for (const int places : {0, 1, 2}) {
                const __int128 unit = powerOfTen(scaleA - places);
                __int128 rounded = a;
                // Division cuts toward zero, so the rest decides whether to move one further out:
                // -25 at scale 1 for 0 places has unit 10 and rest 5, and -2 becomes -3.
                if (scaleA > places) {
                    // The negation happens in 64 bits, which is why the list of units starts at
                    // min() + 1: min() itself has no positive counterpart.
                    const __int128 rest = (a < 0 ? -a : a) % unit;
                    rounded = a / unit + (rest * 2 >= unit ? (a < 0 ? -1 : 1) : 0);
                } else {
                    rounded = a * powerOfTen(places - scaleA);
                }
                EXPECT_EQ(x.toString(places), scaledText(rounded, places)) << qPrintable(x.toString());
            }
            // toInt64() and truncated() cut toward zero instead of rounding: 499 at scale 1 is
            // 49.9 and gives 49.
            const __int128 whole = __int128(a) / powerOfTen(scaleA);
            if (whole >= std::numeric_limits<qint64>::min() && whole <= std::numeric_limits<qint64>::max())
                EXPECT_EQ(x.toInt64(), qint64(whole)) << qPrintable(x.toString());
            EXPECT_EQ(x.truncated().toString(0), scaledText(whole, 0));
            for (const qint64 b : units) {
                for (const int scaleB : {0, 2}) {
                    const Decimal y = Decimal::fromScaled(b, scaleB);
                    // Both numbers are brought to the larger scale before adding: 15 at scale 1
                    // and 25 at scale 2 become 150 + 25 = 175, which is 1.75.
                    const int common = std::max(scaleA, scaleB);
                    const __int128 sum = a * powerOfTen(common - scaleA) + b * powerOfTen(common - scaleB);
                    EXPECT_EQ((x + y).toString(common), scaledText(sum, common));
                    EXPECT_EQ((x - y).toString(common),
                              scaledText(a * powerOfTen(common - scaleA) - b * powerOfTen(common - scaleB), common));
                    // A product of more than 34 digits is rounded.
                    if (const __int128 product = __int128(a) * b; product < powerOfTen(34) && -product < powerOfTen(34))
                        EXPECT_EQ((x * y).toString(scaleA + scaleB), scaledText(product, scaleA + scaleB));
                    // Taking b twice from the sum leaves a - b on the common scale, whose sign is
                    // the expected order.
                    EXPECT_EQ(x <=> y, sum - 2 * __int128(b) * powerOfTen(common - scaleB) <=> 0)
                        << qPrintable(x.toString() + " " + y.toString());
                }
            }
        }
    }
    // Beyond 64 bits, and beyond 34 digits, where the sum is rounded.
    const Decimal large = 1e20_d + 1;
    EXPECT_EQ((large + 1).toString(), "100000000000000000002");
    // The exact square is 10^40 + 2 * 10^20 + 1, which has 41 digits; the final 1 falls outside
    // the 34 that are kept.
    EXPECT_EQ((large * large).toString(), "10000000000000000000200000000000000000000");
    EXPECT_LT(Decimal(std::numeric_limits<qint64>::max()), large);
    EXPECT_EQ((9999999999999999999_d * 9999999999999999999_d * 10 + 1).toString(),
              "999999999999999999800000000000000000000");
    EXPECT_EQ(-0.5_d + 0.5_d, 0);
    // Zero times a negative number must not print a minus sign.
    EXPECT_EQ((Decimal() * -1).toString(2), "0.00");
}

TEST(Decimal, RefusesWhatHasNoResult)
{
    EXPECT_THROW(Decimal(1) / 0, ArithmeticError);
    // Each factor can be held, but their product, 10^12000, cannot. The two lines after it exceed
    // the 32-bit and 64-bit integer ranges.
    EXPECT_THROW(1e6000_d * 1e6000_d, ArithmeticError);
    EXPECT_THROW((3e9_d).toInt(), ArithmeticError);
    EXPECT_THROW((1e19_d).toInt64(), ArithmeticError);
}

TEST(Decimal, ReadsText)
{
    EXPECT_EQ(Decimal::parse(u" -12,50 "), -12.5_d);
    EXPECT_EQ(Decimal::parse(u".5"), 0.5_d);
    // Text with an exponent is refused, although the literals in this code use one, and empty text
    // is not read as zero.
    for (const QString text : {"", "-", ".", "1.2.3", "12 kg", "1e5", "NaN"})
        EXPECT_FALSE(Decimal::parse(text)) << qPrintable(text);
    EXPECT_EQ(Decimal::leading(u" 12.5 kg"), 12.5_d);
    // leading() stops at the first character that does not fit, and for it a comma does not fit,
    // whereas parse() takes a comma as the decimal point. Without any leading number it gives 0.
    EXPECT_EQ(Decimal::leading(u"12,5"), 12);
    EXPECT_EQ(Decimal::leading(u"kg"), 0);
}

TEST(Date, EmptySortsFirstAndStaysEmpty)
{
    EXPECT_LT(Date(), Date(1, 1, 1));
    EXPECT_TRUE((Date() + 1).isEmpty());
    EXPECT_TRUE((DateTime() + 1s).isEmpty());
    // Stepping past the last day of year 9999 gives the empty date.
    EXPECT_TRUE((Date(9999, 12, 31) + 1).isEmpty());
    EXPECT_EQ(Date().toString(), "");
}

TEST(Date, ReadsWhatUsersType)
{
    for (const QString text : {"29/02/2028", "29-2-28", "290228", "29022028"})
        EXPECT_EQ(Date::parse(text), Date(2028, 2, 29)) << qPrintable(text);
    // Blank input, even with the separators of an input mask, is a valid empty date. That differs
    // from nullopt, which the next check expects for a day that does not exist.
    EXPECT_EQ(Date::parse(u"  /  /    "), Date());
    EXPECT_EQ(Date::parse(u""), Date());
    EXPECT_FALSE(Date::parse(u"29/02/2027"));
    // Two-digit years up to 69 fall in this century and from 70 in the last one. Digits without
    // separators must number six or eight, and a year with separators two or four.
    const std::pair<const char*, std::optional<Date>> more[] = {
        {" 1 . 2 - 69 ", Date(2069, 2, 1)},
        {"1/2/70", Date(1970, 2, 1)},
        {"010270", Date(1970, 2, 1)},
        {"1//2//2026", Date(2026, 2, 1)},
        {"12/3/2026", Date(2026, 3, 12)},
        {"1/2/026", std::nullopt},
        {"1/2/2026/", std::nullopt},
        {"1/22026", std::nullopt},
        {"12026", std::nullopt},
        {"123/4/2026", std::nullopt},
        {"1/234/2026", std::nullopt},
        {"1234567", std::nullopt},
        {"0102202", std::nullopt},
        {"1\t2\t2026", std::nullopt},
        {"1/2/2026 x", std::nullopt},
        {"\u0661/\u0662/\u0662\u0660\u0662\u0666", std::nullopt}};
    for (const auto& [text, date] : more)
        EXPECT_EQ(Date::parse(QString::fromUtf8(text)), date) << text;
    EXPECT_EQ(DateTime::parse(u"1/2/2026 7:05"), DateTime(Date(2026, 2, 1), 7, 5));
    EXPECT_FALSE(DateTime::parse(u"1/2/2026 25:00"));
}

TEST(Date, TimeRunsOverMidnight)
{
    const DateTime newYear(Date(2027, 1, 1));
    EXPECT_EQ((newYear - 1s).toString(), "31/12/2026 23:59:59");
    EXPECT_EQ(newYear + 49h - newYear, 49h);
    EXPECT_EQ(DateTime::fromIso((newYear - 1s).toIso()), newYear - 1s);
}

TEST(Value, SurvivesBeingText)
{
    // The byte array is given its length because it starts with a zero byte, which would otherwise
    // end it. The text does not carry its type, so parse() is told it.
    for (const Value& value : {Value(true), Value(-1.25_d), Value("é"), Value(Date(2026, 1, 2)), Value(Date()),
                               Value(DateTime(Date(2026, 1, 2), 3, 4, 5)), Value(QByteArray("\0\xff", 2))})
        EXPECT_EQ(Value::parse(value.type(), value.toString()), value);
    EXPECT_THROW(Value("1").number(), TypeError);
}

TEST(Text, SortsAsUtf8Does)
{
    EXPECT_LT(Value("Z"), Value("a"));
    EXPECT_LT(Value("a"), Value("a "));
    // In UTF-16 the second character starts with the surrogate D83D, which is below FFFD, so
    // comparing code units would turn this order around.
    EXPECT_LT(Value("\uFFFD"), Value("\U0001F69A"));
}

TEST(Text, Windows1252KeepsEveryByte)
{
    // Windows-1252 assigns no character to five bytes, such as 0x81; these must come back
    // unchanged too.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    // A character without a byte becomes one question mark, also when it takes two UTF-16 units,
    // as the first of the two here does.
    EXPECT_EQ(toWindows1252(u"€éŸ\U0001F69Ał"), "\x80\xE9\x9F??");
}

} // namespace quendral
