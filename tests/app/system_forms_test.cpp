/*
 * Drives the maintenance forms for translations, options, commands, scripts and shortcuts as a
 * user would, then checks what reached the tables, sysvar or appl. A test opens a form by name,
 * works it through FormDriver and GridDriver, and ends it with OK, Cancel, Escape or close,
 * because which of these stores the work is often the point. Replies to prompts are queued in
 * user.inputs or user.files before the click that asks for them. A form that opens from within
 * another is handled by an onDialog callback, which has to be registered before the action that
 * opens it.
 */
#include "app/window/shortcut_menu.h"
#include "platform/base/files.h"
#include "schema/menu.h"
#include "schema/vertaalu.h"
#include "support/app/app_test.h"
#include "support/db/rows.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct SystemForms : AppTest {
    SystemForms()
    {
        appl.permissions = false;
        appl.taaldb = true;
        appl.user = "TST";
    }

    // Vertaal and Vertaalu share the vt_ columns, so the table is the template argument and one
    // helper fills either.
    template <class Texts>
    static void addText(const QString& taal, const QString& code, const QString& text)
    {
        addRow<Texts>({{"vt_taal", taal}, {"vt_code", code}, {"vt_oms", text}});
    }
};

TEST_F(SystemForms, TheTranslationEditorWritesOnlyWhatWasEdited)
{
    // Each call opens a fresh editor, types over the French text in row 1 and leaves the editor
    // open. The caller decides how it ends, which is what the test compares.
    const auto editFrench = [this](const QString& text) {
        const FormDriver editor = open("vertaal", {"form.label", "Standaard"});
        GridDriver(editor).click(1, 1);
        return editor.type(text);
    };
    const FormDriver untouched = open("vertaal", {"form.label", "Standaard"});
    EXPECT_EQ(untouched.title(), "Vertaling (FORM.LABEL)");
    EXPECT_EQ(GridDriver(untouched).texts(1), QStringList(4, "Standaard"));
    untouched.click("btOk");
    // Neither OK without an edit nor closing with one may leave a row in Vertaalu, so a single
    // check for emptiness covers both.
    editFrench("Perdu").close();
    EXPECT_TRUE(Cursor<Vertaalu>().isEmpty());

    editFrench("Un").click("btOk");
    // Escape keeps the edit, unlike close. The count stays 1, so "Deux" must replace "Un" in its
    // row instead of adding a second one.
    EXPECT_FALSE(editFrench("Deux").press(Qt::Key_Escape).isOpen());
    EXPECT_EQ(Cursor<Vertaalu>().count(), 1);
    EXPECT_EQ(KiesTaal("F", "FORM.LABEL"), "Deux");

    // From here edits go to the table Vertaal instead of Vertaalu.
    appl.vertaal_database = true;
    editFrench("Trois").click("btOk");
    EXPECT_EQ(find(Vertaal::code, "F", "FORM.LABEL").value().vt_oms, "Trois");
}

