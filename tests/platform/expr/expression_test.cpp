/*
 * Parses expression texts and evaluates them against a clock fixed by the test and one row of an
 * in-memory table. The cases pin down four things: the value of a text, the position that an error
 * reports, the round trip of a value through its literal, and the reuse of lookups within one run.
 * Parsing and evaluating are chained in a single statement, so an error may come from either step.
 */
#include "platform/db/memory_table.h"
#include "platform/expr/expression.h"
#include "platform/expr/functions.h"
#include "support/base/test_clock.h"

#include <gtest/gtest.h>

namespace quendral {

TEST(Expression, GivesTheValuesThatTheGuideDescribes)
{
    // The last day of a month, five seconds past the half minute: GOMONTH by 1 must fall back to
    // 28 February, and 55 seconds more gives exactly 14:31:00.
    const TestClock clock(DateTime(Date(2026, 1, 31), 14, 30, 5));
    // The plate is five characters in a field of eight, so joining it to other text shows three
    // blanks after it.
    const MemoryTable trucks("truck", "plate text(8) \n net decimal(8,2) \n seen date");
    const Row truck = trucks.add({"1-ABC", 1234.5_d, Date()});
    registerObject(
        "site", [](const QString& member) { return member == "name" ? std::optional(Value("Gent")) : std::nullopt; });
    // Some cases rest on details. A division by zero in a branch not taken raises nothing. `=` on
    // text accepts a right side that is a prefix of the left, but not the reverse. STR drops
    // decimals to fit its width, then gives asterisks. In the case that gives 35, 29 days lie
    // between the dates and DOW counts Saturday as 6.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * -3 - 4 / 8", -5.5_d},
        {"NOT 1 = 2 AND .F. OR !.F.", true},
        {"1=1.AND.2<>2", false},
        {".F. AND 1 / 0 = 1", false},
        {"IIF(net > 0, 'full', 1 / 0)", "full"},
        {"ICASE(.F., 1, .F., 2, 3)", 3},
        {"plate + '|' + .Plate + TRUCK.plate + Site.Name", "1-ABC   |1-ABC   1-ABC   Gent"},
        {"plate = '1-A' AND NOT '1-A' = plate AND plate == '1-ABC' AND plate != '1-A' AND plate != ''", true},
        {"'ABC' $ plate AND LIKE('?-*C', plate) AND !LIKE('*B', plate)", true},
        {R"('d''Hondt' + "'""")", "d'Hondt'\""},
        {"STR(net, 8, 2) + STR(net, 6, 2) + STR(net, 3) + STR(2.5)", " 1234.501234.5***         3"},
        {"TRANSFORM(-net, '99,999.99') + TRANSFORM(7, '@L 999') + TRANSFORM(0, '@Z 99')", "-1,234.50007  "},
        {"PADL(7, 3, '0') + SUBSTR('abcd', 2, 2) + STRTRAN('a-b', '-') + CHRTRAN('abc', 'ab', 'x')", "007bcabxc"},
        {"DTOS(GOMONTH(DATE(), 1)) + DTOS(seen) + TTOC(DATETIME() + 55, 2)", "20260228        14:31:00"},
        {"{^2026-03-01} - DATE() + DOW(DATE())", 35},
        {"EMPTY(seen) AND seen < {^0001-01-01} AND BETWEEN(VAL(plate), 1, 1) AND INLIST(2, 1, 2)", true},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Expression::parse(text).evaluate(truck), value) << text;
}

TEST(Expression, SaysWhereItIsWrong)
{
    // Positions count from 1. An unfinished text is reported one past its end, as 4 for the three
    // characters of `1 +`, and a failed operation at its operator. The last two texts must be
    // stopped early by a limit on depth or length, not exhaust the stack.
    const std::pair<QString, qsizetype> cases[] = {{"1 +", 4},
                                                   {"(1 + 2", 7},
                                                   {"1 2", 3},
                                                   {"1 + 'open", 5},
                                                   {"1 + nobody", 5},
                                                   {"1 + nothing(2)", 5},
                                                   {"LEFT('a')", 1},
                                                   {"1 + 'a'", 3},
                                                   {"2 / 0", 3},
                                                   {"{^2026-02-30}", 1},
                                                   {"1 AND .T.", 1},
                                                   {"1; 2", 2},
                                                   {"SPACE(2000000)", 1},
                                                   {QString(100'000, u'(') + "1", 201},
                                                   {QString("1+").repeated(100'000) + "1", 400}};
    for (const auto& [text, position] : cases) {
        try {
            Expression::parse(text).evaluate();
            // Reached when nothing was thrown; without it a text that wrongly succeeds would pass
            // unnoticed.
            ADD_FAILURE() << qPrintable(text.left(40));
        } catch (const ExpressionError& error) {
            EXPECT_EQ(error.position(), position) << qPrintable(text.left(40));
        }
    }
}

TEST(Expression, ALiteralIsOnlyEverAValue)
{
    // The text holds both quote marks and an opening bracket, so simply putting quotes around it
    // would let part of it be read as code. Empty dates and times must survive too.
    for (const Value& value : {Value("') OR .T. OR (\"["), Value(-1.5_d), Value(Date()), Value(DateTime()), Value(true),
                               Value(Date(2026, 1, 2)), Value(DateTime(Date(2026, 1, 2), 3, 4, 5))})
        EXPECT_EQ(Expression::parse(literal(value)).evaluate(), value);
}

TEST(Expression, ARunLooksEachThingUpOnce)
{
    // Static, so that the registered lambda needs no capture and never refers to a local that has
    // gone.
    static int lookups = 0;
    registerFunction(
        "nameOf", 1, 1, [](Arguments a) { return ++lookups, a[0]; }, FunctionKind::Lookup);
    // The sum is 1 + 2 + 1. The third call differs from the first in letter case alone and takes
    // its answer, hence two lookups.
    EXPECT_EQ(Expression::parse("nameOf(1) + NAMEOF(2) + nameof(1)").evaluate(Scope().cacheLookups()), 4);
    EXPECT_EQ(lookups, 2);
}

} // namespace quendral
