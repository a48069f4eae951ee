/*
 * Checks what happens around the saving of a weighing: the copy to Weeg, the exports, the passage
 * log and the statements for an outside database, and also how a badge is looked up in that
 * database. The helper store runs the steps in the order the code under test expects, export
 * before the save and hand-over after it, all in one transaction, and then waits for the
 * background work. Failing on purpose inside that transaction shows that nothing leaves the
 * program for a weighing that was rolled back.
 */
#include "stations/handover/hand_over.h"

#include "lib/appl/services.h"
#include "platform/base/background.h"
#include "platform/io/odbc/odbc.h"
#include "schema/badgereg2.h"
#include "schema/weeg2.h"
#include "stations/badges/badge_card.h"
#include "stations/handover/outside_badges.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct HandingOver : DossierTest {
    HandingOver()
    {
        Badges card;
        createBadge(card);
        wg.wg_code = "00000007";
        wg.wg_nr = "000007";
        wg.wg_status = "G";
        wg.wg_wg1adat = Date(2026, 3, 10);
        wg.wg_wg1auur = "08:15:42";
        // Records the export instead of doing it. It reports success only outside a transaction,
        // so an export that runs before the commit returns false.
        applServices.exportRecord = [this](const Record& row, const QString& definition) {
            exported << row.table().name() + ' ' + definition;
            return !inTransaction();
        };
    }
    // The replacement holds a pointer to this fixture and must not outlive it.
    ~HandingOver() override { applServices.exportRecord = {}; }

    void store(const QString& identification = {}, const HandOver& how = {"000001"}, bool fails = false)
    {
        transaction([&] {
            cyclus_save_export(wg, identification);
            save(wg);
            cyclus_save_after(wg, how);
            // Thrown after all three steps, so everything they prepared is there to be undone by
            // the rollback.
            if (fails)
                throw Error("disk full");
        });
        // Exports and outside statements may still be under way after the commit; without waiting
        // the checks would depend on timing.
        finishBackgroundWork();
    }

    // Points the station at the same file that the test itself reads and fills, by way of a
    // connection setting that later tests can override.
    std::vector<OdbcValues> outside(const QString& statement)
    {
        sysvar.autocyclus_badge_sql_connection = "DRIVER=SQLite3;Database=" + dossier.homePath("outside.db");
        return runOdbc(sysvar.autocyclus_badge_sql_connection, statement);
    }

    static std::optional<Badges> lookUp(const QString& identification)
    {
        std::vector<std::optional<Badges>> answers;
        lookUpOutsideBadge(identification, [&](std::optional<Badges> card) { answers.push_back(card); });
        finishBackgroundWork();
        // The callback must come exactly once, also when no badge is found or the statement fails.
        // The check also precedes reading the first answer.
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    Weeg2 wg;
    QStringList exported;
};

TEST_F(HandingOver, OnlyACompleteWeighingIsCopiedAndItsBufferRowFollowsTheNewKeys)
{
    sysvar.autoimportdirect = true;
    // Takes the keys of the weighing in advance. The open save adds no row to Weeg; the complete
    // one has to find new keys, and these must end up in the buffer row and in wg itself.
    Weeg earlier;
    earlier.copyFrom(wg);
    insert(earlier);
    store();
    EXPECT_EQ(Cursor<Weeg>().count(), 1);

    wg.wg_status = "V";
    store();
    const Weeg copy = *Cursor<Weeg>().lastRecord();
    const Weeg2 buffered = *Cursor<Weeg2>().firstRecord();
    EXPECT_NE(copy.wg_code, earlier.wg_code);
    EXPECT_EQ(std::tuple(buffered.wg_code, buffered.wg_nr, buffered.wg_transfer),
              std::tuple(copy.wg_code, copy.wg_nr, true));
    EXPECT_EQ(wg.wg_code, copy.wg_code);
}

