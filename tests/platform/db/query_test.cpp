#include "on_both_engines.h"

#include "platform/db/query.h"

namespace quendral {
namespace {

class Queries : public OnBothEngines {
protected:
    Queries()
    {
        addParty("P1", "zand");
        addParty("P2", "Grind");
        addParty("P3", "Niets");
        addLoad("A", "", "P1", 99999.99_d);
        addLoad("B", "", "P2", 1);
        addLoad("C", "", "P1", 0.02_d);
        addLoad("D", "", "??", 4);
    }

    static QString textOf(const Query& query)
    {
        QStringList lines;
        for (const Row& row : Cursor(query.run("result").table())) {
            QStringList values;
            for (const Field& field : row.table().fields())
                values << row.get(field).toString();
            lines << values.join(u',');
        }
        return lines.join(u' ');
    }
};
ON_BOTH_ENGINES(Queries);

TEST_P(Queries, JoinsFiltersAndOrders)
{
    Query named{Cursor(Load::key)};
    named.leftJoin(Party::code, {&Load::party}, {"pa_name as who"}).select({"code", "who"});
    EXPECT_EQ(textOf(named), "A,zand B,Grind C,zand D,");
    named.compute({"twice", FieldType::Decimal, 10, 2}, [](const Record& row) { return row.as<Load>().weight * 2; });
    EXPECT_EQ(textOf(named.orderBy({"upper(who) desc", "twice"})), "C,zand A,zand B,Grind D,");

    Query perParty{Cursor(Party::code)};
    perParty.join(Load::mixed, {"pa_code"}).select({"pa_code", "code"});
    EXPECT_EQ(textOf(perParty), "P1,C P1,A P2,B");
    EXPECT_EQ(textOf(perParty.where(col(&Party::pa_name) != "Grind" && col(&Load::weight) > 1)), "P1,A");
}

TEST_P(Queries, GroupsAndTotals)
{
    Query totals{Cursor<Load>()};
    totals.sum("total", "weight").count("rows").minimum("least", "weight").maximum("last", "code");
    EXPECT_EQ(textOf(totals.select({"total", "rows", "least", "last"})), "100005.01,4,0.02,D");
    EXPECT_EQ(textOf(totals.groupBy({"party"})), "4,1,4,D 100000.01,2,0.02,C 1,1,1,B");

    const MemoryTable result = totals.orderBy({"total"}).run("result");
    EXPECT_EQ(result.add({7}).rowId(), 4);
    EXPECT_EQ(textOf(totals.where(Condition::never())), "");
}

} // namespace
} // namespace quendral
