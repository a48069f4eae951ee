/*
 * Drives the letters of a claims dossier from end to end: printing on platform events, opening,
 * reminders, and the upkeep of letter definitions and merge fields. The fixture fills the
 * database, places real letter documents and a simulated transfer program, and replaces the
 * desktop and list printing hooks so that opened paths, printed PDFs and list lines land in its
 * members. Tests then work through the forms and compare those members with the database and the
 * files on disk. Tests that merge or convert documents skip themselves when LibreOffice is absent.
 * A dialog's script is registered before the click that opens the dialog.
 */
#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "office/documents/mail_merge.h"
#include "office/documents/word_processor.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/io/formats/zip_archive.h"
#include "schema/afspraken.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "schema/informex.h"
#include "support/base/file_modes.h"
#include "support/claims/letter_documents.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/form/form_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace quendral {
namespace {

/// The stand-in under the transfer program's name, through a script of its own: a running program cannot be opened
/// for writing, so a link to the one that other tests run at the same time would look busy.
void installProgram(const QString& path)
{
    // The single quotes keep a directory with blanks in one piece, and "$@" hands every argument
    // on unchanged.
    replaceFile(path, "#!/bin/sh\nexec '" + QCoreApplication::applicationDirPath().toUtf8() +
                          "/quendral-claims-sim' transfer \"$@\"\n");
    // The owner's execute bit is added to whatever permissions the new file has, as a script
    // cannot be started without it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Dossier 000123 with its letters: "Bevestiging" prints by itself on the platform's order event and names a
/// reminder, which is the letter "Herinnering".
class DossierLettersTest : public FormTest {
protected:
    // Registration comes first, because the hook saved and replaced further down is read after it.
    // The settings, the rows and the files in the exchange folder are all in place before a test
    // opens its form.
    DossierLettersTest()
    {
        registerDossierForm();
        registerDossierLetters();
        registerWaitingDossiers();
        sysvar.schadeplatform = true;
        sysvar.infbemiddelaar = "123456789";
        sysvar.infpaswoord = "GEHEI";
        sysvar.infgoedknr = "A12";
        sysvar.infstationnr = "ST01";
        sysvar.infbestand = exchange.filePath("informex.snd");
        sysvar.informex_importbestand = exchange.filePath("informex.imp");
        sysvar.word_save_event_docs = true;
        // Records the path and reports success, so no real program starts.
        officeDesktop.openFile = [this](const QString& path) {
            opened << path;
            return true;
        };
        // The first four bytes are enough to tell a PDF, so each print adds one "%PDF" and the
        // tests count prints by the length of the list.
        officeDesktop.printPdf = [this](const QString& pdf, int) { printed << readFile(pdf).left(4); };
        // Kept before the hook is replaced, so that a test can put the program's own list print
        // back.
        listPrint = informexServices.printLists;
        informexServices.printLists = [this](const std::vector<MelkorpLine>& lines, const Value&) {
            for (const MelkorpLine& line : lines)
                listLines << line.cur_lijn;
        };

        transaction([&] {
            const auto define = [](int order, const QString& code, const QString& expression, bool exported, int block,
                                   int from, int to) {
                Informex row;
                row.if_volgorde = order;
                row.if_oms = code;
                row.if_informnr = code;
                row.if_expr = expression;
                row.if_export = exported;
                row.if_blok = block;
                row.if_vanpos = from;
                row.if_totpos = to;
                // True for the three rows below, whose blocks are 1 to 3.
                row.if_import = block > 0;
                insert(row);
            };
            // The only row not exported. Its expression is the order number, which the answer of
            // the platform fills in and the letters print as OPDRACHT.
            define(1, "ZZ", ".ds_uinformopdrnr", false, 1, 3, 9);
            define(2, "E4", ".ds_idosnrdesinf", true, 2, 3, 22);
            define(3, "A1", ".ds_vplaat", true, 3, 3, 22);

            Dossiers ds;
            ds.ds_code = "000123";
            ds.ds_lnaam = "VERZEKERING NOORD";
            ds.ds_bschlnaam = "JANSSENS";
            ds.ds_vplaat = "1-ABC-123";
            insert(ds);
            // The second half of the dossier, tied to the first by the same ds_code.
            Dossiers2 ds2;
            ds2.ds_code = "000123";
            ds2.ds_utaal = "N";
            ds2.ds_ibstexp = "E";
            ds2.ds_idosnrdesinf = "E/6000123/EXP";
            insert(ds2);

            const QString form = "wrdDossier";
            Autodocs letter;
            letter.ad_code = "BEVESTIGING";
            letter.ad_form = form;
            letter.ad_listnaam = "Dossier";
            letter.ad_file = "Bevestiging";
            // The event together with ad_eventauto makes this letter come up when the platform
            // reports an order.
            letter.ad_event = "XOD";
            letter.ad_eventauto = true;
            letter.ad_log = true;
            letter.ad_oms = "Bevestiging aan [LASTGEVER]";
            letter.ad_herinnerdoc = "HERINNERING";
            letter.ad_herinnertermijn = 14;
            insert(letter);
            // Starts as a full copy, so the event, its automatic flag and the follow-up reminder
            // must be cleared. Otherwise the reminder would also answer the order event and would
            // name itself as its own reminder.
            Autodocs reminder = letter;
            reminder.ad_code = "HERINNERING";
            reminder.ad_file = "Herinnering";
            reminder.ad_event = {};
            reminder.ad_eventauto = false;
            reminder.ad_herinnerdoc = {};
            reminder.ad_oms = "Herinnering";
            insert(reminder);
        });
        // The three names are the merge fields that the placed letters contain; each expression
        // says which dossier column fills it.
        defineDataSource("wrdDossier", "Dossier", "_SOURCE1",
                         {{"DOSSIER", ".ds_code"}, {"LASTGEVER", ".ds_lnaam"}, {"OPDRACHT", ".ds_uinformopdrnr"}});
        // The folder is built from the letter's ad_form and ad_listnaam, and the names are the
        // ad_file values of the two definitions. A change to one has to be made in the other.
        placeLetters(QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier"), {"Bevestiging", "Herinnering"},
                     {"DOSSIER", "LASTGEVER", "OPDRACHT"});

        // The program, its job file and its settings share one folder with the send and import
        // files named in sysvar.
        installProgram(exchange.filePath("WinfTRF.exe"));
        replaceFile(exchange.filePath("JCL"), "JOB INFORMEX\r\n");
        replaceFile(exchange.filePath("winform.ini"), "[LOT]\r\nNUMBER=41\r\n");
    }

    /// Opens the letters for a run, which closes before it shows.
    static void runLetters(const FormArguments& arguments)
    {
        // runModal answers false here because the form does its work and closes without being
        // shown, so a form that did open would fail the expectation.
        const auto letters = createForm(forms::wrddossierauto);
        EXPECT_FALSE(runModal(*letters, arguments));
    }
    ~DossierLettersTest() override
    {
        // The replaced hooks capture this fixture. They are dropped here, before its members go,
        // so that no later call reaches a destroyed object.
        officeDesktop = OfficeDesktop();
        informexServices = {};
    }

    QStringList logLines() const
    {
        // Each line reads as number, description and file, in the order of the Doslog::code key,
        // so the tests can index the lines by age of entry.
        QStringList lines;
        for (const Doslog& line : Cursor(Doslog::code))
            lines << line.dl_det + ' ' + line.dl_oms + ' ' + line.dl_file;
        return lines;
    }

    /// The program's own print of the returned lists, in the place of which the fixture records their lines.
    decltype(informexServices.printLists) listPrint;
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir exchange;
    QStringList opened, listLines;
    QList<QByteArray> printed;
};

TEST_F(DossierLettersTest, Gallery)
{
    showGallery();
}

TEST_F(DossierLettersTest, TheAnswerOfThePlatformPrintsItsLetterAndListsAndADossierLetterIsLogged)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    FormDriver form = open(forms::schadedossier.name(), {"000123"});
    // Accepts the letter that the event proposes. The script must stand ready before the menu
    // choice, which already leads to the dialog.
    onDialog("tmqautoeventselect", [](const FormDriver& choice) { choice.click("btOk"); });
    form.press(keys::actions).pickFromMenu("Naar platform sturen");
    // The order number was empty in the seeded dossier, so it can only have come from the answer
    // of the platform.
    EXPECT_EQ(form.click("Platform").text("txtOpdrachtnummer"), "2000123");
    EXPECT_THAT(printed, ElementsAre("%PDF"));
    EXPECT_THAT(listLines, testing::Contains("INF504 BERICHT 2000123 VERWERKT"));

    // The letter printed for the event was kept, and reads back with the dossier's values.
    const QStringList kept = filesIn(QDir(appl.progdir).filePath("Word/wrdDossier/A000123"), "*.doc");
    // One document only: the reminder has no event and is not produced here.
    ASSERT_THAT(kept, SizeIs(1));
    const std::string letter = textOfDocument(kept[0]).toStdString();
    EXPECT_THAT(letter, HasSubstr("DOSSIER: 000123"));
    EXPECT_THAT(letter, HasSubstr("LASTGEVER: VERZEKERING NOORD"));
    EXPECT_THAT(letter, HasSubstr("OPDRACHT: 2000123"));
    ASSERT_THAT(logLines(), SizeIs(1));
    // The stored description still has [LASTGEVER] in it; the log holds the name that was filled
    // in.
    EXPECT_THAT(logLines()[0].toStdString(), HasSubstr("000020 Bevestiging aan VERZEKERING NOORD"));

    // "Word Automatisatie", "Dossierbrief": a dated copy opens, and a log line is written.
    onDialog("wrddossierauto", [](const FormDriver& letters) { letters.click("btDossierbrief").click("btAfsluiten"); });
    form.press(keys::actions).pickFromMenu("Word Automatisatie");
    // The event's letter was printed and not opened, so this is the first path recorded.
    ASSERT_THAT(opened, SizeIs(1));
    EXPECT_THAT(QFileInfo(opened[0]).fileName().toStdString(), testing::StartsWith("Bevestiging_"));
    EXPECT_THAT(textOfDocument(opened[0]).toStdString(), HasSubstr("LASTGEVER: VERZEKERING NOORD"));
    ASSERT_THAT(logLines(), SizeIs(2));
    // Log numbers go up by 20, so the second line is 000040. This one also names the file of the
    // dated copy.
    EXPECT_THAT(logLines()[1].toStdString(), HasSubstr("000040 Bevestiging aan VERZEKERING NOORD wrdDossier/A000123/"));

    // "Wijzig brief" opens the letter itself, its fields bound to the dossier's record that lies beside it, for the
    // user to edit or merge. That makes no letter of the dossier, so nothing is logged.
    onDialog("wrddossierauto",
             [](const FormDriver& letters) { letters.press(Qt::Key_F9).click("btWijzigBrief").click("btAfsluiten"); });
    form.press(keys::actions).pickFromMenu("Word Automatisatie");
    ASSERT_THAT(opened, SizeIs(2));
    EXPECT_EQ(QFileInfo(opened[1]).fileName(), "Bevestiging.odt");
    // An .odt document is a zip archive with its text in content.xml, where a merge field shows
    // the column it is bound to.
    QByteArray content;
    for (const ArchiveFile& file : readZip(readFile(opened[1])))
        if (file.path == "content.xml")
            content = file.content;
    EXPECT_THAT(content.toStdString(), HasSubstr(R"(text:column-name="LASTGEVER")"));
    // The record has to be beside the letter, hence the search in the folder of the opened file
    // and not in a fixed one.
    const QStringList records = filesIn(QFileInfo(opened[1]).absolutePath(), "*.dbf");
    ASSERT_THAT(records, SizeIs(1));
    EXPECT_THAT(readFile(records[0]).toStdString(), HasSubstr("VERZEKERING NOORD"));
    // Still the two lines from before.
    EXPECT_THAT(logLines(), SizeIs(2));
}

TEST_F(DossierLettersTest, TheListsThatThePlatformReturnsArePrintedAtOnce)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    const ScriptedPrinting desk;
    // Undoes the fixture's recording hook, so the lines pass through the real list print and end
    // up at the scripted printer.
    informexServices.printLists = listPrint;
    const FormDriver form = open(forms::schadedossier.name(), {"000123"});
    onDialog("tmqautoeventselect", [](const FormDriver& choice) { choice.click("btOk"); });
    // "Afdruk lijsten informex" does not wait for anybody: as a modal form without a script, it would fail the test.
    form.press(keys::actions).pickFromMenu("Naar platform sturen");
    EXPECT_EQ(form.click("Platform").text("txtOpdrachtnummer"), "2000123");
    EXPECT_THAT(desk.lastLines().join('\n').toStdString(), HasSubstr("INF504 BERICHT 2000123 VERWERKT"));
    // The list form may do the printing but must not be left open behind it.
    EXPECT_FALSE(findOpenForm(forms::prtlstmelkorp));
}

