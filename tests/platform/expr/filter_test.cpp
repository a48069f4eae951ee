/*
 * Compares two ways of applying one filter text: compiled by compileFilter, and evaluated row by
 * row as an Expression. A seeded generator fills the table and writes the random filters, and both
 * ways must give the same row ids in the same order. Other tests check that a long filter compiles
 * wholly to SQL and that it survives a snapshot of the work areas. The suite runs once for each
 * database engine.
 */
#include "platform/db/areas/work_areas.h"
#include "platform/db/data.h"
#include "platform/db/schema/declaration.h"
#include "platform/expr/filter.h"
#include "support/db/test_database.h"

#include <gtest/gtest.h>

#include <random>

namespace quendral {
namespace {

const Table& loads()
{
    // Parsed on the first call and kept, so the schema, the rows and the cursors all refer to one
    // Table object.
    static const auto table = parseTable(R"(table loads "Loads"
        code    text(4)
        remark  memo
        net     decimal(6,2)
        kind    integer(1)
        day     date
        seen    datetime
        done    logical
        index code (code))");
    return *table;
}

const Schema::Entry entries[] = {{"loads", loads}};
const Schema schema{1, "filters", entries};

/// Makes rows and filters from the same few awkward values, so that they often meet.
class Generator {
public:
    void addRow()
    {
        Row row(loads());
        row.set("code", text());
        row.set("remark", text());
        row.set("net", pick<Value>({0, -1, 1.25_d, 1.26_d, 999.99_d}));
        row.set("kind", pick<Value>({0, 1, 2}));
        row.set("day", day());
        row.set("seen", moment());
        row.set("done", pick({true, false}));
        insert(row);
    }

    // Each operand gets a depth below that of its parent, so the recursion ends at a plain clause.
    // The last pattern has no parentheses, which also puts the precedence of NOT and AND to the
    // test. Both operands go into one `arg` call, so a percent sign within them is not taken for a
    // place marker.
    QString filter(int depth)
    {
        if (depth == 0)
            return clause();
        return pick<QString>({"(%1 AND %2)", "(%1 OR %2)", "NOT (%1 OR %2)", "%1 AND !%2"})
            .arg(filter(m_random() % depth), filter(m_random() % depth));
    }

private:
    template <typename T>
    T pick(std::initializer_list<T> choices)
    {
        // The list must not be empty, as its size is the divisor. Its elements are all evaluated
        // before one is picked, so calls among them draw random numbers even when not chosen.
        return choices.begin()[m_random() % choices.size()];
    }

    QString text()
    {
        // Values on which a database and the evaluator could easily differ: trailing blanks, a
        // tab, letter case, the wildcards of LIKE, a quote, a backslash, letters of more than one
        // byte, and texts longer than the four characters of `code`.
        return pick<QString>({"", " ", "A", "A ", "a", "A B", " A", "A\t", "AB", "ABCD", "ABCD ", "ABCDE", "A%", "_",
                              "'", "\\", "é", "€"});
    }
    // An empty date, two days on either side of a month's end, and a year that needs a leading
    // zero to sort properly as text.
    Date day() { return pick<Date>({{}, {2026, 1, 31}, {2026, 2, 1}, {999, 1, 1}}); }
    // Hour 0 makes a moment that coincides with the start of its day; hour 12 makes one that does
    // not.
    DateTime moment() { return DateTime(day(), pick({0, 12})); }

    // Pairs a field expression with a maker of values to compare it with. It hands out a function,
    // not a value, so that clause() can draw two different bounds for one field.
    std::pair<QString, std::function<Value()>> subject()
    {
        // 1.255 lies between two values that the column can hold, and 1e12 is far beyond its six
        // digits.
        const auto number = [this] { return pick<Value>({0, -1, 1, 1.25_d, 1.255_d, 999.99_d, 1e12_d}); };
        const auto when = [this] { return pick<Value>({day(), moment()}); };
        // Besides real dates this gives a prefix, a day that does not exist and a form with
        // dashes, so a comparison with DTOS cannot simply be turned into one between dates.
        const auto digits = [this] { return pick<Value>({day().toCompact(), "202601", "20260199", "2026-01-31"}); };
        const auto word = [this] { return text(); };
        return pick<std::pair<QString, std::function<Value()>>>({{"code", word},
                                                                 {"loads.CODE", word},
                                                                 {"remark", word},
                                                                 {"UPPER(code)", word},
                                                                 {"net", number},
                                                                 {"kind", number},
                                                                 {"day", when},
                                                                 {"seen", when},
                                                                 {"DTOS(day)", digits},
                                                                 {"DTOS(seen)", digits},
                                                                 {"done", [this] {
                                                                      return pick({true, false});
                                                                  }}});
    }

