#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/value.h"

#include <gtest/gtest.h>

namespace quendral {
using namespace std::chrono_literals;

TEST(Decimal, IsExactAndRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ((Decimal(2) / 3).toString(4), "0.6667");
    const std::tuple<Decimal, int, const char*> cases[] = {{2.675_d, 2, "2.68"},
                                                           {-2.5_d, 0, "-3"},
                                                           {-0.004_d, 2, "0.00"},
                                                           {1250, -2, "1300"},
                                                           {7, 3, "7.000"},
                                                           {0.05_d, 1, "0.1"},
                                                           {1e20_d, 1, "100000000000000000000.0"}};
    for (const auto& [number, decimals, text] : cases)
        EXPECT_EQ(number.toString(decimals), text);
    EXPECT_EQ(Decimal::fromScaled(-1200, 2).toString(), "-12");
    EXPECT_EQ((12.345_d).toScaled(2), 1235);
    EXPECT_EQ(Decimal::fromDouble((1234567.89_d).toDouble()), 1234567.89_d);
    EXPECT_EQ(Decimal(-7) % 3, 2);
    EXPECT_LT(-1.5_d, Decimal());
}

TEST(Decimal, RefusesWhatHasNoResult)
{
    EXPECT_THROW(Decimal(1) / 0, ArithmeticError);
    EXPECT_THROW(1e6000_d * 1e6000_d, ArithmeticError);
    EXPECT_THROW((3e9_d).toInt(), ArithmeticError);
    EXPECT_THROW((1e19_d).toInt64(), ArithmeticError);
}

TEST(Decimal, ReadsText)
{
    EXPECT_EQ(Decimal::parse(u" -12,50 "), -12.5_d);
    EXPECT_EQ(Decimal::parse(u".5"), 0.5_d);
    for (const QString text : {"", "-", ".", "1.2.3", "12 kg", "1e5", "NaN"})
        EXPECT_FALSE(Decimal::parse(text)) << qPrintable(text);
    EXPECT_EQ(Decimal::leading(u" 12.5 kg"), 12.5_d);
    EXPECT_EQ(Decimal::leading(u"12,5"), 12);
    EXPECT_EQ(Decimal::leading(u"kg"), 0);
}

TEST(Date, EmptySortsFirstAndStaysEmpty)
{
    EXPECT_LT(Date(), Date(1, 1, 1));
    EXPECT_TRUE((Date() + 1).isEmpty());
    EXPECT_TRUE((DateTime() + 1s).isEmpty());
    EXPECT_TRUE((Date(9999, 12, 31) + 1).isEmpty());
    EXPECT_EQ(Date().toString(), "");
}

TEST(Date, ReadsWhatUsersType)
{
    for (const QString text : {"29/02/2028", "29-2-28", "290228", "29022028"})
        EXPECT_EQ(Date::parse(text), Date(2028, 2, 29)) << qPrintable(text);
    EXPECT_EQ(Date::parse(u"  /  /    "), Date());
    EXPECT_FALSE(Date::parse(u"29/02/2027"));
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
    for (const Value& value : {Value(true), Value(-1.25_d), Value("é"), Value(Date(2026, 1, 2)), Value(Date()),
                               Value(DateTime(Date(2026, 1, 2), 3, 4, 5)), Value(QByteArray("\0\xff", 2))})
        EXPECT_EQ(Value::parse(value.type(), value.toString()), value);
    EXPECT_THROW(Value("1").number(), TypeError);
}

TEST(Text, SortsAsUtf8Does)
{
    EXPECT_LT(Value("Z"), Value("a"));
    EXPECT_LT(Value("a"), Value("a "));
    EXPECT_LT(Value("\uFFFD"), Value("\U0001F69A"));
}

TEST(Text, Windows1252KeepsEveryByte)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    EXPECT_EQ(toWindows1252(u"€éŸ\U0001F69Ał"), "\x80\xE9\x9F??");
}

} // namespace quendral