TEST_F(SystemForms, TheTranslationBrowserFiltersAndEdits)
{
    // The rows differ on purpose: POORT.OPEN has a Dutch text in both tables, POORT.TOE stands in
    // Vertaalu alone, and LOS has no point to split an item from.
    addText<Vertaal>("N", "POORT.OPEN", "Rij door");
    addText<Vertaal>("F", "POORT.OPEN", "Avancez");
    addText<Vertaal>("N", "LOS", "Zonder punt");
    addText<Vertaalu>("N", "POORT.OPEN", "Rij maar door");
    addText<Vertaalu>("N", "POORT.TOE", "Wacht");
    const FormDriver form = open("vertaaldb");
    const GridDriver codes(form, "codes");
    // Each btFilter click takes the next input, so this list and the expected codes below must
    // stay in step. The filter ignores case and looks in texts as well as codes: "maar door" finds
    // POORT.OPEN through its text in Vertaalu. A filter without a match leaves the grid empty, and
    // joining no codes gives "".
    user.inputs = {"error.nummerplaat is verplicht", "_systeem.nodata", "maar door", "POORT.TOE"};
    for (const char* found : {"ERROR.NUMMERPLAAT IS VERPLICHT", "", "POORT.OPEN", "POORT.TOE"}) {
        form.click("btFilter");
        EXPECT_EQ(codes.texts(0).join(','), found);
    }
    EXPECT_EQ(form.text("lblFilter"), "Filter : poort.toe");

    onDialog("vertaal", [](const FormDriver& editor) { editor.type("Stop").click("btOk"); });
    // The last filter left only POORT.TOE, so row 0 is that code. Its new text must show without
    // filtering again.
    codes.doubleClick(0);
    EXPECT_THAT(codes.texts(1), ElementsAre("Stop"));

    // An item is the part of a code before the point: POORT.OPEN and POORT.TOE give "poort" with
    // the codes "open" and "toe".
    EXPECT_THAT(form.choices("item"), testing::Contains("poort"));
    EXPECT_THAT(form.choices("item"), testing::Not(testing::Contains("los")));
    form.choose("item", "poort").choose("sel_taal", "Frans").snapshot("vertaaldb-items");
    EXPECT_THAT(GridDriver(form, "itemcodes").texts(0), ElementsAre("open", "toe"));
    // Only the first row is compared, as POORT.TOE was given no French text.
    EXPECT_EQ(GridDriver(form, "itemcodes").texts(1).first(), "Avancez");
}

TEST_F(SystemForms, OptionsCountOnlyAfterOk)
{
    open("tmqopties").click("shortcutmenu").enter("shutdown_time", "22:30").click("btOk");
    open("tmqopties").click("bezoekopv").click("Uitschakelen").click("btCancel");
    // Saving and rereading shows that the confirmed values were really stored, and that the
    // cancelled one did not slip in with them.
    sysvar.save();
    dossier.rereadSettings();
    EXPECT_TRUE(sysvar.shortcutmenu);
    EXPECT_FALSE(sysvar.bezoekopv);
    EXPECT_EQ(sysvar.shutdown_time, "22:30");
}

TEST_F(SystemForms, OnlyTheRightClickOfTheAdvancedSettingsWaitsForOk)
{
    EXPECT_FALSE(open("propadv").isOpen());
    appl.advancedaccess = true;
    open("propadv").click("Debugging-mode").choose("rightclick", "Vertalingen instellen").click("btCancel");
    // The debugging mode counts as soon as it is clicked, even though the form was cancelled,
    // while the right click choice is dropped. The exchange also switches debugging off again for
    // the rest of the test.
    EXPECT_TRUE(std::exchange(appl.debug, false));
    EXPECT_FALSE(appl.vertaal);

    open("propadv").choose("rightclick", "Alle eigenschappen wijzigen").click("btOk");
    EXPECT_TRUE(appl.allowpropchange && appl.allproperties);
    // The choices exclude each other: confirming this one must also clear the two flags that the
    // previous one set.
    open("propadv").choose("rightclick", "Vertalingen instellen").click("btOk");
    EXPECT_TRUE(appl.vertaal && !appl.allowpropchange && !appl.allproperties);
}

