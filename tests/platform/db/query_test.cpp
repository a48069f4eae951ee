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

    static QString textOf(const Query& query, bool aside = false)
    {
        QStringList lines;
        const MemoryTable result = aside ? query.runAside("result", [] {}) : query.run("result");
        for (const Row& row : Cursor(result.table())) {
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

TEST_P(Queries, OrderAndJoinsOverManyRowsAsSortedInMemory)
{
    // More rows than the joins look up at once, with names that tie, keys that miss and keys that match twice.
    for (int number = 1; number <= 300; ++number) {
        const QString code = QString("Q%1").arg(number, 3, 10, QChar(u'0'));
        addParty(code, QString("N%1").arg(number % 7));
        if (number % 3 == 0) {
            addLoad(code + "B", "", code, 2);
            addLoad(code + "A", "", code, 1);
        }
    }
    addLoad("E", "", "", 1);
    const auto pairs = [](const QString& order) {
        Query query{Cursor(Party::code).where(col(&Party::pa_code) != "P2")};
        query.leftJoin(Load::mixed, {"pa_code"}, {"code"});
        query.compute({"sorted", FieldType::Text, 20}, [](const Record& row) { return row.get("pa_name"); });
        return query.orderBy({order}).select({"pa_code", "code"}).run("result");
    };
    // On a field of the first table the database orders; on a computed one the query sorts what it gathered. Ties
    // keep the order of the cursor, and a row's matches follow it in the order of the index.
    const auto atSource = Cursor(pairs("pa_name desc").table()).all();
    const auto sorted = Cursor(pairs("sorted desc").table()).all();
    ASSERT_EQ(atSource.size(), 403u);
    ASSERT_EQ(sorted.size(), atSource.size());
    QStringList first;
    for (std::size_t place = 0; place < sorted.size(); ++place) {
        const QString pair = atSource[place].get("pa_code").text() + '/' + atSource[place].get("code").text();
        EXPECT_EQ(pair, sorted[place].get("pa_code").text() + '/' + sorted[place].get("code").text()) << place;
        if (place < 6)
            first << pair;
    }
    EXPECT_EQ(first.join(u' '), "P1/C P1/A P3/ Q006/Q006A Q006/Q006B Q013/");

    Query loads{Cursor(Load::key)};
    loads.leftJoin(Party::code, {"party"}, {"pa_name"}).select({"code", "pa_name"});
    QStringList named;
    for (const Row& row : Cursor(loads.run("named").table())) {
        if (row.get("code").text().size() == 1)
            named << row.get("code").text() + '/' + row.get("pa_name").text();
    }
    EXPECT_EQ(named.join(u' '), "A/zand B/Grind C/zand D/ E/");
}

TEST_P(Queries, AFilterThatChangesARowChangesOnlyTheRowThatItPasses)
{
    Query loads{Cursor(Party::code)};
    loads.leftJoin(Load::mixed, {"pa_code"}, {"code"})
        .whereChanging([](Record& row) {
            if (row.get("code").text() == "C") {
                row.set("pa_name", "changed");
                row.set("code", "c");
            }
            return row.get("pa_code").text() != "P3";
        })
        .select({"pa_code", "pa_name", "code"});
    EXPECT_EQ(textOf(loads), "P1,changed,c P1,zand,A P2,Grind,B");
    EXPECT_EQ(textOf(loads, true), textOf(loads));
    EXPECT_EQ(textOf(loads.groupBy({"pa_code"}).count("rows").select({"pa_code", "pa_name", "rows"})),
              "P1,changed,2 P2,Grind,1");
}

TEST_P(Queries, RowsReadPageAfterPageHaveTheirOwnTexts)
{
    // Texts that grow, shrink, go blank and leave ASCII from one row to the next, over several pages.
    for (int number = 1; number <= 200; ++number) {
        const QString name = number % 5 == 0   ? QString()
                             : number % 5 == 1 ? QString("é%1").arg(number)
                                               : QString(number % 11, u'x');
        addParty(QString("Q%1").arg(number, 3, 10, QChar(u'0')), name);
    }
    Query parties{Cursor(Party::code)};
    parties.leftJoin(Load::mixed, {"pa_code"}, {"code"});
    EXPECT_EQ(textOf(parties, true), textOf(parties));
}

TEST_P(Queries, AListGatheredBesideTheLanesHasTheRowsThatTheJoinsLookUp)
{
    // Parties with no load, one or two, in the order of the index (day descending, then weight), and loads whose party
    // is joined again through a column of the first join, one of them deleted.
    for (int number = 1; number <= 150; ++number) {
        const QString code = QString("Q%1").arg(number, 3, 10, QChar(u'0'));
        addParty(code, QString("N%1").arg(number % 7));
        for (int load = 0; load < number % 3; ++load) {
            Load kept = addLoad(code + QString("AB")[load], QString("L%1").arg(number % 4), code, 3 - load);
            kept.day = Date(2026, 1 + load, 1);
            update(kept);
        }
    }
    Load gone = addLoad("Q004Z", "", "Q004", 1);
    remove(gone);
    const auto pairs = [](const QString& order) {
        Query query{Cursor(Party::code).where([](const Party& party) { return party.pa_name != "N3"; })};
        query.leftJoin(Load::mixed, {"pa_code"}, {"code", "name as load_name", "party", "weight"})
            .leftJoin(Party::code, {"party"}, {"pa_name as owner"})
            .where([](const Record& row) { return row.get("load_name").text() != "L2"; });
        return std::move(query.orderBy({order}).select({"pa_code", "code", "owner", "weight"}));
    };
    for (const QString& order : {"pa_name desc", "pa_code", "weight"}) {
        SCOPED_TRACE(order.toStdString());
        const QString looked = textOf(pairs(order));
        EXPECT_EQ(textOf(pairs(order), true), looked);
        EXPECT_GT(looked.count(u' '), 100);
        EXPECT_FALSE(looked.contains("Q004Z"));
    }
    EXPECT_THAT(
        textOf(pairs("pa_code"), true).toStdString(),
        testing::StartsWith("P1,C,zand,0.02 P1,A,zand,99999.99 P2,B,Grind,1 P3,,,0 Q001,Q001A,N1,3 Q004,Q004A,N4,3 "
                            "Q005,Q005B,N5,2 Q005,Q005A,N5,3 Q006,,,0"));

    // Every kind of field comes blank where nothing matches.
    Query everything{Cursor(Party::code)};
    everything.leftJoin(Load::mixed, {"pa_code"});
    EXPECT_EQ(textOf(everything, true), textOf(everything));

    // A list in memory is joined with the dossier's rows as they are looked up.
    const MemoryTable codes("codes", R"(code text(6) "Code")");
    codes.add({"Q001"});
    codes.add({"NONE"});
    Query fromMemory{Cursor<Row>(codes.table())};
    fromMemory.leftJoin(Party::code, {"code"}, {"pa_name"});
    EXPECT_EQ(textOf(fromMemory, true), "Q001,N1 NONE,");

    // Without a match a row goes, with one it stays once for each.
    Query loaded{Cursor(Party::code)};
    loaded.join(Load::mixed, {"pa_code"}, {"code"}).select({"pa_code", "code"});
    EXPECT_EQ(textOf(loaded, true), textOf(loaded));
    EXPECT_THAT(textOf(loaded, true).toStdString(), testing::StartsWith("P1,C P1,A P2,B Q001,Q001A Q002,Q002B"));
}

} // namespace
} // namespace quendral
