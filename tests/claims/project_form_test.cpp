/*
 * Runs the repair-project form end to end: a project goes to the platform through a child process,
 * the answer fills its assignment number, and letters are printed, logged and followed by
 * reminders. ProjectFormTest seeds the database and a temporary folder, and ProjectLettersTest
 * adds letter definitions, a data source and letter files to that. Both replace global service
 * hooks with lambdas that write into fixture lists, which the tests compare, and their destructors
 * put the hooks back. A dialog's handler has to be set with onDialog before the action that opens
 * the dialog, because that action returns after the dialog has closed.
 */
#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/sysvar.h"
#include "office/documents/mail_merge.h"
#include "office/documents/word_processor.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/db/data.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"
#include "schema/klpx.h"
#include "schema/projlog.h"
#include "support/claims/letter_documents.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/form_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace quendral {
namespace {

/// Repair project 000123 with its customer, vehicle and login, and the stand-in as the platform's clients.
class ProjectFormTest : public FormTest {
protected:
    ProjectFormTest()
    {
        registerProjectForms();
        registerProjectLetters();
        registerInformexDefinitions();
        sysvar.schadeplatform = true;
        sysvar.winformex2_map_communicatie = work.filePath("Winformex");
        sysvar.winformex2_map_toolbox = work.filePath("Toolbox");
        sysvar.winformex2_omgeving = "test";
        sysvar.winformex2_goedkeurings_nummer = "77";
        sysvar.winformex2_java = work.filePath("java.exe");
        makeFolder(work.filePath("Toolbox"));
        // The jar can be empty because the java.exe beside it is a shell script, so no Java
        // machine ever loads it.
        replaceFile(work.filePath("Toolbox/HTB-data.jar"), "");
        // With exec the simulator takes the shell's place, so its output and exit code reach the
        // caller directly. The quoted "$@" hands on the arguments unchanged, including those with
        // spaces.
        replaceFile(work.filePath("java.exe"), "#!/bin/sh\nexec '" + QCoreApplication::applicationDirPath().toUtf8() +
                                                   "/quendral-claims-sim' \"$@\"\n");
        // A newly written file is not executable. The owner's right is added to the existing
        // rights, so the script stays readable for the shell that runs it.
        QFile::setPermissions(work.filePath("java.exe"),
                              QFile::permissions(work.filePath("java.exe")) | QFileDevice::ExeOwner);
        informexServices.printLists = [this](const std::vector<MelkorpLine>& lines, const Value&) {
            for (const MelkorpLine& line : lines)
                listLines << line.cur_lijn;
        };
        // The rows refer to each other by code: pj_klt and pl_klt to customer 000001, pj_wagen to
        // vehicle W1, and pj_hersteller to the login with il_bemiddelaar 4444. Change such a code
        // in both places.
        transaction([&] {
            Informex_logins login;
            login.il_bemiddelaar = "4444";
            login.il_access_nr = "A-1";
            login.il_access_pw = dossierSecrets().protect("TOEGANG");
            login.il_paswoord = dossierSecrets().protect("GEHEIM");
            insert(login);
            Klpx customer;
            customer.kl_cod = "000001";
            customer.kl_nam = "JANSSENS";
            insert(customer);
            F_plpx vehicle;
            vehicle.pl_code = "W1";
            vehicle.pl_klt = "000001";
            insert(vehicle);
            F_pjpx project;
            project.pj_cod = "000123";
            project.pj_klt = "000001";
            project.pj_wagen = "W1";
            project.pj_nrpl = "1-ABC-123";
            project.pj_hersteller = "4444";
            insert(project);
            // Imports a value into .pj_inform_nr from positions 3 to 9. Counting both ends that is
            // seven characters, the length of the 2000123 that the tests expect in the form.
            Informex assignment;
            assignment.if_pakket = "P";
            assignment.if_volgorde = 1;
            assignment.if_informnr = "ZZ";
            assignment.if_impveld = ".pj_inform_nr";
            assignment.if_import = true;
            assignment.if_blok = 1;
            assignment.if_vanpos = 3;
            assignment.if_totpos = 9;
            insert(assignment);
            // A copy keeps package P, the block and the positions, so what made the first row an
            // import has to be undone: the target field is emptied and if_import cleared. Sequence
            // 2 puts it after ZZ, the order the editor test expects.
            Informex plate = assignment;
            plate.if_volgorde = 2;
            plate.if_informnr = "A1";
            plate.if_impveld = {};
            plate.if_expr = ".pj_nrpl";
            plate.if_export = true;
            plate.if_import = false;
            insert(plate);
        });
    }
    // The hook captured this fixture, so leaving it in the global would give the next test a
    // dangling pointer.
    ~ProjectFormTest() override { informexServices = {}; }