    QString clause()
    {
        const auto [field, value] = subject();
        const QString a = literal(value()), b = literal(value());
        const QString sign = pick<QString>({"=", "==", "!=", "<", "<=", ">", ">="});
        // The plain comparison stands twice to be picked twice as often. The reversed one matters
        // because `=` on text is not symmetric.
        return pick<QString>({field + sign + a, field + sign + a, a + sign + field, "EMPTY(" + field + ")", "done",
                              ".T.", QString("BETWEEN(%1, %2, %3)").arg(field, a, b),
                              QString("INLIST(%1, %2, %3)").arg(field, a, b), literal(text()) + " $ code"});
    }

    // A fixed seed, so a failing round comes back on the next run.
    std::mt19937 m_random{2026};
};

// Keeps the order of the cursor, so comparing two results compares their order as well.
std::vector<RowId> idsOf(Cursor<Row> rows)
{
    std::vector<RowId> ids;
    for (const Row& row : rows)
        ids.push_back(row.rowId());
    return ids;
}

} // namespace

class FilterTest : public testing::TestWithParam<Engine> {
protected:
    TestDatabase db{schema, GetParam()};
    Generator generator;
};

TEST_P(FilterTest, SelectsTheSameRowsInSqlAsPerRow)
{
    for (int row = 0; row < 60; ++row)
        generator.addRow();
    int wholly = 0;
    for (int round = 0; round < 1500; ++round) {
        // The depth runs through 0 to 3, from single clauses to nested ones.
        const QString text = generator.filter(round % 4);
        const Filter filter = compileFilter(loads(), text);
        // `rest` is what the database could not take over. A filter without it ran wholly in SQL.
        wholly += !filter.rest;
        Cursor<Row> filtered(loads());
        filter.applyTo(filtered);
        const auto holds = [expression = Expression::parse(text)](const Row& row) { return expression.holds(row); };
        ASSERT_EQ(idsOf(filtered), idsOf(Cursor<Row>(loads()).where(holds))) << qPrintable(text);
    }
    // Were everything left to `rest`, both sides would be evaluated per row and agree trivially.
    EXPECT_GT(wholly, 400) << "too few filters reached the database for this to prove anything";
}

TEST_P(FilterTest, TheDialogsClausesRunInSqlHoweverManyThereAre)
{
    generator.addRow();
    QStringList codes;
    for (int code = 0; code < 2000; ++code)
        codes += QString("code == '%1'").arg(code);
    const Filter filter = compileFilter(loads(), "BETWEEN(DTOS(day), '20260101' , DTOS(DATE())) AND (kind = 1) AND "
                                                 "NOT EMPTY(code) AND done = .F. AND (code = 'A') AND (" +
                                                     codes.join(" OR ") + ")");
    EXPECT_FALSE(filter.rest);
    // No row can match, as a code cannot both begin with A and equal a number. The query is there
    // to show that the database accepts a condition with 2000 alternatives.
    EXPECT_TRUE(Cursor<Row>(loads()).where(filter.condition).isEmpty());
    // The unknown column is reported on compiling, though `.F.` before it already decides the
    // result.
    EXPECT_THROW(compileFilter(loads(), ".F. AND colour = 1"), ExpressionError);
}

TEST_P(FilterTest, ASnapshotKeepsALongFilterWhole)
{
    for (const char* code : {"A", "B"}) {
        Row row(loads());
        row.set("code", code);
        insert(row);
    }
    const auto ownAreas = setDBF("loads", std::make_shared<WorkAreas>());
    WorkArea& area = xSELECT("loads");
    // The text is 300 characters long and its last clause alone tells the two rows apart, so a
    // filter that lost its end could not give a count of 1.
    applyFilter(area, QString("kind == 0 AND ").repeated(20) + "LEFT(code, 1) == 'B'");
    auto snapshot = setDBF();
    // Replaces the area by one without a filter, so that what is counted below can come from the
    // snapshot alone.
    area = WorkArea(loads());
    RestDBF(snapshot);
    EXPECT_EQ(area.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(, FilterTest, testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) { return info.param == Engine::Embedded ? "SQLite" : "PostgreSQL"; });

} // namespace quendral