/// No lists came with the events.
class NoLists final : public PlatformLists {
public:
    // A count of 0 leaves no list to ask for, so the other members can stay empty.
    int listCount() const override { return 0; }
    QString listDossier(int) const override { return {}; }
    void addListToPrint(int) override {}
    void removeList(int) override {}
    void printCollectedLists() override {}
};

TEST_F(DossierLettersTest, AnAppointmentsEventMergesItsOwnAppointmentAndNotTheLatest)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    // Declared outside the transaction because the event further down carries this very record.
    Afspraken first;
    transaction([&] {
        first.as_dossier = "000123";
        first.as_det = "000020";
        first.as_tekst = "EXPERTISE";
        insert(first);
        // A copy with a higher number and another text, so a merge that picked the latest
        // appointment would print HERSTELLING.
        Afspraken later = first;
        later.as_det = "000040";
        later.as_tekst = "HERSTELLING";
        insert(later);
        // A merge field needs two rows: this one defines its name and expression for the form, and
        // the Expdfd row below selects it for the data source _SOURCE1.
        Expvld field;
        field.vl_form = "wrdDossier";
        field.vl_naam = "AFSPRAAK";
        field.vl_expr = ".as_tekst";
        insert(field);
        Expdfd selected;
        selected.edd_code = "_SOURCE1";
        selected.edd_veld = "AFSPRAAK";
        insert(selected);
        // Bound to the appointment event NAS, so the seeded letter for XOD stays out of this test.
        Autodocs letter;
        letter.ad_code = "AFSPRAAK";
        letter.ad_form = "wrdDossier";
        letter.ad_listnaam = "Dossier";
        letter.ad_file = "Afspraak";
        letter.ad_event = "NAS";
        letter.ad_eventauto = true;
        insert(letter);
    });
    placeLetters(QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier"), {"Afspraak"}, {"DOSSIER", "AFSPRAAK"});
    // The event brings its own record along, from which .as_tekst is to be read.
    LetterEvents events{.events = {{.event = "NAS", .dossier = "000123", .record = Row(first)}}};
    NoLists lists;
    onDialog("tmqautoeventselect", [](const FormDriver& choice) { choice.click("btOk"); });
    // Calls the letter service directly, without the dossier form or the transfer program.
    informexServices.letters(events, lists);
    EXPECT_THAT(printed, ElementsAre("%PDF"));
    const QStringList kept = filesIn(QDir(appl.progdir).filePath("Word/wrdDossier/A000123"), "*.doc");
    ASSERT_THAT(kept, SizeIs(1));
    const std::string letter = textOfDocument(kept[0]).toStdString();
    EXPECT_THAT(letter, HasSubstr("DOSSIER: 000123"));
    EXPECT_THAT(letter, HasSubstr("AFSPRAAK: EXPERTISE"));
}

