/*
 * Checks the updating and repair of databases, on dossiers made beside the one that the fixture
 * holds open. A test makes a dossier, spoils its database with raw SQL, then runs updateDatabase
 * or works the dossiers or repair form, and finally opens the dossier anew to see what became of
 * it. Who has a database open matters throughout: the forms refuse one that is in use, so the
 * helpers open a dossier just for the length of a call.
 */
#include "app/maintenance/maintenance.h"

#include "lib/maintenance/dossier_updates.h"
#include "platform/base/files.h"
#include "platform/db/engine/connection.h"
#include "platform/db/upkeep/migration.h"
#include "schema/tables.h"
#include "support/app/app_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Maintenance : public AppTest {
protected:
    Maintenance() { appl.permissions = false; }

    using Work = std::function<void(Connection&)>;

    /// A dossier beside the open one.
    static void make(const QString& name, const Work& work = {})
    {
        makeDossierFolders(name);
        makeTestDatabase(schemaTables(), dossierLocation(name).address);
        if (work)
            in(name, work);
    }

    static void in(const QString& name, const Work& work)
    {
        Dossier other(name);
        work(other.database().connection());
    }

    // Takes away a column and changes the stamp, which is enough for schemaState to report
    // Outdated and for an update to have something to restore.
    static void age(Connection& connection)
    {
        connection.execute("ALTER TABLE users DROP COLUMN us_gsm");
        connection.execute("UPDATE quendral_schema SET stamp = 'older'");
    }

    static void addDuplicates(Connection& connection)
    {
        age(connection);
        // The indexes have to go first, since a unique one would refuse the second AN. Putting
        // them back is what makes a later update fail.
        for (const QString& index : readIndexNames(connection, Users::staticTable()))
            connection.execute("DROP INDEX " + sqlName(index));
        connection.execute("INSERT INTO users(us_naam, us_naam2) VALUES('AN','first'),('BOB',''),('AN','second')");
    }

    // Opens the dossier afresh, so that the answer comes from the database as it is stored and not
    // from an object that a test still holds.
    static SchemaState stateOf(const QString& name) { return Dossier(name).database().schemaState(); }
};

TEST_F(Maintenance, AnUpdateThatFailsLeavesTheOldVersion)
{
    make("A", addDuplicates);
    Dossier old("A");
    EXPECT_THROW(updateDatabase(old.database()), DuplicateError);
    EXPECT_EQ(old.database().schemaState(), SchemaState::Outdated);
    // The column is still missing, so the failed update did not leave half its work behind.
    EXPECT_THAT(differencesOf("A").join(' ').toStdString(), HasSubstr("us_gsm"));

    // The rows went in as AN, BOB, AN, so number 3 is the second AN and its removal leaves the
    // names unique.
    old.database().connection().execute("DELETE FROM users WHERE row_id = 3");
    updateDatabase(old.database());
    EXPECT_EQ(old.database().schemaState(), SchemaState::Current);
    EXPECT_TRUE(openForms().empty());
}

TEST_F(Maintenance, EachDossierGetsItsOwnOutcome)
{
    make("A", age);
    make("B", age);
    make("C", addDuplicates);
    makeDossierFolders("D");
    // Keeps B open during the whole test, which is why its update is refused as in use.
    const Database otherWorkstation(dossierLocation("B"), schemaTables());

    const FormDriver form = open("dossiers");
    form.click("btCheck").click("btUpdate").click("btCheck").snapshot("dossiers-done");
    const char* const failed = "update NIET uitgevoerd, probleem Ruza Data";
    // The rows are A, B, C, D and then the fixture's own dossier, which was current already. C
    // fails on its duplicates and D because it has folders but no database.
    EXPECT_THAT(GridDriver(form).texts(1),
                ElementsAre("update uitgevoerd", "database in gebruik", failed, failed, "update reeds uitgevoerd"));
    // One message for each btCheck, before and after the update. A is the dossier that goes from
    // outdated to current in between.
    EXPECT_THAT(user.messages, ElementsAre("Metagegevens zijn niet gesyncroniseerd !\n"
                                           "users: veld us_gsm ontbreekt of heeft een ander type",
                                           "Database is syncroon"));
    EXPECT_EQ(stateOf("B"), SchemaState::Outdated);
    EXPECT_EQ(stateOf("C"), SchemaState::Outdated);
    EXPECT_FALSE(hasDatabase("D"));
}

