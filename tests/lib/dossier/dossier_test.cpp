/*
 * Checks dossiers as folders: making, opening and switching them, keeping a server connection, and
 * filling tables from row files. Opening a dossier points the global appl and the database used by
 * find and insert at it, and both go back when the object is gone. The row tests write
 * tab-separated files into a folder of the test dossier and load that whole folder.
 */
#include "support/lib/dossier_test.h"
#include "lib/appl/code_lists.h"
#include "lib/dossier/shipped_rows.h"
#include "platform/base/files.h"
#include "schema/firma.h"
#include "schema/taal.h"
#include "schema/tables.h"
#include "schema/weeg.h"

namespace quendral {
namespace {

struct DossierFolderTest : DossierTest {};

TEST_F(DossierFolderTest, ANewDossierKeepsItsDataUnderAnySpellingOfItsName)
{
    makeDossierFolders("groeve");
    EXPECT_EQ(dossierNames(), (QStringList{"GROEVE.DOS", "TEST.DOS"}));
    Firma firm;
    firm.fi_code = "000077";
    {
        // The inner dossier must be closed before the checks after the block, which look in
        // TEST.DOS again and must not find the firm.
        Dossier created("groeve");
        created.prepare();
        EXPECT_EQ(appl.dossier, "GROEVE.DOS");
        EXPECT_TRUE(QFile::exists(dossier.homePath("GROEVE.DOS/DATA/velton.db")));
        insert(firm);
    }
    EXPECT_EQ(appl.progdir, dossier.homePath("TEST.DOS"));
    EXPECT_FALSE(exists(Firma::code, firm.fi_code));

    // The name is brought to capitals and .DOS is added when absent, so this opens the same
    // folder.
    Dossier reopened("Groeve.dos");
    reopened.prepare();
    EXPECT_TRUE(exists(Firma::code, firm.fi_code));
}

TEST_F(DossierFolderTest, RefusesWhatIsNoDossier)
{
    for (const char* name : {"", "..", "../TEST.DOS", "A\\B"})
        EXPECT_THROW(makeDossierFolders(name), Error) << name;
    EXPECT_THROW(Dossier("ONBEKEND"), FileError);
    // The failed opening has not left a folder behind either.
    EXPECT_EQ(dossierNames(), QStringList{"TEST.DOS"});
}

TEST_F(DossierFolderTest, OpensAServerThroughAProtectedConnection)
{
    TestDatabase server(schemaTables(), Engine::Server);
    makeDossierFolders("NET");
    setDossierServer("NET", server->location().address, "geheim");
    const QString file = dossier.homePath("NET.DOS/DATA/server.json");
    // Neither the password nor the connection text can be read in the file, yet dossierLocation
    // gives the password back.
    EXPECT_FALSE(readFile(file).contains("geheim") || readFile(file).contains("dbname"));
    EXPECT_EQ(dossierLocation("NET").password, "geheim");
    EXPECT_EQ(Dossier("NET").database().location().engine, Engine::Server);

    dossier.writeFile(file, "{");
    EXPECT_THROW(Dossier("NET"), FileError);
}

TEST_F(DossierFolderTest, ADossierWithoutLanguagesOfItsOwnHasThoseOfTheProgramAndNotThoseOfTheDossierBefore)
{
    Taal tl;
    tl.tl_cod = "000001";
    tl.tl_oms = " Vlaams ";
    tl.tl_taal = "v";
    insert(tl);
    loadLanguages();
    EXPECT_TRUE(appl.taaldb);
    // Name and letter are trimmed and put in capitals.
    EXPECT_EQ(lists::talen, CodeList({{"VLAAMS", "V"}}));

    removeAll(Cursor<Taal>());
    // The list is global, so it must be loaded again for the removed row to disappear from it.
    loadLanguages();
    EXPECT_FALSE(appl.taaldb);
    EXPECT_EQ(lists::talen, lists::programLanguages);
}

struct RowFilesTest : DossierTest {
    static void load(const QMap<QString, QByteArray>& files)
    {
        for (const auto& [name, content] : files.asKeyValueRange())
            TestDossier::writeFile("rows/" + name, content);
        loadRowFiles(appl.path("rows"));
    }
};

TEST_F(RowFilesTest, LoadsRowsAndSettings)
{
    // The second file repeats 000001 with a name alone: the name is replaced and WE1 stays.
    // Comment lines, blank lines, missing last values and both kinds of line end are accepted.
    load({{"firma.a.tsv", "# Firms\nfi_code\tfi_naam\tfi_weeg_code\n000001\tEerst\tWE1\n\n000002\n"},
          {"firma.b.tsv", "fi_code\tfi_naam\r\n000001\tA\\\\n\\tB\r\n"},
          {"weeg.tsv", "wg_code\twg_datum\twg_netto\twg_transfer\n00000001\ttoday-3\t24000\t.T.\n"},
          {"settings.tsv", "name\tvalue\nms_btw3\t21\naanduider2\t.T.\n"}});
    EXPECT_EQ(Cursor<Firma>().count(), 2);
    const Firma first = *find(Firma::code, "000001");
    // A doubled backslash becomes one and the n after it stays a letter, while backslash and t
    // become a tab.
    EXPECT_EQ(std::tuple(first.fi_naam, first.fi_weeg_code), std::tuple("A\\n\tB", "WE1"));
    const Weeg wg = *find(Weeg::code, "00000001");
    EXPECT_EQ(std::tuple(wg.wg_datum, wg.wg_netto, wg.wg_transfer), std::tuple(Date(2026, 3, 7), 24000, true));

    // Loading changes the table only; the variables follow after the settings are read again.
    dossier.rereadSettings();
    EXPECT_EQ(ms_btwN[3], 21);
    EXPECT_TRUE(sysvar.aanduiderN[2]);
}

TEST_F(RowFilesTest, AMistakeNamesItsLineAndLoadsNothing)
{
    for (const char* mistake :
         {"wg_code\twg_nto\n1\n", "wg_netto\nveel\n", "wg_code\n123456789\n", "wg_code\n1\t2\n"}) {
        const auto loadIt = [&] { load({{"firma.tsv", "fi_code\n000001\n"}, {"weeg.tsv", mistake}}); };
        EXPECT_THAT(loadIt, testing::ThrowsMessage<FileError>(testing::HasSubstr("weeg.tsv:2"))) << mistake;
        // The firm's file is correct in itself, but its row must not stay when the other file
        // fails.
        EXPECT_TRUE(Cursor<Firma>().isEmpty());
    }
}

struct ShippedRowsTest : BothEnginesTest {};
ON_BOTH_ENGINES(ShippedRowsTest);

TEST_P(ShippedRowsTest, AllLoad)
{
    // Starter rows and demo rows go into the same database one after the other, so they must also
    // fit together.
    loadStarterRows();
    loadDemoRows();
    EXPECT_EQ(failures, QStringList());
}

} // namespace
} // namespace quendral