    QTemporaryDir work;
    QStringList listLines;
};

TEST_F(ProjectFormTest, AProjectSentToThePlatformShowsItsAssignmentAndTheResultPrintsTheLists)
{
    FormDriver form = open(forms::herstelproject.name(), {"000123"});
    QStringList changes;
    // Runs while pickFromMenu is still busy, so changes and listLines are filled by the time it
    // returns. The lists are requested before btSluiten closes the dialog.
    onDialog("informex_resultaat", [&](const FormDriver& result) {
        changes = GridDriver(result, "lstWijzigingen").texts(3);
        result.click("btLijsten").click("btSluiten");
    });
    form.press(keys::actions).pickFromMenu("Naar platform sturen");
    EXPECT_EQ(form.click("Platform").text("txtOpdrachtnummer"), "2000123");
    EXPECT_THAT(changes.join(' ').toStdString(), testing::HasSubstr("2000123"));
    EXPECT_THAT(listLines, testing::Contains("INF504 BERICHT 2000123 VERWERKT"));
}

TEST_F(ProjectFormTest, TheProjectsEditorKeepsToItsOwnDefinitionsAndOffersTheProjectsFields)
{
    transaction([&] {
        Informex dossiers;
        // if_pakket stays empty. The number A1 also exists under package P, so the package is what
        // tells the two rows apart.
        dossiers.if_volgorde = 1;
        dossiers.if_informnr = "A1";
        dossiers.if_expr = ".ds_vplaat";
        insert(dossiers);
    });
    FormDriver editor = open(forms::tmqinformexdefine_tolvenix.name());
    EXPECT_THAT(GridDriver(editor, "lstExportFields").texts(2), testing::ElementsAre("ZZ", "A1"));
    QStringList offered;
    // The choices are read while the detail dialog is open. Cancelling then leaves the definitions
    // as they were.
    onDialog("tmqinformexdetail_tolvenix", [&](const FormDriver& detail) {
        offered = detail.choices("cboExpressie");
        detail.click("btCancel");
    });
    editor.click("btToevoegen");
    EXPECT_THAT(offered, testing::Contains(".pj_inform_nr"));
    EXPECT_THAT(offered, testing::Not(testing::Contains(".ds_vplaat")));
    editor.click("btVerwijderen").click("btBewaren");

    QStringList stored;
    for (const Informex& row : Cursor(Informex::volgorde))
        stored << row.if_pakket + ':' + row.if_informnr;
    // Expects the same three rows as before the editor was opened. Order is left open because ZZ
    // and the A1 without a package both have sequence 1.
    EXPECT_THAT(stored, testing::UnorderedElementsAre(":A1", "P:ZZ", "P:A1"));
}

TEST_F(ProjectFormTest, FitsBesideTheStationsOnTheSmallestScreen)
{
    // 1366 pixels less two columns of station windows and the frame of a window beside them.
    constexpr int room = 1366 - 822 - 20;
    // The form's buttons are then on the main window's toolbar.
    tmqnavbar toolbar;
    // Shown before the form opens, so that the width is measured with the buttons on the toolbar
    // and not on the form.
    toolbar.show();
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        // The pages of a frame stand in one stack, which is as wide as the widest.
        const FormDriver form = open(forms::herstelproject.name(), {"000123"});
        // The room is 1366 - 822 - 20 = 524 pixels. The size hint is the width the layout asks
        // for, whatever the screen of the test machine, and the language code in the message tells
        // which pass failed.
        EXPECT_LE(form.form().window()->sizeHint().width(), room) << taal;
        // Closed here so that the next pass opens the form anew under its own language.
        closeAllForms();
    }
}

TEST_F(ProjectFormTest, Gallery)
{
    showGallery();
}