TEST_F(DossierLettersTest, ADueReminderIsPrintedOnceAndAFailedOneStaysDue)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    // Adds a log line to the dossier that asks for the letter HERINNERING on the given day.
    const auto logWithReminder = [](const QString& det, Date due) {
        Doslog line;
        line.dl_dossier = "000123";
        line.dl_type = "A";
        line.dl_det = det;
        line.dl_herinnerdoc = "HERINNERING";
        line.dl_herinnerdat = due;
        insert(line);
    };
    transaction([&] {
        // Two dates in the past and one tomorrow: the first run prints one PDF, and tomorrow's
        // line has to keep its date.
        logWithReminder("000020", today() - 100);
        logWithReminder("000040", today() - 101);
        logWithReminder("000060", today() + 1);
    });
    onDialog("tmqherinneringen", [](const FormDriver& choice) { choice.click("chkAfdrukken").click("btOk"); });
    // The dossier is left empty, so the run is not tied to one dossier; the third argument asks
    // for the reminders.
    runLetters({"", Value(), true});
    EXPECT_THAT(printed, ElementsAre("%PDF"));
    const auto first = find(Doslog::code, QString("000123"), QString("A"), QString("000020"));
    ASSERT_TRUE(first);
    // An emptied date is what marks a reminder as dealt with, and it keeps the next run from
    // offering it again.
    EXPECT_TRUE(first->dl_herinnerdat.isEmpty());
    EXPECT_FALSE(find(Doslog::code, QString("000123"), QString("A"), QString("000060"))->dl_herinnerdat.isEmpty());

    // Nothing is due any more: the run offers nothing, and says so.
    printed.clear();
    runLetters({"", Value(), true});
    EXPECT_THAT(printed, IsEmpty());
    // The message is the last one given, and runLetters has already checked that the form closed
    // by itself.
    EXPECT_EQ(user.messages.last(), "Er zijn geen herinneringsbrieven te versturen.");
}

