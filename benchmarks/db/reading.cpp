/*
 * Measures reads through Cursor and find on the wide table, either against a prepared SQLite
 * statement run by ByHand or against the same seeks in a smaller table. Each figure fills its
 * database before it hands two callables to bench::ratio, so filling stays out of the compared
 * work. A require inside each callable checks that the rows came back.
 */
#include "figures.h"
#include "platform/db/data.h"
#include "platform/db/engine/connection.h"
#include "sample/tables.h"
#include "sample/wide.h"
#include "support/db/test_database.h"
#include "wide_rows.h"

namespace quendral {
namespace {

std::function<void()> repeated(int times, std::function<void()> work)
{
    return [=] {
        for (int turn = 0; turn < times; ++turn)
            work();
    };
}

// Runs the same number of seeks in 500,000 rows and in 5,000 on one engine, so that only the
// table's size differs.
double seekGrowth(Engine engine, int seeks)
{
    TestDatabase small(sampleTables(), engine), large(sampleTables(), engine);
    fill(*small, fewRows);
    fill(*large, manyRows);
    const auto seekIn = [&](Database& database, int rows) {
        return repeated(seeks, [&database, rows] {
            constexpr int steps = 50;
            const UseDatabase use(database);
            Cursor cursor(Wide::key);
            // The x makes a key that no row has, just after a real code. With 5,000 rows the
            // highest is 10004949x, which leaves 51 rows after it, enough for the 50 steps.
            require(cursor.seekNear(anyCode(rows - steps - 1) + "x"));
            for (int step = 0; step < steps; ++step)
                require(cursor.next());
        });
    };
    return bench::ratio(seekIn(*large, manyRows), seekIn(*small, fewRows));
}

} // namespace

FIGURE(lookup_vs_sqlite)
{
    TestDatabase database(sampleTables());
    fill(*database, manyRows);
    ByHand byHand(*database, "SELECT * FROM wide WHERE code = ?");
    bench::report("lookup_vs_sqlite",
                  bench::ratio(repeated(10'000, [] { require(find(Wide::key, anyCode(manyRows)).has_value()); }),
                               repeated(10'000, [&] { require(byHand.read(anyCode(manyRows)) == 1); })));
}

FIGURE(scan_vs_sqlite)
{
    constexpr int scanned = 100'000;
    TestDatabase database(sampleTables());
    fill(*database, manyRows);
    // Gives 10400001, from which exactly 100,000 rows remain up to 10500000.
    const QString start = codeOf(manyRows - scanned + 1);
    ByHand byHand(*database, "SELECT * FROM wide WHERE code >= ? ORDER BY code");
    const auto scan = [&] {
        int rows = 0;
        for (const Wide& row : Cursor(Wide::key).range(start, {}))
            rows += !row.code.isEmpty();
        require(rows == scanned);
    };
    bench::report("scan_vs_sqlite", bench::ratio(
                                        scan, [&] { require(byHand.read(start) == scanned); }, 5));
}

FIGURE(seek_growth)
{
    bench::report("seek_growth", seekGrowth(Engine::Embedded, 200));
}

FIGURE(seek_growth_postgres)
{
    bench::report("seek_growth_postgres", seekGrowth(Engine::Server, 30));
}

} // namespace quendral