/// The project's letters: "Bevestiging" prints by itself when the platform's answer comes in, with the project's
/// customer and assignment, and names the reminder "Herinnering", due at once. "Confirmation" would print as well,
/// but it is French, and the customer is Dutch.
class ProjectLettersTest : public ProjectFormTest {
protected:
    ProjectLettersTest()
    {
        sysvar.word_save_event_docs = true;
        officeDesktop.openFile = [this](const QString& path) {
            opened << path;
            return true;
        };
        // Reads the file during the call, so the test does not depend on how long it exists. Four
        // bytes are enough, as a PDF starts with %PDF.
        officeDesktop.printPdf = [this](const QString& pdf, int) { printed << readFile(pdf).left(4); };
        transaction([&] {
            // Dereferenced without a check: the base constructor has already inserted this project
            // and customer 000001.
            auto project = find(F_pjpx::code, QString("000123"));
            project->pj_nam = "JANSSENS";
            update(*project);
            auto customer = find(Klpx::code, QString("000001"));
            customer->kl_t = "N";
            update(*customer);
            const QString form = "wrdProject";
            Autodocs letter;
            letter.ad_code = "PJBEVESTIGING";
            letter.ad_form = form;
            letter.ad_listnaam = "Project";
            letter.ad_file = "Bevestiging";
            letter.ad_event = "XOD";
            letter.ad_eventauto = true;
            letter.ad_log = true;
            // [KLANT] is filled from the data source below, which makes the logged text
            // "Bevestiging aan JANSSENS".
            letter.ad_oms = "Bevestiging aan [KLANT]";
            // Refers to the reminder by its ad_code, not by its file name.
            letter.ad_herinnerdoc = "PJHERINNERING";
            insert(letter);
            // The copied event is cleared so that the platform's answer does not bring up the
            // reminder itself. ad_herinnerdoc is cleared too, since the copy would otherwise name
            // itself as its own reminder.
            Autodocs reminder = letter;
            reminder.ad_code = "PJHERINNERING";
            reminder.ad_file = "Herinnering";
            reminder.ad_event = {};
            reminder.ad_eventauto = false;
            reminder.ad_herinnerdoc = {};
            reminder.ad_oms = "Herinnering";
            insert(reminder);
            // Copied from the letter and not from the reminder, so it keeps the event and
            // automatic printing. That leaves the language as the reason it is not offered.
            Autodocs french = letter;
            french.ad_code = "PJCONFIRMATION";
            french.ad_file = "Confirmation";
            french.ad_taal = "F";
            insert(french);
        });
        // Pairs a name used in the letters with the field that fills it, from the project as well
        // as from its customer. The same three names are given to placeLetters.
        defineDataSource("wrdProject", "Project", "_PROJECT1",
                         {{"PROJECT", ".pj_cod"}, {"KLANT", ".kl_nam"}, {"OPDRACHT", ".pj_inform_nr"}});
        // The folder is built from ad_form and, after a #, ad_listnaam. The file names are those
        // in ad_file.
        placeLetters(QDir(appl.progdir).filePath("Word/wrdProject/#Project"),
                     {"Bevestiging", "Herinnering", "Confirmation"}, {"PROJECT", "KLANT", "OPDRACHT"});
    }
    ~ProjectLettersTest() override { officeDesktop = OfficeDesktop(); }

    // Joins four fields of a log line with spaces, so that one substring can check neighbouring
    // fields together, such as "000123 000020 Bevestiging aan JANSSENS".
    QStringList logLines() const
    {
        QStringList lines;
        for (const Projlog& line : Cursor(Projlog::code))
            lines << line.dl_dossier + ' ' + line.dl_det + ' ' + line.dl_oms + ' ' + line.dl_file;
        return lines;
    }

    // The project's own folder is named A plus its code, apart from #Project, which holds the
    // letters to be filled in.
    QStringList kept() const { return filesIn(QDir(appl.progdir).filePath("Word/wrdProject/A000123"), "*.doc"); }

    QStringList opened;
    QList<QByteArray> printed;
};

