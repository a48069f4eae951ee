/*
 * Writes small workbooks, imports them as badges and checks what was added, updated or refused. A
 * row that cannot be used becomes a refusal while the other rows go on; a workbook that cannot be
 * read gives a single failure and stores nothing. Most tests call the import directly with a
 * customer code, and the last one goes through the dialog, which chooses the file, runs the import
 * and reports the counts.
 */
#include "editions/rulvana/lime_silo_import.h"
#include "editions/rulvana/register_rulvana.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/io/formats/spreadsheet.h"
#include "platform/io/formats/xls_reader.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/silo.h"
#include "support/lib/dossier_test.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct LimeSiloTest : DossierTest {
    QString workbook = dossier.homePath("missies.xls");

    LimeSiloTest()
    {
        Silo silo;
        silo.sl_nr = "000007";
        silo.sl_prod = "KALK";
        silo.sl_silonr = 3;
        insert(silo);
        // sl_silonr stays unset here, so a mission for this silo finds the record and is refused
        // all the same.
        Silo unnumbered;
        unnumbered.sl_nr = "000008";
        unnumbered.sl_prod = "KALK";
        insert(unnumbered);
        sysvar.qerna_touchscreen_afdruk = "TS";
    }

    /// Columns B, C, F and I of the sheet "Afhalingen", below a heading; another sheet comes first.
    void write(const std::vector<std::array<Value, 4>>& missions)
    {
        SpreadsheetWriter writer(workbook);
        writer.addSheet("Overzicht");
        writer.addRow({{Value(QString("niet dit blad"))}, {Value(QString("123456789"))}});
        writer.addSheet("Afhalingen");
        writer.addRow(
            {{}, {Value(QString("Missie"))}, {Value(QString("Referentie"))}, {}, {}, {Value(QString("Silo"))}});
        // The empty cells stand for columns A, D, E, G and H; leaving one out would shift the
        // values after it to the wrong column.
        for (const auto& [mission, reference, silo, tonnes] : missions)
            writer.addRow({{}, {mission}, {reference}, {}, {}, {silo}, {}, {}, {tonnes}});
        writer.finish();
    }

    std::vector<Badges> badges() { return Cursor(Badges::code).all(); }
};

TEST_F(LimeSiloTest, EachMissionBecomesABadgeAndASecondReadingUpdatesIt)
{
    const Value none;
    // Silo and tonnes are accepted both as numbers and as text. The third mission is one digit
    // short and is passed over silently: it is neither added nor among the refusals.
    write({{Value(QString("M00000001")), Value(QString("REF A")), Value(7_d), Value(25.5_d)},
           {Value(QString("M00000002")), Value(QString("REF B")), Value(QString("7")), Value(QString("12"))},
           {Value(QString("M0000003")), none, Value(7_d), Value(1_d)},
           {Value(QString("M00000004")), none, Value(9_d), Value(1_d)},
           {Value(QString("M00000005")), none, Value(8_d), Value(1_d)},
           {Value(QString("M00000006")), none, Value(7_d), Value(0_d)}});
    // Rows count from 0, so the heading is row 0 and the first mission is row 1.
    const XlsSheet sheet = readXlsSheet(workbook, "Afhalingen");
    EXPECT_EQ(sheet.cell(1, columnOf("B")), Value(QString("M00000001")));
    EXPECT_EQ(sheet.cell(1, columnOf("I")).number(), 25.5_d);

    const MissionImport first = importLimeMissions(workbook, "000042");
    EXPECT_EQ(first.failure, "");
    EXPECT_EQ(std::pair(first.added, first.updated), std::pair(2, 0));
    EXPECT_THAT(first.refusals,
                ElementsAre("Silo niet gevonden : 000009", "Silonummer niet ingevuld voor silo : 000008",
                            "Missie M00000006 : Silo of hoeveelheid leeg"));
    std::vector<Badges> made = badges();
    ASSERT_EQ(made.size(), 2u);
    const Badges& badge = made[0];
    // The tonnes are stored as kilograms in text: 25.5 becomes "25500". The badge number equals
    // the record's own code, and the customer is the one passed to the import.
    EXPECT_EQ(std::tuple(badge.bd_badgenr, badge.bd_identificatie, badge.bd_info1, badge.bd_info3, badge.bd_prod,
                         badge.bd_klt, badge.bd_soort, badge.bd_toestand, badge.bd_taal, badge.bd_instprt),
              std::tuple(badge.bd_code, "M00000001", "REF A", "25500", "KALK", "000042", Soort::Afvoer, Toestand::Once,
                         "N", "TS"));
    EXPECT_EQ(made[1].bd_info3, "12000");

    // Read again, the same badges are updated; one that is in use elsewhere is said and left.
    Badges kept = made[0];
    // The workbook has no plate, so a plate filled in by hand must survive the second reading.
    kept.bd_nrplaat = "1-ABC-123";
    update(kept);
    // Held until the end of the test. The second import therefore updates only the first badge and
    // adds a fourth refusal to the three that the same rows gave before.
    const Lock held(made[1]);
    const MissionImport second = importLimeMissions(workbook, "000042");
    EXPECT_EQ(std::pair(second.added, second.updated), std::pair(0, 1));
    EXPECT_EQ(second.refusals.size(), 4);
    made = badges();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(std::pair(made[0].bd_code, made[0].bd_nrplaat), std::pair(badge.bd_code, QString("1-ABC-123")));

    EXPECT_EQ(importLimeMissions(dossier.homePath("geen.xls"), "000042").failure, "Bestand niet gevonden");
}