TEST_F(Maintenance, RepairNeedsADatabaseToItself)
{
    // TEST.DOS is the dossier that this test itself has open, so the repair finds it in use.
    EXPECT_TRUE(open("repair", {"TEST.DOS"}).click("btOk").click("Log").isOpen());
    EXPECT_TRUE(open("repair", {"NONE.DOS"}).click("btOk").isOpen());
    EXPECT_THAT(user.messages, ElementsAre("programma is in gebruik", "Geen logbestand", "Database niet gevonden"));
}

TEST_F(Maintenance, RepairDeletesOnlyTheDuplicatesThatAreMarked)
{
    make("A", addDuplicates);
    // Marks every duplicate but then cancels, so nothing may be deleted and the database stays as
    // it was.
    onDialog("tmqrepairdel", [](const FormDriver& dialog) { dialog.click("Alles").click("btCancel"); });
    open("repair", {"A.DOS"}).click("btOk");
    EXPECT_EQ(user.messages.takeLast(), "Database is niet gesyncroniseerd : \nUSERS");
    EXPECT_EQ(stateOf("A"), SchemaState::Outdated);

    onDialog("tmqrepairdel", [](const FormDriver& dialog) {
        // The two AN rows are offered and BOB is not. The click below marks the first of them.
        EXPECT_THAT(GridDriver(dialog).texts(3), ElementsAre("first", "second"));
        GridDriver(dialog).click(0, 0);
        dialog.snapshot("tmqrepairdel");
        dialog.click("btOk");
    });
    EXPECT_FALSE(open("repair", {"A.DOS"}).click("pack").click("btOk").isOpen());
    EXPECT_EQ(user.messages.takeLast(), "Database is syncroon");
    EXPECT_EQ(stateOf("A"), SchemaState::Current);
    in("A", [](Connection&) {
        // Three rows less the marked one. Counting with the deleted ones shows that the row is
        // really gone and not just flagged.
        EXPECT_EQ(Cursor<Users>().withDeleted().count(), 2);
        EXPECT_EQ(find(Users::user, "AN").value().us_naam2, "second");
    });
}

TEST_F(Maintenance, MemoRepairSavesWhatCanBeRead)
{
    make("A", [](Connection& connection) {
        connection.execute("INSERT INTO tickets(tk_code, tk_tkwg3) VALUES('1', 'short'),"
                           "('2', printf('%.20000c', 'Q')), ('3', 'short')");
    });
    // The first four bytes of a page of a long text lead to its next page.
    const QString file = dossierLocation("A").address;
    QByteArray bytes = readFile(file);
    constexpr int pageSize = 4096;
    // A run of 4092 letters fits only in a page that continues the long text. Dividing and
    // multiplying by the page size rounds down to where that page begins: a run found at 8196
    // gives 8192. The four bytes written there point to a page far beyond the end of the file.
    replaceFile(
        file, bytes.replace(bytes.indexOf(QByteArray(pageSize - 4, 'Q')) / pageSize * pageSize, 4, "\x7f\x7f\x7f\x7f"));

    const FormDriver form = open("repair", {"A.DOS"}).click("btCheck");
    EXPECT_EQ(form.text("lblResult"), "Beschadigd: tickets");
    onDialog("text_file", [](const FormDriver& report) {
        EXPECT_THAT(report.text("text").toStdString(),
                    HasSubstr("TICKETS    -> 2 Copie ok ; 1 Recover zonder memo ; 0 Geen revover"));
        report.snapshot("text_file");
        report.close();
    });
    EXPECT_EQ(form.click("Database MemoRepair").click("btCheck").text("lblResult"), "Table structres are ok");
    form.click("pack").click("btOk");
    EXPECT_EQ(user.messages, QStringList{"Database is syncroon"});
    in("A", [](Connection& connection) {
        // Ticket 2 keeps its code and loses its long text. That text is now empty and not NULL,
        // because joining with NULL would have made the whole value NULL.
        EXPECT_THAT(connection.readTexts(connection.sql() << "SELECT tk_code || tk_tkwg3 FROM tickets"),
                    ElementsAre("1short", "2", "3short"));
        EXPECT_THAT(connection.readTexts(connection.sql() << "PRAGMA integrity_check"), ElementsAre("ok"));
    });
}

} // namespace
} // namespace quendral