TEST_F(SystemForms, CommandsReachTablesAndSettings)
{
    addUser("AN");
    const FormDriver form = open("command").click("command");
    // The leading newline enters an empty line. It is not kept among the earlier commands, so
    // three choices are counted below for the three real ones.
    form.type("\nxSELECT('users', 'user') users.us_gsm = '0470' UpdData()\n");
    form.type("AppendBlank() users.us_naam = 'BOB' UpdData() SetSetting('resetcomm', 7)\n");
    // STR pads the 7 stored by the line before to two places, so "BOB" and " 7" print as "BOB 7".
    form.type("? TRIM(us_naam) + STR(sysvar.resetcomm, 2)\n");
    EXPECT_EQ(form.text("output"), "BOB 7\n");
    EXPECT_EQ(find(Users::user, "AN").value().us_gsm, "0470");
    EXPECT_EQ(form.choices("command").size(), 3);

    onDialog("browse", [](const FormDriver& rows) {
        EXPECT_THAT(GridDriver(rows).texts(1), ElementsAre("AN", "BOB"));
        rows.snapshot("browse");
        rows.close();
    });
    // The faulty command comes after a good one: it must give one error message and still leave
    // the command line empty for the next.
    form.type("Browse()\n").click("command").type("users.nonsense = 1\n");
    EXPECT_THAT(user.kinds, ElementsAre(MessageKind::Error));
    EXPECT_EQ(form.text("command"), "");
}

TEST_F(SystemForms, OnlyTheServiceLogInChangesScripts)
{
    appl.tmq = true;
    const FormDriver service = open("command").click("editor");
    service.type("\tprint(6 * 7)\nnonsense()");
    // One name for each Save: the first is refused with a message and writes nothing under the
    // second name, the second is stored with ".lua" added.
    user.inputs = {"../escape", "Antwoord"};
    service.click("Save").click("Save").close();
    // The exchange empties the messages, so that value(0) further down is the error of the run and
    // not one of these.
    EXPECT_THAT(std::exchange(user.messages, {}), ElementsAre("Bestandsnaam ongeldig", "Bestand is bewaard"));
    EXPECT_EQ(readFile(dossier.homePath("dbtool_code/Antwoord.lua")), "\tprint(6 * 7)\nnonsense()");

    // Without tmq the script can still be chosen and run, but its text is read-only. Output from
    // before the failing line is kept: 6 * 7 prints 42, then nonsense() stops the run and the
    // message quotes that line.
    appl.tmq = false;
    const FormDriver form = open("command").choose("scripts", "Antwoord").click("Uitvoeren");
    form.snapshot("command-run");
    EXPECT_FALSE(form.isEditable("editor"));
    EXPECT_EQ(form.text("output"), "42\n");
    EXPECT_THAT(user.messages.value(0).toStdString(), testing::EndsWith("line : nonsense()"));
}

TEST_F(SystemForms, TheShortCutEditorImportsCommandsAndStoresAList)
{
    const auto labels = [] {
        QStringList found;
        for (const Menu& command : shortCutsOf(sharedOwner))
            found << command.mn_label;
        return found;
    };
    // The lines try the rules of the import: "*" starts a comment, quotes round a label are
    // dropped, and "A" replaces the earlier "a", so "Oud" becomes "Een". Neither c, which ends in
    // 0, nor d, which carries a condition, is offered.
    user.files = {dossier.writeFile("menu.txt",
                                    "* comment;x;x;;1\r\nb;\"Twee\";tarra;;2\r\na;Oud;users;;1\r\nc;Nul;users;;0\r\n"
                                    "d;Verborgen;users;appl.trevinox;3\r\nA;Een;users;;1\r\n")};
    const FormDriver form = open("menudefine", {sharedOwner}).click("Import");
    const GridDriver commands(form, "lstCommandos");
    EXPECT_THAT(commands.texts(), ElementsAre("Een", "Twee"));
    // Both ways of adding are used: a double click for "Een", and a selection with btAdd for
    // "Twee". After btDown the stored order is "Twee", "Een".
    commands.doubleClick(0).click(1);
    form.click("btAdd").click("btDown").snapshot("menudefine-filled");
    form.click("btOk");
    EXPECT_THAT(labels(), ElementsAre("Twee", "Een"));

    // A reopened form has the first entry current, so btRemove drops "Twee".
    open("menudefine", {sharedOwner}).click("btRemove").click("btOk");
    EXPECT_THAT(labels(), ElementsAre("Een"));
}

} // namespace
} // namespace quendral
