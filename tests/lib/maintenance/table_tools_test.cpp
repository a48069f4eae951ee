/*
 * Checks the table repair tools on the users table: recalling deleted rows, searching all fields,
 * finding duplicate keys and rebuilding a table. The fixture runs its tests on both database
 * engines and adds or deletes rows through the normal record functions; where a damaged table is
 * needed, a test goes around them with plain SQL. The last test uses the plain dossier fixture,
 * because it is about a second connection.
 */
#include "lib/maintenance/table_tools.h"

#include "platform/db/engine/connection.h"
#include "platform/db/upkeep/migration.h"
#include "platform/db/upkeep/table_upkeep.h"
#include "schema/users.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

class TableTools : public BothEnginesTest {
protected:
    static Users add(const QString& login, const QString& note = {})
    {
        Users us;
        us.us_naam = login;
        us.us_nota = note;
        insert(us);
        return us;
    }

    static void addDeleted(const QString& login, const QString& note)
    {
        Users us = add(login, note);
        remove(us);
    }

    static std::vector<RowId> idsOf(const std::vector<Row>& rows)
    {
        std::vector<RowId> ids;
        std::ranges::transform(rows, std::back_inserter(ids), &Row::rowId);
        return ids;
    }

    // Takes the unique index away with the others, since duplicate keys could not be inserted
    // while it stands.
    void dropIndexes()
    {
        for (const QString& index : readIndexNames(connection, table))
            connection.execute("DROP INDEX " + sqlName(index));
    }

    const Table& table = Users::staticTable();
    Connection& connection = dossier.database().connection();
};
ON_BOTH_ENGINES(TableTools);

TEST_P(TableTools, RecallBringsBackTheNewestRowOfAFreeKey)
{
    addDeleted("AN", "older");
    addDeleted("AN", "newer");
    addDeleted("BOB", "taken");
    addDeleted("", "no key");
    addDeleted("CARL", "filtered");
    add("BOB", "live");
    // Only AN comes back, in its newest version: BOB has a live row, one row has no key, and the
    // condition leaves CARL out.
    EXPECT_EQ(xRecall(Users::user, "us_nota <> 'filtered'"), 1);
    EXPECT_EQ(find(Users::user, "AN").value().us_nota, "newer");
    EXPECT_EQ(Cursor<Users>().count(), 2);
}

TEST_P(TableTools, SearchGoesFromHitToHit)
{
    add("AN");
    add("JAN");
    add("BOB", "kent Jan");
    Cursor<Users> rows;
    EXPECT_EQ(SearchInDBF(rows, "jan"), "Record 2 Field US_NAAM");
    // With true the search goes on after the row of the last hit. Once it has found nothing, the
    // next call starts at the top again.
    EXPECT_EQ(SearchInDBF(rows, "jan", true), "Record 3 Field US_NOTA");
    EXPECT_EQ(SearchInDBF(rows, "jan", true), "NOTHING FOUND");
    EXPECT_EQ(SearchInDBF(rows, "jan", true), "Record 2 Field US_NAAM");
}

TEST_P(TableTools, DuplicatesAreListedAndKeepOnlyTheUniqueIndexAway)
{
    dropIndexes();
    connection.execute("ALTER TABLE users DROP COLUMN us_gsm");
    connection.execute("INSERT INTO users(us_naam) VALUES('B'),('A'),('B'),('ZOë'),('B'),('RENé'),('')");
    updateTable(dossier.database(), table);
    // The dropped column is back; the one part still missing is the unique index, which the
    // duplicates prevent.
    EXPECT_EQ(missingParts(dossier.database(), table).size(), 1);

    // Row ids follow the insert order, so B has 1, 3 and 5. CheckUnique spares the first, whereas
    // suspectRows lists all three, along with the empty key 7 and row 6.
    EXPECT_THAT(idsOf(CheckUnique(table, "us_naam")), ElementsAre(3, 5));
    EXPECT_THAT(idsOf(suspectRows(table)), ElementsAre(7, 1, 3, 5, 6));

    connection.execute("DELETE FROM users WHERE row_id IN (3, 5)");
    updateTable(dossier.database(), table);
    EXPECT_THROW(add("B"), DuplicateError);
}

TEST_F(DossierTest, SyncTablesNeedsTheDossierToItself)
{
    dossier.database().connection().execute("DROP TABLE users");
    // The second connection lives only inside this if, so it is closed before SyncTables is tried
    // again. Where no second connection can be had, the check is skipped.
    if (const auto other = dossier.connectAgain())
        EXPECT_THROW(SyncTables(Users::staticTable()), LockedError);
    SyncTables(Users::staticTable());
    EXPECT_TRUE(Cursor<Users>().isEmpty());
    EXPECT_NO_THROW(dossier.connectAgain());
}

} // namespace
} // namespace quendral
