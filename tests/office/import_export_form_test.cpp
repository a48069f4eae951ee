/*
 * Tests the editor of import and export definitions and the two forms that run them. Some tests
 * build a definition through the editor, others store it with saveDefinition, and most then check
 * the file written or the customer read back. Dialogs are handled by functions registered
 * beforehand, also where one dialog opens another. Import and export often share one file, so a
 * customer can make the round trip.
 */
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/exchange/definitions.h"
#include "lib/exchange/exports.h"
#include "lib/settings/sysvar.h"
#include "office/register_office.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/expimp.h"
#include "schema/klpx.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"
#include "ui/form/keys.h"
#include "ui/grid/grid.h"

#include <QTableView>
#include <QTest>

namespace quendral {
namespace {

struct ImportExportFormTest : MasterdataTest {
    ImportExportFormTest()
    {
        registerOffice();
        appl.allowimportexport = true;
    }

    static void addCustomer(const QString& code, const QString& name)
    {
        Klpx kl;
        kl.kl_cod = code;
        kl.kl_nam = name;
        insert(kl);
    }
};

TEST_F(ImportExportFormTest, Gallery)
{
    addCustomer("000001", "JANSSENS"); // for the pickers of a customer's addresses
    showGallery(frameworkForms);
}

TEST_F(ImportExportFormTest, TheCustomerFormDefinesACsvExportAndTheImportOfItsColumns)
{
    addCustomer("000001", "JANSSENS");
    addCustomer("000002", "PEETERS");
    const QString file = dossier.homePath("Export/klanten.csv");
    // Makes the handler for one line's dialog. It runs after this call has ended, so the inner
    // lambda copies both texts instead of referring to them.
    const auto exportLine = [](const QString& description, const QString& expression) {
        return [=](const FormDriver& line) {
            line.enter("ei_comment", description).enter("ei_expr", expression).click("btOk");
        };
    };
    const auto importLine = [](const QString& field, const QString& position) {
        return [=](const FormDriver& line) { line.enter("ei_field", field).enter("ei_from", position).click("btOk"); };
    };
    // Each click on an add button opens a line dialog, which takes the next handler registered for
    // that form. The handlers below must therefore be registered in the order of the clicks, and
    // all of them before the customer form opens this editor.
    onDialog("tmqImportExport", [&](const FormDriver& editor) {
        editor.enter("txtExportFile", file).choose("cboExportType", "CSV - Komma gescheiden").click("chkHeadings");
        editor.click("btExportAdd").click("btExportAdd");
        editor.enter("txtImportFile", file).choose("cboImportType", "CSV - Komma gescheiden");
        editor.click("btImportAdd").click("btImportAdd").click("btSave");
    });
    onDialog("tmqimportexportdetails", exportLine("Code", "kl_cod"));
    onDialog("tmqimportexportdetails", exportLine("Naam", "kl_nam"));
    onDialog("tmqimportdetails", importLine("kl_cod", "1"));
    // "fx" keeps the field as the definitions do, without the table's name, and says that it reads.
    onDialog("tmqimportdetails", [](const FormDriver& line) {
        line.enter("ei_field", "KLPX.KL_NAM").click("btFx");
        EXPECT_EQ(line.text("ei_field"), "kl_nam");
        line.enter("ei_from", "2").click("btOk");
    });
    open("klweeg", {"000001"}).press(keys::actions).pickFromMenu("Import/Export");

    EXPECT_EQ(user.messages, QStringList{"De expressie is in orde"});
    // The export returns the path it wrote. The test stops here if that is not the file expected,
    // as the rest reads it and imports it again.
    ASSERT_EQ(exportfile({.table = "klpx", .definition = "STANDAARD"}), file);
    // The file is in Windows-1252, so it is decoded before comparing. The headings are the
    // descriptions of the lines, and the separator is a semicolon although the choice is called
    // "Komma gescheiden".
    const QString text = fromWindows1252(readFile(file));
    EXPECT_EQ(text, "Code;Naam\r\n000001;JANSSENS\r\n000002;PEETERS\r\n");

    // Only a name changes and the code stays, so the import has to update customer 000002. An
    // empty result means that nothing went wrong.
    replaceFile(file, toWindows1252(QString(text).replace("PEETERS", "PIETERS")));
    EXPECT_EQ(importfile("klpx", "STANDAARD"), "");
    EXPECT_EQ(find(Klpx::code, "000002")->kl_nam, "PIETERS");
}

TEST_F(ImportExportFormTest, TheTitleNamesTheStandardDefinitionInTheUsersLanguage)
{
    // An empty definition name means the standard one, whose name is shown translated: STANDAARD
    // for N, STANDARD for F. A named definition such as DAG is shown as it is.
    const struct {
        const char* taal;
        const char* definition;
        const char* ending;
    } cases[] = {{"N", "", "[tarra - STANDAARD]"}, {"F", "", "[tarra - STANDARD]"}, {"F", "DAG", "[tarra - DAG]"}};
    for (const auto& [taal, definition, ending] : cases) {
        appl.taal = taal;
        const FormDriver editor = open("tmqImportExport", {"tarra", "m.tar_nrplaat", "code", "", definition});
        EXPECT_TRUE(editor.title().endsWith(ending)) << editor.title().toStdString();
        // Closed in each round, so that the next one opens a new editor in its own language.
        editor.close();
    }
}

TEST_F(ImportExportFormTest, TheWeighingFiltersGiveANewDefinitionItsFileAndKeepTheImportShut)
{
    // The definition DAG has no file of its own yet, so the last parameter supplies it. No type is
    // chosen before saving, yet the stored kind is Separated.
    const FormDriver editor = open("tmqImportExport", {"weeg", "weeg.wg_code", "code", "WGN", "DAG", false, true, true,
                                                       "DAG", 2, "export/dag.csv"});
    EXPECT_EQ(editor.text("txtExportFile"), "export/dag.csv");
    EXPECT_TRUE(editor.isEditable("txtExportFile"));
    EXPECT_FALSE(editor.isEditable("txtImportFile"));
    EXPECT_FALSE(editor.isVisible("chkImportProposed"));
    editor.click("btSave");
    EXPECT_EQ(findExportDefinition("weeg", "DAG")->kind, FileKind::Separated);
}

TEST_F(ImportExportFormTest, AWeighingVariableBecomesACallOfItsNameInAnExportLine)
{
    // The list shows the variables in file order: Down goes from "plaat" to "ton" and Return picks
    // it. The line then holds a call by name, not the expression "wg_netto / 1000", so a later
    // change in the file still takes effect.
    dossier.writeFile("weegvar.ini", "plaat=wg_nrplaat\r\nton=wg_netto / 1000\r\n");
    onDialog("tmqimportexportdetails", [this](const FormDriver& line) {
        // Registered inside the outer handler, because this second dialog opens from the first
        // while that one is still running.
        onDialog("tmqimportexportweegvar",
                 [](const FormDriver& variables) { variables.press(Qt::Key_Down).press(Qt::Key_Return); });
        line.click("btVar");
        EXPECT_EQ(line.text("ei_expr"), "weegvar(\"ton\")");
        line.click("btCancel");
    });
    open("tmqImportExport", {"weeg", "weeg.wg_code", "code", "WGN", "REGISTER"})
        .click("Export Definities")
        .click("btExportAdd");
}

TEST_F(ImportExportFormTest, TheRunFormsExportWhatIsTickedAndImportEachTable)
{
    addCustomer("000001", "JANSSENS");
    Definition definition = loadDefinition("klpx", "STANDAARD");
    // Both directions use the same kind and file, so the import below reads what the export has
    // just written.
    definition.exports.kind = definition.imports.kind = FileKind::Separated;
    definition.exports.file = definition.imports.file = dossier.homePath("k.csv");
    definition.exports.lines = {{.expression = "kl_cod"}, {.expression = "kl_nam"}};
    // Names the value by which an existing customer is found; this is why the import counts one
    // updated and none new.
    definition.imports.keyReference = "m.kl_cod";
    // In an import expression "$" is the value read from the file: JANSSENS is stored as
    // XJANSSENS. Without this change the name would be the same before and after, and the test
    // could not see that the import wrote anything.
    definition.imports.lines = {{.field = "kl_cod", .from = 1},
                                {.field = "kl_nam", .from = 2, .expression = "'X' + $"}};
    saveDefinition(definition);

    const FormDriver exporting = open("export");
    EXPECT_EQ(GridDriver(exporting, "lstExport").headings(), (QStringList{"Export", "Bestand", "Definitie"}));
    EXPECT_EQ(GridDriver(exporting, "lstExport").texts(2), QStringList{"STANDAARD"});
    // Ticks the definition; the export button then runs what is ticked and closes the form.
    GridDriver(exporting, "lstExport").click(0, 0);
    exporting.click("btExport");
    EXPECT_FALSE(exporting.isOpen());
    EXPECT_EQ(readFile(dossier.homePath("k.csv")), "000001;JANSSENS\r\n");

    const FormDriver importing = open("tmqimport");
    EXPECT_EQ(GridDriver(importing, "lstImport").headings(), (QStringList{"Import", "Bestand"}));
    EXPECT_EQ(GridDriver(importing, "lstImport").texts(1), QStringList{"Klanten"}) << "as its users know the table";
    GridDriver(importing, "lstImport").click(0, 0);
    importing.click("btImport");
    EXPECT_EQ(find(Klpx::code, "000001")->kl_nam, "XJANSSENS");
    EXPECT_EQ(user.messages.value(0),
              "Import Klanten: 1 lijnen gelezen, 1 bewaard (0 nieuw, 1 bijgewerkt), 0 geweigerd")
        << "a run by hand ends with its summary";
}

TEST_F(ImportExportFormTest, AnImportFileInUtf8IsReadAsSuchAndAShortLineIsStoredWithTheRestEmpty)
{
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.imports.kind = FileKind::Separated;
    const QString file = dossier.homePath("Import/klanten.csv");
    definition.imports.file = file;
    definition.imports.keyReference = "m.kl_cod";
    // Three fields are expected, but the second line of the text has only two. Its kl_wpl is
    // stored empty, and the line is reported without being refused.
    definition.imports.lines = {
        {.field = "kl_cod", .from = 1}, {.field = "kl_str", .from = 2}, {.field = "kl_wpl", .from = 3}};
    saveDefinition(definition);
    const QString text = "000001;Négoce / quai;LIÈGE\r\n000002;Rue de l'Été\r\n";
    // The same text in three encodings, which have to give the same customers. Without a
    // byte-order mark the content must decide: in Windows-1252 the é of "Négoce" is the single
    // byte E9, and followed by a "g" that is not valid UTF-8.
    const struct {
        const char* kind;
        QByteArray bytes;
    } files[] = {
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8", text.toUtf8()},
        {"Windows-1252", toWindows1252(text)},
    };
    for (const auto& [kind, bytes] : files) {
        SCOPED_TRACE(kind);
        // Emptied in each round, or the second and third would count two customers updated instead
        // of two new.
        transaction([] { removeAll(Cursor<Klpx>()); });
        user.messages.clear();
        dossier.writeFile(file, bytes);
        const FormDriver importing = open("tmqimport");
        GridDriver(importing, "lstImport").click(0, 0);
        importing.click("btImport");
        EXPECT_EQ(find(Klpx::code, "000001")->kl_str, "Négoce / quai");
        EXPECT_EQ(find(Klpx::code, "000001")->kl_wpl, "LIÈGE");
        EXPECT_EQ(find(Klpx::code, "000002")->kl_str, "Rue de l'Été");
        EXPECT_EQ(find(Klpx::code, "000002")->kl_wpl, "");
        // The summary counts the short line among the saved ones, then names it by its number and
        // tells how many fields were left empty.
        EXPECT_EQ(user.messages.value(0),
                  "Import Klanten: 2 lijnen gelezen, 2 bewaard (2 nieuw, 0 bijgewerkt), 0 geweigerd\n"
                  "Lijnen met te weinig velden: 1\n"
                  "Lijn 2: te weinig velden, 1 leeg bewaard");
    }
}

TEST_F(ImportExportFormTest, ExportLinesDraggedIntoAnotherOrderAreNumberedSoOnSaving)
{
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.exports.kind = FileKind::Separated;
    definition.exports.file = dossier.homePath("k.csv");
    definition.exports.lines = {{.description = "A", .expression = "kl_cod"},
                                {.description = "B", .expression = "kl_nam"},
                                {.description = "C", .expression = "kl_adres"}};
    saveDefinition(definition);
    const FormDriver editor = open("tmqImportExport", {"klpx", "m.kl_cod", "code", "KLT"});
    editor.click("Export Definities");
    // The drag needs the real table view inside the list. The cast to a reference throws if the
    // control is of another class, so a change there is noticed at once.
    auto* view = dynamic_cast<tmqbrowse&>(editor.control("lstExport")).view();
    // The rectangle is in the coordinates of the viewport, so the mouse events must go to the
    // viewport and not to the view itself.
    const auto rowAt = [view](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, rowAt(0));
    // The pointer passes over row 1 on its way to row 2, as a hand would move it. Line A is
    // dropped in the place of C, which turns A, B, C into B, C, A.
    QTest::mouseMove(view->viewport(), rowAt(1));
    QTest::mouseMove(view->viewport(), rowAt(2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, rowAt(2));
    editor.click("btSave");
    std::vector<std::pair<QString, int>> saved;
    // Kept in a variable because the loop below runs over lines that lie inside it.
    const auto stored = findExportDefinition("klpx", "STANDAARD");
    for (const ExportLine& line : stored->lines)
        saved.emplace_back(line.description, line.from);
    // "from" holds the new position: A was first and now has number 3.
    EXPECT_THAT(saved, testing::ElementsAre(std::pair{QString("B"), 1}, std::pair{QString("C"), 2},
                                            std::pair{QString("A"), 3}));
}

TEST_F(ImportExportFormTest, TheImportWaitsForItsPreparingProgramAndTellsWhatFailsInPassingUnattended)
{
    addCustomer("000001", "JANSSENS");
    Definition definition = loadDefinition("klpx", "STANDAARD");
    definition.imports.kind = FileKind::Separated;
    definition.imports.file = dossier.homePath("k.csv");
    definition.imports.keyReference = "m.kl_cod";
    definition.imports.lines = {{.field = "kl_cod", .from = 1}, {.field = "kl_nam", .from = 2}};
    saveDefinition(definition);
    // all() collects the rows before the loop starts, so the updates do not disturb a cursor that
    // is still reading.
    for (Expimp& row : Cursor<Expimp>().where(col(&Expimp::ei_type) == QString("IT")).all()) {
        row.ei_sttrf = true;
        update(row);
    }

    // The program writes the file that is then read; a run without a file reports that, in the log only.
    const QString program = dossier.homePath("prepare.sh");
    replaceFile(program, "#!/bin/sh\nprintf '000001;PEETERS\\r\\n' > \"$(dirname \"$0\")/k.csv\"\n");
    // Given once: the script's text is replaced further on without setting the permission again.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // No program is set for this run, so the script just written does not start and k.csv does not
    // exist. Opened with true, the form runs unattended: it shows no message and leaves one
    // notice.
    sysvar.importprog.clear();
    open("tmqimport", {true});
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_EQ(user.notices.size(), 1);

    // A program that cannot be found is told as a message, also in an unattended run, and the
    // customer keeps the old name.
    sysvar.importprog = dossier.homePath("missing.sh");
    open("tmqimport", {true});
    finishBackgroundWork();
    EXPECT_EQ(user.messages.value(0).section('\n', 0, 0), "Uit te voeren programma niet gevonden !");
    EXPECT_EQ(find(Klpx::code, "000001")->kl_nam, "JANSSENS");

    // The form stays open while the program runs: here until the test lets it go on.
    const QString go = dossier.homePath("go");
    // The script waits until a file "go" appears beside it and only then writes k.csv. This lets
    // the test look at the form while the program is certainly still running.
    replaceFile(program, "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nwhile [ ! -e go ]; do sleep 0.01; done\n"
                         "printf '000001;PEETERS\\r\\n' > k.csv\n");
    sysvar.importprog = program;
    const FormDriver importing = open("tmqimport");
    // The click returns while the script is waiting, so the form must still be open on the next
    // line.
    importing.click("btImport");
    EXPECT_TRUE(importing.isOpen());
    // Releases the script. This has to come before finishBackgroundWork, which would otherwise
    // wait for a program that cannot end.
    replaceFile(go, "");
    finishBackgroundWork();
    EXPECT_FALSE(importing.isOpen());
    // The new name shows that the file was read after the program had written it, not when the
    // button was pressed.
    EXPECT_EQ(find(Klpx::code, "000001")->kl_nam, "PEETERS");
}

} // namespace
} // namespace quendral