TEST_F(LimeSiloTest, AWorkbookThatTheLibraryCannotSurviveIsRefusedAndStoresNothing)
{
    // Each made the library write past its buffers, inside the program before it read workbooks in a process apart.
    for (const char* name : {"damaged_sheet_name.xls", "damaged_cells.xls"}) {
        // The corpus path is joined to the slash while compiling, so LIME_SILO_CORPUS has to be a
        // string literal.
        replaceFile(workbook, readFile(QString(LIME_SILO_CORPUS "/") + name));
        const MissionImport done = importLimeMissions(workbook, "000042");
#if defined(__has_feature) && __has_feature(address_sanitizer)
        // Where the sanitizers catch the fault, the reading process dies of it.
        EXPECT_EQ(done.failure, workbook + ": de werkmap is beschadigd") << name;
#else
        // Without the sanitizers the wording after the path is left open; only a failure that
        // names the workbook is required.
        EXPECT_THAT(done.failure.toStdString(), testing::StartsWith((workbook + ": ").toStdString())) << name;
#endif
        EXPECT_EQ(std::tuple(done.added, done.updated, done.refusals.size()), std::tuple(0, 0, 0)) << name;
        EXPECT_TRUE(badges().empty()) << name;
    }
    appl.taal = "F";
    // PK is how a zip archive begins, and so an .xlsx file too; the import takes only the older
    // binary format.
    replaceFile(workbook, "PK not a workbook");
    EXPECT_EQ(importLimeMissions(workbook, "000042").failure,
              workbook + ": le fichier n'est pas un classeur Excel 97-2003");

    appl.taal = "N";
    write({{Value(QString("M00000001")), Value(QString("REF A")), Value(7_d), Value(25.5_d)}});
    EXPECT_EQ(importLimeMissions(workbook, "000042").added, 1) << "a sound workbook still reads";
}

TEST_F(LimeSiloTest, AWorkbookWithoutTheSheetNamesItInTheUsersLanguage)
{
    SpreadsheetWriter writer(workbook);
    writer.addSheet("Overzicht");
    // The row looks like a mission, so an import that fell back to the first sheet would not go
    // unnoticed.
    writer.addRow({{}, {Value(QString("M00000001"))}});
    writer.finish();
    for (const auto& [language, expected] : {std::pair("N", ": de werkmap heeft geen blad Afhalingen"),
                                             std::pair("F", ": le classeur n'a pas de feuille Afhalingen")}) {
        appl.taal = language;
        EXPECT_EQ(importLimeMissions(workbook, "000042").failure, workbook + expected);
    }
    EXPECT_TRUE(badges().empty());
}

struct LimeSiloDialogTest : FormTest {
    LimeSiloDialogTest() { registerRulvana(); }
};

TEST_F(LimeSiloDialogTest, TheWorkbookIsChosenAndReadFromTheDialogWhichThenCloses)
{
    const QString workbook = dossier.homePath("missies.xls");
    SpreadsheetWriter writer(workbook);
    writer.addSheet("Afhalingen");
    // No silo is stored in this fixture, so the one mission is refused. That shows the dialog
    // giving the refusals first and then the counts, and closing even when nothing was added.
    writer.addRow({{}, {Value(QString("M00000001"))}, {}, {}, {}, {Value(QString("7"))}, {}, {}, {Value(1_d)}});
    writer.finish();
    // Queued before the click, as the file chooser takes its answer from here.
    user.files = {workbook};

    const FormDriver form = open("rulvana_import_kalksilo");
    form.click("btBestand");
    EXPECT_EQ(std::tuple(user.fileFilters, user.fileAccept),
              std::tuple(QStringList{"Import bestand (*.xls)"}, "Selecteer"));
    EXPECT_EQ(form.text("txtExportPath"), workbook);
    form.click("btOk");
    EXPECT_EQ(user.messages,
              QStringList{"Silo niet gevonden : 000007"} << "Badges ingelezen, nieuw : 0, aangepast : 0");
    EXPECT_FALSE(form.isOpen());
    // The chosen path is kept in the settings after the dialog has closed.
    EXPECT_EQ(sysvar.rulvana_kalk_bestand, workbook);
}

} // namespace
} // namespace quendral
