/*
 * Compares a filter expression applied to a Cursor with the same date range in SQL by hand, both
 * having to find the same number of rows.
 */
#include "figures.h"
#include "platform/expr/filter.h"
#include "sample/tables.h"
#include "support/db/test_database.h"
#include "wide_rows.h"

namespace quendral {

FIGURE(filter_vs_sql)
{
    // March 2023 lies wholly within the 500,000 rows, so each of its 31 days has its full 250.
    constexpr int inMarch = 31 * 250;
    TestDatabase database(sampleTables());
    fill(*database, manyRows);
    ByHand byHand(*database, "SELECT * FROM wide WHERE day BETWEEN ? AND '2023-03-31'");
    const auto filter = [&] {
        Cursor<Wide> march;
        applyFilter(march, "BETWEEN(DTOS(day), '20230301' , '20230331' )");
        int rows = 0;
        for (const Wide& row : march)
            rows += !row.code.isEmpty();
        require(rows == inMarch);
    };
    bench::report("filter_vs_sql", bench::ratio(filter, [&] { require(byHand.read("2023-03-01") == inMarch); }));
}

} // namespace quendral