TEST_F(DossierLettersTest, ADocumentCodeWithACommandRunsItAndCloses)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    // The fourth argument picks the letter by its code and the fifth is the command. With DP the
    // letter is printed and nothing is opened.
    runLetters({"000123", Value(), Value(), "BEVESTIGING", "DP"});
    EXPECT_THAT(printed, ElementsAre("%PDF"));
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(DossierLettersTest, ADefinitionIsMadeWithItsDocumentAndARenameMovesTheFile)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString folder = QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier");
    FormDriver letters = open(forms::wrddossierauto.name(), {"000123"});
    letters.press(Qt::Key_F9);

    // The scripts are nested in the order in which the dialogs open: the field list appears while
    // the details are still on screen.
    onDialog("tmqaskfile", [this](const FormDriver& details) {
        details.snapshot("tmqaskfile");
        details.enter("txtCode", "nieuw").enter("txtBestandsnaam", "Nieuw").enter("edtOmschrijving", "Brief aan ");
        // "Veld" puts the chosen merge field where the caret stands.
        onDialog("expdefvld", [](const FormDriver& fields) {
            EXPECT_EQ(fields.title(), "Selectie invoegveld");
            const GridDriver list(fields, "grdVelden");
            // The row is looked up by the field's name in column 1, so the test does not depend on
            // the order of the list.
            list.click(int(list.texts(1).indexOf("LASTGEVER")));
            fields.click("btInvoegen");
        });
        details.click("btVeld");
        // The caret stood at the end of the typed text, so the field lands after "Brief aan " with
        // its brackets added.
        EXPECT_EQ(details.text("edtOmschrijving"), "Brief aan [LASTGEVER]");
        EXPECT_EQ(details.focus(), "edtOmschrijving");
        details.click("btOk");
    });
    letters.click("btNieuweBrief");
    // The code was typed as "nieuw" and is stored in capitals.
    const auto made = find(Autodocs::code, QString("NIEUW"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ad_listnaam, "Dossier");
    EXPECT_EQ(made->ad_oms, "Brief aan [LASTGEVER]");
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Nieuw.doc")));
    EXPECT_EQ(GridDriver(letters, "lstDocumenten").current(), "Nieuw");

    onDialog("tmqaskfile", [](const FormDriver& details) {
        // An existing code is fixed in this dialog; changing it has a button of its own,
        // btWijzigCode.
        EXPECT_FALSE(details.isEditable("txtCode"));
        // A letter cannot follow itself; with that mended the definition is taken.
        details.enter("txtBestandsnaam", "Welkom").enter("txtVolgdoc1", "NIEUW").click("btOk");
        // The first click on btOk is refused and leaves the dialog open, so the emptied follow-up
        // can be confirmed in the same visit.
        details.enter("txtVolgdoc1", "").click("btOk");
    });
    GridDriver(letters, "lstDocumenten")
        .doubleClick(int(GridDriver(letters, "lstDocumenten").texts().indexOf("Nieuw")));
    EXPECT_THAT(user.messages, testing::Contains("Vervolgdocument mag niet hetzelfde zijn als het hoofddocument"));
    // The definition keeps the name as typed, while the file on disk is called welkom.doc in small
    // letters. The old file must be gone, as a rename moves it and leaves no copy.
    EXPECT_EQ(find(Autodocs::code, QString("NIEUW"))->ad_file, "Welkom");
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Nieuw.doc")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("welkom.doc")));
    EXPECT_THAT(GridDriver(letters, "lstDocumenten").texts(), testing::Contains("Welkom"));
}