TEST_F(HandingOver, ExportsAndTheLogFollowTheKindOfSave)
{
    sysvar.autocyclus_exportrecord = true;
    sysvar.autocyclus_exportrecord_touchscreenN[1] = sysvar.autocyclus_exportrecord_touchscreenN[2] = true;
    store();
    store({}, {.badge = "000001", .fromKiosk = true});
    wg.wg_status = "V";
    // Complete and from the kiosk, yet without any export. The passage is logged all the same, as
    // the 2 in the directions shows.
    store({}, {.badge = "000001", .fromKiosk = true, .noExport = true});
    store({}, {.badge = "unknown", .fromKiosk = true});
    EXPECT_THROW(store({}, {"000001"}, true), Error);

    EXPECT_EQ(exported, (QStringList{"weeg2 TOUCH1", "weeg2 WEEG2", "weeg2 TOUCH2"}));
    QString directions;
    for (const Badgereg2& passage : Cursor<Badgereg2>())
        directions += passage.br_richting;
    // Two open saves and one complete one. The unknown badge leaves no passage and neither does
    // the save that was rolled back.
    EXPECT_EQ(directions, "112");
    EXPECT_EQ(failures, QStringList());
}

TEST_F(HandingOver, TheOutsideDatabaseHearsOfCommittedWeighingsOnly)
{
    outside("create table told (id varchar(20), eerste timestamp, tweede timestamp)");
    sysvar.autocyclus_badge_sql_update = sysvar.autocyclus_badge_sql_tabelnr_ingeven = true;
    // The first character of the identification selects the statement and is then dropped: "2A'BC"
    // uses number 2 and passes A'BC. The empty one, 1ABC and 3ABC have no statement and tell
    // nothing.
    sysvar.autocyclus_badge_sql_update_commando_wg1_N[2] = "insert into told\r\nvalues (?pId, ?pdtWeeg1, ?pdtWeeg2)";

    EXPECT_THROW(store("2LOST", {}, true), Error);
    for (const char* identification : {"", "1ABC", "3ABC", "2A'BC"})
        store(identification);
    wg.wg_status = "V";
    store("2NO STATEMENT");
    // One row only, thus without 2LOST. The quote arrives intact, the time 08:15:42 is passed
    // without its seconds, and the second weighing is null because the first is the only one so
    // far.
    EXPECT_THAT(outside("select * from told"),
                testing::ElementsAre(
                    OdbcValues{{"id", "A'BC"}, {"eerste", DateTime(wg.wg_wg1adat, 8, 15)}, {"tweede", Value()}}));
    EXPECT_EQ(failures, QStringList());

    // The table does not exist. The save itself still succeeds; the error is reported once, as a
    // failure.
    sysvar.autocyclus_badge_sql_update_commando_wg2_N[1] = "update absent set x = 1";
    store("1ABC");
    EXPECT_EQ(failures.size(), 1);
    sysvar.autocyclus_badge_sql_connection = "DSN=nowhere";
    store("1ABC");
    EXPECT_EQ(user.notices, QStringList{"No Sql Connection"});
}

TEST_F(HandingOver, ADriverIsFoundOutsideByExactlyOneRow)
{
    // No statement is configured yet, and then any identification gets a card.
    EXPECT_TRUE(lookUp("ANYONE"));

    outside("create table trucks (plate text, BD_KLT text, bd_soort integer, bd_vasttar integer, bd_paswoord text)");
    // ONE occurs once and TWO twice, to show that two rows are as little an answer as none.
    outside("insert into trucks values ('ONE', '000012', 2, 1, '0042'), ('TWO', '', 1, 0, ''), ('TWO', '', 1, 0, '')");
    sysvar.autocyclus_badge_sql_commando_N[1] = "select * from trucks where plate = ?pId";
    // The trailing spaces are not part of the plate. Columns are matched to badge fields without
    // regard to case, and a column such as plate that has no field is passed over.
    const Badges card = lookUp("ONE                 ").value();
    EXPECT_EQ(std::tuple(card.bd_klt, card.bd_soort, card.bd_vasttar), std::tuple("000012", 2, true));
    // The password is not kept as it was read, but it still matches when typed without its leading
    // zeros.
    EXPECT_TRUE(card.bd_paswoord != "0042" && pinMatches(card.bd_paswoord, "42"));
    for (const char* unknown : {"TWO", "THREE", "' or plate = 'ONE"})
        EXPECT_FALSE(lookUp(unknown)) << unknown;

    // Text in a numeric field gives no card, and unlike a missing row it is reported as a failure.
    sysvar.autocyclus_badge_sql_commando_N[1] = "select 'many' as bd_soort";
    EXPECT_FALSE(lookUp("ONE"));
    EXPECT_EQ(failures.size(), 1);
}

} // namespace
} // namespace quendral