// The stages build on each other: the log grows from one line to two and the printed list from one
// PDF to two, so their order matters.
TEST_F(ProjectLettersTest, TheAnswerPrintsTheProjectsLetterWithItsListAndTheLetterAndItsReminderAreLogged)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    FormDriver form = open(forms::herstelproject.name(), {"000123"});
    QStringList offered;
    onDialog("tmqautoeventselect", [&](const FormDriver& choice) {
        // Puts two columns one after the other, so one offered letter gives two entries. Had the
        // French letter been offered too, there would be four.
        offered = GridDriver(choice, "lstEvents").texts(4) + GridDriver(choice, "lstEvents").texts(2);
        choice.click("btOk");
    });
    onDialog("informex_resultaat", [](const FormDriver& result) { result.click("btSluiten"); });
    form.press(keys::actions).pickFromMenu("Naar platform sturen");
    EXPECT_THAT(offered, testing::ElementsAre("Bevestiging", "Informex : Opdracht (nieuw/update/wrakken...)"));
    EXPECT_EQ(form.click("Platform").text("txtOpdrachtnummer"), "2000123");
    EXPECT_THAT(printed, testing::ElementsAre("%PDF"));
    EXPECT_THAT(listLines, testing::Contains("INF504 BERICHT 2000123 VERWERKT"));

    // The letter printed for the event was kept, and reads back with the project's values.
    ASSERT_THAT(kept(), testing::SizeIs(1));
    const std::string letter = textOfDocument(kept()[0]).toStdString();
    EXPECT_THAT(letter, testing::HasSubstr("PROJECT: 000123"));
    EXPECT_THAT(letter, testing::HasSubstr("KLANT: JANSSENS"));
    EXPECT_THAT(letter, testing::HasSubstr("OPDRACHT: 2000123"));
    ASSERT_THAT(logLines(), testing::SizeIs(1));
    EXPECT_THAT(logLines()[0].toStdString(), testing::HasSubstr("000123 000020 Bevestiging aan JANSSENS"));
    // A project's letters are logged in Projlog, and the dossiers' log stays empty.
    EXPECT_TRUE(Cursor<Doslog>().all().empty());

    // "Word Automatisatie", "Dossierbrief": a dated copy opens, and a log line is written.
    onDialog("wrdprojectauto", [](const FormDriver& letters) { letters.click("btDossierbrief").click("btAfsluiten"); });
    form.press(keys::actions).pickFromMenu("Word Automatisatie");
    ASSERT_THAT(opened, testing::SizeIs(1));
    EXPECT_THAT(QFileInfo(opened[0]).fileName().toStdString(), testing::StartsWith("Bevestiging_"));
    EXPECT_THAT(textOfDocument(opened[0]).toStdString(), testing::HasSubstr("KLANT: JANSSENS"));
    ASSERT_THAT(logLines(), testing::SizeIs(2));
    EXPECT_THAT(logLines()[1].toStdString(),
                testing::HasSubstr("000040 Bevestiging aan JANSSENS wrdProject/A000123/Bevestiging_"));

    // Both letters ask for their reminder today: the first one offered is printed, and is not offered again.
    QStringList reminders;
    // Lists four columns one after the other: two reminders give eight entries, paired by column,
    // and one gives four.
    const auto runReminders = [&] {
        onDialog("tmqherinneringen", [&](const FormDriver& choice) {
            const GridDriver list(choice, "lstHerinneringen");
            reminders = list.texts(3) + list.texts(4) + list.texts(5) + list.texts(6);
            choice.click("chkAfdrukken").click("btOk");
        });
        const auto letters = createForm(forms::wrdprojectauto);
        EXPECT_FALSE(runModal(*letters, {"", Value(), true}));
    };
    runReminders();
    EXPECT_THAT(reminders, testing::ElementsAre("000123", "000123", "Herinnering", "Herinnering", "JANSSENS",
                                                "JANSSENS", "1-ABC-123", "1-ABC-123"));
    EXPECT_THAT(printed, testing::ElementsAre("%PDF", "%PDF"));
    // Held in a local because the iterator found below points into it; searching the temporary
    // list that kept() returns would leave it dangling.
    const QStringList copies = kept();
    const auto reminder = std::ranges::find_if(
        copies, [](const QString& path) { return QFileInfo(path).fileName().startsWith("Herinnering_"); });
    ASSERT_NE(reminder, copies.end());
    EXPECT_THAT(textOfDocument(*reminder).toStdString(), testing::HasSubstr("KLANT: JANSSENS"));
    // Emptied so that a second run in which the dialog does not appear fails, and does not pass on
    // old values.
    reminders.clear();
    runReminders();
    EXPECT_THAT(reminders, testing::ElementsAre("000123", "Herinnering", "JANSSENS", "1-ABC-123"));
}

TEST_F(ProjectFormTest, ACodeThatNamesAFolderHoldsNoWayOutOfIt)
{
    // A dossier's and a project's code each name a folder of their letters.
    registerDossierForm();
    const QString refusal = R"(Deze code wordt de naam van een map en mag geen schuine streep of ".." bevatten)";
    for (const QString& name : {forms::herstelproject.name(), forms::schadedossier.name()}) {
        const FormDriver form = open(name);
        // Covers a path that climbs out from within, the bare parent folder, and a backslash,
        // which separates folders on Windows.
        for (const char* typed : {"A/../X", "..", "A\\B"}) {
            // Cleared for each attempt, so the check sees exactly one refusal for the code just
            // typed.
            user.messages.clear();
            form.press(keys::create).type(QString(typed) + "\n");
            EXPECT_THAT(user.messages, testing::ElementsAre(refusal)) << name.toStdString() << ' ' << typed;
            // Set before undo is pressed, so that a question raised by it finds its answer ready.
            user.answers = {Answer::Yes};
            form.press(keys::undo);
        }
    }
    // The one project is the fixture's 000123, so none of the six refused attempts stored a row.
    EXPECT_EQ(Cursor<F_pjpx>().count(), 1);
    EXPECT_EQ(Cursor<Dossiers>().count(), 0);
}

} // namespace
} // namespace quendral