TEST_F(DossierLettersTest, LettersAreImportedCopiedAndRenamedAlongWithTheirReferences)
{
    const QString folder = QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier");
    QTemporaryDir elsewhere;
    // A real document under a new name, so the import has something valid to take in from outside
    // the letters folder.
    QFile::copy(QDir(folder).filePath("Bevestiging.doc"), elsewhere.filePath("Offerte.doc"));
    // Open to all, as a document from elsewhere may be: the copies that the letters make are not.
    const auto openToAll =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Both sources are opened up, one for the import and one for the copy, so the check on
    // permissions further down means something for each.
    for (const QString& source : {elsewhere.filePath("Offerte.doc"), QDir(folder).filePath("Bevestiging.doc")})
        ASSERT_TRUE(QFile::setPermissions(source, openToAll));
    transaction([&] {
        // A log line that refers to the reminder, to show that the change of code also reaches
        // references outside the definitions.
        Doslog line;
        line.dl_dossier = "000123";
        line.dl_type = "A";
        line.dl_det = "000020";
        line.dl_herinnerdoc = "HERINNERING";
        insert(line);
    });
    FormDriver letters = open(forms::wrddossierauto.name(), {"000123"});
    letters.press(Qt::Key_F9);
    const auto select = [&](const QString& document) {
        const GridDriver list(letters, "lstDocumenten");
        const int row = int(list.texts().indexOf(document));
        // In a lambda a failed ASSERT leaves only the lambda, so the test itself would go on with
        // the old selection.
        ASSERT_GE(row, 0) << document.toStdString();
        list.click(row);
    };

    user.files = {elsewhere.filePath("Offerte.doc")};
    // 21 characters, one more than the code may have. The chosen file is set once for both
    // attempts, while the code is given anew for each.
    user.inputs = {QString(21, u'X')};
    letters.click("btImporteerBrief");
    EXPECT_EQ(user.messages.last(), "Documentcode mag maximum 20 karakters zijn");
    user.inputs = {"offerte"};
    letters.click("btImporteerBrief");
    EXPECT_EQ(user.fileTitle, "Word document");
    EXPECT_EQ(user.fileAccept, "Importeren");
    ASSERT_TRUE(find(Autodocs::code, QString("OFFERTE")));
    // The file name is taken from the imported document and the code from the input, in capitals.
    EXPECT_EQ(find(Autodocs::code, QString("OFFERTE"))->ad_file, "Offerte");
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Offerte.doc")));
    EXPECT_THAT(GridDriver(letters, "lstDocumenten").texts(), testing::Contains("Offerte"));

    select("Bevestiging");
    user.inputs = {"kopie"};
    // The dialog proposes the old name with Kopie added, and the test accepts it unchanged.
    onDialog("word_filename", [](const FormDriver& name) {
        EXPECT_EQ(name.text("txtBestandsnaam"), "Bevestiging Kopie");
        name.click("btOk");
    });
    letters.click("btKopieerBrief");
    const auto copy = find(Autodocs::code, QString("KOPIE"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ad_file, "Bevestiging Kopie");
    // The copy takes over the event of its original along with the other settings.
    EXPECT_EQ(copy->ad_event, "XOD");
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Bevestiging Kopie.doc")));
    // An empty list means that neither new file took over the wide permissions of its source.
    for (const char* made : {"Offerte.doc", "Bevestiging Kopie.doc"})
        EXPECT_EQ(openToOthers(QDir(folder).filePath(made)), QStringList()) << made;

    // A code changes only for one who is alone in the dossier, and its references change with it.
    select("Herinnering");
    user.inputs = {"RAPPEL"};
    letters.click("btWijzigCode");
    EXPECT_EQ(user.messages.last(), "Deze bewerking kan enkel worden uitgevoerd in exclusieve modus");
    // Set around the second click only and reset at once, because appl is shared with the rest of
    // the program.
    appl.login_exclusive = true;
    letters.click("btWijzigCode");
    appl.login_exclusive = false;
    EXPECT_FALSE(find(Autodocs::code, QString("HERINNERING")));
    EXPECT_TRUE(find(Autodocs::code, QString("RAPPEL")));
    // KOPIE was copied from BEVESTIGING together with its reminder, so both definitions and the
    // log line have to follow the new code.
    EXPECT_EQ(find(Autodocs::code, QString("BEVESTIGING"))->ad_herinnerdoc, "RAPPEL");
    EXPECT_EQ(find(Autodocs::code, QString("KOPIE"))->ad_herinnerdoc, "RAPPEL");
    EXPECT_EQ(find(Doslog::code, QString("000123"), QString("A"), QString("000020"))->dl_herinnerdoc, "RAPPEL");

    // A data source's name becomes a folder: no path in it.
    user.inputs = {"Offertes/Oud"};
    letters.click("btNieuweBron");
    // The slash makes the name unusable as a single folder, so no data source is stored.
    EXPECT_FALSE(exists(Expdfh::code, QString("wrdDossier"), QString("Offertes/Oud")));
    user.inputs = {"Offertes"};
    onDialog("expdefvld", [](const FormDriver& fields) {
        EXPECT_EQ(fields.title(), "Definitie exportvelden (Offertes)");
        fields.click("btBewaren");
    });
    letters.click("btNieuweBron");
    EXPECT_TRUE(exists(Expdfh::code, QString("wrdDossier"), QString("Offertes")));
    // The folder carries the name of the source behind a "#", like #Dossier for the letters of the
    // fixture.
    EXPECT_TRUE(QFileInfo(QDir(appl.progdir).filePath("Word/wrdDossier/#Offertes")).isDir());
}

TEST_F(DossierLettersTest, TheMergeFieldsAreDefinedFromTheLetterFormAndADataSourceChoosesItsOwn)
{
    FormDriver letters = open(forms::wrddossierauto.name(), {"000123"});
    // The button for the field definitions stays hidden until F9 is pressed.
    EXPECT_FALSE(letters.isVisible("btWijzigData"));
    letters.press(Qt::Key_F9);
    // Captions show as written: an ampersand is a character, not an access key.
    EXPECT_EQ(letters.control("chkAlleTalen").widget()->property("text").toString().replace("&&", "&"),
              "Alle documenten ook tonen : Nederlands, Frans & basisdocument");
    onDialog("expdefvld", [this](const FormDriver& fields) {
        EXPECT_EQ(fields.title(), "Definitie exportvelden ( * DEFINITIE * )");
        // A new field takes the group chosen, and may name the dossier's columns.
        fields.choose("lstGroep", "Voertuig");
        // Registered before btToevoegen is clicked, as that click opens the dialog for a new
        // field.
        onDialog("expdefdet", [](const FormDriver& field) {
            const QStringList columns = field.choices("cboExpressie");
            ASSERT_FALSE(columns.isEmpty());
            // The offered columns come from more than one table: ds_utaal is set on Dossiers2 and
            // as_dossier on Afspraken.
            EXPECT_EQ(columns.front(), ".ds_code");
            EXPECT_TRUE(columns.contains(".ds_utaal"));
            EXPECT_TRUE(columns.contains(".as_dossier"));
            field.enter("txtVeldnaam", "MERK").choose("cboExpressie", ".ds_vmerk").click("btOk");
        });
        fields.click("btToevoegen");
        fields.click("btBewaren");
    });
    letters.click("btWijzigData");
    const auto added = find(Expvld::code, QString("wrdDossier"), QString("MERK"));
    ASSERT_TRUE(added);
    // The group is chosen by its caption Voertuig but stored as the code VT.
    EXPECT_EQ(added->vl_groep, "VT");
    EXPECT_EQ(added->vl_expr, ".ds_vmerk");
    // Saving the list keeps the fields that were there before.
    EXPECT_TRUE(exists(Expvld::code, QString("wrdDossier"), QString("LASTGEVER")));

    // The same dialog, now opened for one data source, as its title shows. Here a click on a field
    // selects it for that source.
    onDialog("expdefvld", [](const FormDriver& fields) {
        EXPECT_EQ(fields.title(), "Definitie exportvelden (Dossier)");
        fields.choose("lstGroep", "Voertuig");
        // MERK was put in this group a moment ago, so choosing the group brings it to row 0.
        GridDriver(fields, "grdVelden").click(0);
        fields.click("btBewaren");
    });
    GridDriver(letters, "lstGegevens").doubleClick(0);
    // The selection is stored under the source's code _SOURCE1, not under its caption Dossier.
    EXPECT_TRUE(exists(Expdfd::veld, QString("_SOURCE1"), QString("MERK")));
}

} // namespace
} // namespace quendral
