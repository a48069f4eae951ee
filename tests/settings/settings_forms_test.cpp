/*
 * Operates the settings forms through FormDriver and checks what is shown, what is refused and
 * what is stored. Fields change the globals (sysvar, ms_ names, tSlave) while the form is open, so
 * tests of storing call restart to read them back. Replies to questions are scripted beforehand in
 * user.answers and the texts are collected in user.messages. The last fixture adds a running
 * communication centre on simulated ports, where Detect has to borrow the port of a working lane
 * and give it back.
 */
#include "devices/centre/comm_centre.h"
#include "devices/hubs/gse.h"
#include "lib/access/register.h"
#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/io/ports/port_map.h"
#include "schema/f_sysvar.h"
#include "schema/nrpx.h"
#include "settings/form_names.h"
#include "settings/register_settings.h"
#include "sim/devices/modbus_indicator.h"
#include "stations/form_names.h"
#include "support/devices/test_devices.h"
#include "support/lib/test_edition.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/small_screen.h"
#include "ui/key/key_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace quendral {
namespace {

struct SettingsFormsTest : FormTest {
    SettingsFormsTest() : FormTest(ShippedRows::Starter) { registerSettings(); }

    static void restart()
    {
        // Wipes the values in memory first; otherwise a setting that was not stored would still
        // seem to be there after loading.
        sysvar.reset();
        sysvar.load();
        LeesSysteem();
    }
};

struct SettingsGallery : FormTest {
    // Does not register the settings forms, because ShowsEveryPage must first take a list of the
    // forms that are there without them.
    SettingsGallery() : FormTest(ShippedRows::Demo) {}

    /// Opens the form with a button beside each key for its data form, as the modules of the program give them.
    FormDriver openWithDataForms(const FormRef& name)
    {
        FormDriver form = open(name.name());
        bool added = false;
        for (const Control* control : form.form().controls()) {
            const auto* key = dynamic_cast<const tmqkeyinput*>(control);
            // Skips keys without a data form and those already registered, so two keys that share
            // one register it once.
            if (!key || key->lookup().dataform.isEmpty() || isFormRegistered(key->lookup().dataform))
                continue;
            registerForm(key->lookup().dataform, [] { return adHoc([](tmqform&) { return Layout(); }); });
            added = true;
        }
        if (!added)
            return form;
        // The forms are closed and opened again because the keys of the first one were built
        // before their data forms were registered. The answer is for the question about changes,
        // should it come.
        user.answers = {Answer::No};
        closeAllForms();
        return open(name.name());
    }
};

TEST_F(SettingsGallery, ShowsEveryPage)
{
    // Taken before registerSettings, so this list holds none of the settings forms that are added
    // on the next line.
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerSettings();
    appl.menu = "PERWO.MPR";
    appl.tmq = true;
    setDeviceOfPort("COM1", "/dev/ttyUSB0");
    showGallery(frameworkForms);
}

TEST_F(SettingsGallery, EveryPageFitsBesideTheDockInBothLanguages)
{
    registerSettings();
    appl.menu = "PERWO.MPR";
    appl.tmq = true;
    const SmallScreen screen;
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        for (const FormRef& name :
             {forms::sysqndl, forms::sysqndl2, forms::systeem, forms::syswg, forms::tmq_email_cdo_parameters}) {
            SCOPED_TRACE(name.name().toStdString() + " in " + taal);
            const FormDriver form = openWithDataForms(name);
            // outOfReach takes the form as it stands; the next check goes over its pages.
            EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOnEveryPage(form), QStringList());
            user.answers = {Answer::No};
            closeAllForms();
        }
    }
    appl.taal = "N";
}

TEST_F(SettingsFormsTest, TheKeyboardReachesWhatTabSkipsAndLeavesASubPage)
{
    const FormDriver form = open("sysqndl2");
    const bool wasInUse = sysvar.aanduiderN[2];
    // Tab passes over the tick box beside slave2; Alt+Left goes there, the space toggles it and
    // Alt+Right comes back.
    form.click("slave2").press(Qt::ALT | Qt::Key_Left).type(" ");
    EXPECT_NE(sysvar.aanduiderN[2], wasInUse);
    EXPECT_EQ(form.press(Qt::ALT | Qt::Key_Right).focus(), "slave2");

    // From inside the Camera page Ctrl+Tab must reach the next page, where txtExportPath is.
    form.choose("cboDiverse", "Camera").click("camera_ip").press(Qt::CTRL | Qt::Key_Tab);
    EXPECT_TRUE(form.control("txtExportPath").widget()->isVisible());
}

TEST_F(SettingsFormsTest, NoAccessKeyIsGivenTwice)
{
    for (const auto& [name, taal] : {std::pair{"sysqndl", "N"},
                                     {"sysqndl", "F"},
                                     {"sysqndl2", "N"},
                                     {"sysqndl2", "F"},
                                     {"systeem", "N"},
                                     {"systeem", "F"},
                                     {"syswg", "N"},
                                     {"syswg", "F"}}) {
        appl.taal = taal;
        const FormDriver form = open(name);
        QStringList captions;
        for (const QPushButton* button : form.form().window()->findChildren<QPushButton*>())
            captions << button->text();
        // Buttons and tabs are put in one list because both answer to Alt with a letter in the
        // same window.
        for (const QTabBar* tabs : form.form().window()->findChildren<QTabBar*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                captions << tabs->tabText(tab);
        }
        QSet<QChar> taken;
        for (const QString& caption : captions.filter(QRegularExpression(R"(&\w)"))) {
            // Upper case, as Alt with a letter does not tell &a from &A.
            const QChar letter = caption[caption.indexOf('&') + 1].toUpper();
            EXPECT_FALSE(taken.contains(letter)) << qPrintable(caption) << " in " << name;
            taken << letter;
        }
        form.close();
    }
}

TEST_F(SettingsFormsTest, OkStoresWhatIsStillBeingTypedAndDroppedChangesArePutBack)
{
    FormDriver form = open("sysqndl2");
    // The tick has already changed autocom in memory here, which is what "No" has to undo further
    // on.
    form.enter("ms_slavename1", "Ingang").click("autocom").press(Qt::Key_Escape);
    ASSERT_TRUE(form.isOpen());
    // No answer is scripted, so the question gets its default. Escape and this close together may
    // ask it only once.
    form.close();
    ASSERT_TRUE(form.isOpen()) << "Cancel, the question's default, goes back to the form";
    EXPECT_THAT(user.messages, testing::ElementsAre("De instellingen zijn gewijzigd. Wilt u de wijzigingen bewaren ?"));
    user.answers = {Answer::No};
    form.close();
    ASSERT_FALSE(form.isOpen());
    EXPECT_FALSE(sysvar.autocom) << "Dropped changes are put back";
    EXPECT_EQ(ms_slavenameN[1], "Aanduider 1");
    // Checks that the register of this machine was not written either, before the restart shows
    // the same for the stored settings.
    EXPECT_EQ(MachineRegisterKey("ATC"), "");
    restart();
    EXPECT_FALSE(sysvar.autocom);
    EXPECT_EQ(ms_slavenameN[1], "Aanduider 1");

    form = open("sysqndl2");
    form.click("__communicatie_autostart").click("autocom").choose("cboDiverse", "Instellingen communicatie");
    form.choose("__weegnetwerk_type", "Netwerk : Server");
    // Ok is clicked with the cursor still in the name field, so Ok itself must take over the typed
    // text.
    form.click("ms_slavename1").press(Qt::CTRL | Qt::Key_A).type("Ingang").click("btOk");
    EXPECT_FALSE(form.isOpen());
    restart();
    EXPECT_EQ(tSlave[1].name, "Ingang");
    EXPECT_EQ(MachineRegisterKey("ATC"), "YES");
    EXPECT_EQ(sysvar.__weegnetwerk_type, 2);
    EXPECT_TRUE(sysvar.__communicatie_autostart);

    // Another workstation shares autocom but has its own network type and autostart, which are at
    // their defaults there.
    appl.machine = "OTHER";
    restart();
    EXPECT_TRUE(sysvar.autocom);
    EXPECT_EQ(sysvar.__weegnetwerk_type, 1);
    EXPECT_FALSE(sysvar.__communicatie_autostart);
}

TEST_F(SettingsFormsTest, KeptChangesAreStoredAndWhatWaitsForARestartIsSaid)
{
    FormDriver form = open("sysqndl2");
    form.click("autocom");
    user.answers = {Answer::Yes};
    form.close();
    EXPECT_FALSE(form.isOpen());
    restart();
    EXPECT_TRUE(sysvar.autocom);
    // Just the question: changing autocom gives no message about a restart, unlike the language
    // below.
    EXPECT_THAT(user.messages, testing::ElementsAre("De instellingen zijn gewijzigd. Wilt u de wijzigingen bewaren ?"));

    user.messages.clear();
    form = open("sysqndl2");
    form.click("btOk");
    EXPECT_THAT(user.messages, testing::ElementsAre()) << "Nothing changed, so nothing waits";
    form = open("sysqndl2");
    const QStringList languages = form.choices("ms_taal");
    // Found by its code, since the name of a language depends on the language of the user.
    const auto french = std::ranges::find_if(languages, [](const QString& text) { return text.contains("(F)"); });
    ASSERT_NE(french, languages.end());
    form.choose("ms_taal", *french).click("btOk");
    EXPECT_FALSE(form.isOpen());
    EXPECT_THAT(user.messages,
                testing::ElementsAre("De taal en de toestellen veranderen pas wanneer het programma opnieuw start."));
}

TEST_F(SettingsFormsTest, TheLanguagesOfThePackageAreNamedInTheUsersLanguage)
{
    appl.taal = "F";
    const QStringList languages = open("sysqndl2").choices("ms_taal");
    EXPECT_TRUE(std::ranges::any_of(languages, [](const QString& text) {
        // The list may show its texts in capitals, so case does not count.
        return text.compare("Fran\u00e7ais (F)", Qt::CaseInsensitive) == 0;
    })) << languages.join(", ").toStdString();
}

TEST_F(SettingsFormsTest, ASaveThatFailsKeepsTheFormOpenAndSaysWhy)
{
    const FormDriver form = open("sysqndl");
    // Damaged after the form has opened, so the loading went well and it is the saving that meets
    // the bad file.
    replaceFile(appl.path("MS_SYS.MEM"), "damaged");
    form.enter("commport", "4").click("btOk");
    EXPECT_TRUE(form.isOpen());
    EXPECT_THAT(user.messages.join(' ').toStdString(), testing::HasSubstr("MS_SYS"));
}

TEST_F(SettingsFormsTest, StoredValuesOutsideAListOrRangeAreShownAndKept)
{
    // An indicator on the network, or on a stream, that this page does not offer shows what it is.
    sysvar.gseNprot[1] = 4;
    sysvar.gseNprot[2] = 6;
    sysvar.timeoutpulse = 120;
    ms_comportgse = 12;
    const FormDriver communication = open("sysqndl");
    EXPECT_EQ(communication.text("gse1prot"), "TCP") << "the serial protocols only, and this one";
    // Row 3 has a serial protocol, so its list is not extended with TCP as that of row 1 is.
    EXPECT_THAT(communication.choices("gse3prot"), testing::ElementsAre("ASCII", "RTU", "3", "4", "1+2"));
    communication.close();
    const FormDriver form = open("sysqndl2");
    EXPECT_EQ(form.text("gse1prot"), "TCP");
    EXPECT_EQ(form.text("gse2prot"), "ORBISANT");
    EXPECT_EQ(form.text("timeoutpulse"), "120");
    // Walks through the fields with Tab, because leaving a field is the moment when it could
    // replace a value it does not know. Ok then stores the lot and the restart shows the four
    // values unchanged.
    form.click("commport").type("\t\t\t\t\t\t").click("timeoutpulse").type("\t").click("btOk");
    restart();
    EXPECT_EQ(sysvar.gseNprot[1], 4);
    EXPECT_EQ(sysvar.gseNprot[2], 6);
    EXPECT_EQ(sysvar.timeoutpulse, 120);
    EXPECT_EQ(ms_comportgse, 12);
}

TEST_F(SettingsFormsTest, TypedValuesAreCompletedOrRefused)
{
    const FormDriver form = open("sysqndl");
    // Three ways of completing: the code is filled with zeros to six digits, 7.5 becomes the time
    // 07:05, and 19 is taken as it is.
    form.enter("prtman", "2").enter("mailmontime", "7.5").enter("timeouterrbadge", "19");
    EXPECT_EQ(sysvar.prtman, "000002");
    EXPECT_EQ(sysvar.mailmontime, "07:05");
    // One more than the accepted 19: the old value stays in force and the cursor stays in the
    // field.
    form.enter("timeouterrbadge", "20");
    EXPECT_EQ(sysvar.timeouterrbadge, 19);
    EXPECT_EQ(form.focus(), "timeouterrbadge");
}

TEST_F(SettingsFormsTest, SelectorsOfferASitesPageOnlyUnderItsMenu)
{
    const ScopedEdition pemra(
        "Pemra", [](Extensions&) {}, {}, "Pemra Carvex");
    // Has no title, unlike the other two, and so must not appear in the list of weighing versions.
    const ScopedEdition hidden("Hidden", [](Extensions&) {});
    const ScopedEdition soil(
        "grondrecyclage", [](Extensions&) {}, {}, "Grond recyclage");
    FormDriver form = open("sysqndl2");
    EXPECT_EQ(form.choices("cboVersie").size(), 4);
    EXPECT_THAT(form.choices("cboWeegVersies"),
                testing::ElementsAre("Niet gebruiken", "Qerna", "Pemra Carvex", "Grond recyclage"));
    EXPECT_TRUE(exists(Nrpx::nrcod, "DMZ"));
    form.choose("cboVersie", "Weegscherm").choose("cboWeegVersies", "Grond recyclage");
    // The setting gets the name of the edition, not the title that was chosen in the list.
    EXPECT_EQ(sysvar.weeg_versie, "grondrecyclage");
    form.choose("cboManWeeg", "Afdruk tickets");
    // This selector moves the cursor into the page it opens, whereas cboAutoCyclus below shows its
    // page and keeps the cursor.
    EXPECT_EQ(form.focus(), "printcopies");
    form.choose("cboAutoCyclus", "TouchScreen");
    EXPECT_EQ(form.focus(), "cboAutoCyclus");
    EXPECT_TRUE(form.control("touchscreen").widget()->isVisible());
    form.close();

    // The spaces and small letters are deliberate: the menu must be recognised despite them, which
    // adds Osterwijn as a fifth choice.
    appl.menu = " osterwijn.mpr ";
    appl.taal = "F";
    form = open("sysqndl2");
    EXPECT_THAT(form.choices("cboVersie"), testing::ElementsAre("Paramètres Qerna", "Listes Qerna",
                                                                "Parmaètres Standard", "Osterwijn", "Ecran pesage"));
    EXPECT_THAT(form.choices("cboManWeeg"), testing::ElementsAre("Paramètres", "Imprimer tickets"));
    form.choose("cboVersie", "Osterwijn").enter("osterwijn_controlekgm3", "750.5").snapshot("sysqndl2-osterwijn");
    EXPECT_EQ(sysvar.osterwijn_controlekgm3, Decimal::parse(u"750.5"));
}

TEST_F(SettingsFormsTest, SwitchesShowAndEnableWhatDependsOnThem)
{
    const FormDriver form = open("sysqndl");
    form.click("gsenotimeout");
    EXPECT_FALSE(form.isEditable("retrys") || form.isEditable("rturetrys"));
    // With a printer per kind of weighing, the fields per kind take the place of the single
    // prtman.
    form.click("prtwgtype").snapshot("sysqndl-per-kind");
    EXPECT_TRUE(form.isVisible("prtafvoer") && !form.isVisible("prtman"));
    form.click("prtgse").snapshot("sysqndl-indicator-printer");
    EXPECT_TRUE(form.isVisible("prtbadge2") && !form.isVisible("prtbadge4") && !form.isVisible("lybadge"));
    form.click("mapi").enter("mailpw", "geheim").snapshot("sysqndl-mapi");
    EXPECT_FALSE(form.isVisible("mailsmtp"));
    EXPECT_EQ(static_cast<QLineEdit*>(form.control("mailpw").focusWidget())->echoMode(), QLineEdit::Password);

    form.click("btOk");
    // Searches all fields of all rows, so the readable password may not turn up under another
    // setting either. The restart after it shows that the program can still read the password
    // back.
    for (const F_sysvar& row : Cursor<F_sysvar>()) {
        for (const Field& field : F_sysvar::staticTable().fields())
            EXPECT_FALSE(row.get(field.name).toString().contains("geheim"));
    }
    restart();
    EXPECT_EQ(sysvar.mailpw, "geheim");
}

TEST_F(SettingsFormsTest, TheWeighingNumberIsWrittenOnlyWhenItIsChanged)
{
    RegisterKey("WEG", 41);
    const FormDriver form = open("sysqndl");
    form.click("nr_laatste");
    EXPECT_EQ(form.text("nr_laatste"), "41");
    // The field still shows 41 while the counter goes to 42. If leaving it wrote 41 back, the
    // number 42 would be given out twice.
    EXPECT_EQ(NieuwNummer("WEG"), 42); // a lane weighs meanwhile
    form.type("\t");
    EXPECT_EQ(lastNumber("WEG"), 42);
    // A changed number is written without Ok, and numbering goes on from it: 1000 is followed by
    // 1001.
    form.enter("nr_laatste", "1000").close();
    EXPECT_EQ(NieuwNummer("WEG"), 1001);
}

TEST_F(SettingsFormsTest, PickedPathsAreTakenAndCancellingKeepsTheOldOne)
{
    const FormDriver form = open("sysqndl2");
    user.files = {"/srv/fost/import.bat"};
    form.click("txtExportPath").press(Qt::ALT | Qt::Key_I);
    EXPECT_EQ(form.text("txtProg"), "/SRV/FOST/IMPORT.BAT");
    EXPECT_EQ(sysvar.vedizizu_importprog, "/srv/fost/import.bat");
    user.files = {"/srv/fost"};
    form.click("bt_vedizizu_path");
    // An empty list is a cancelled choice, so the folder picked just before must remain.
    user.files = {};
    form.click("bt_vedizizu_path");
    EXPECT_EQ(form.text("txtExportPath"), "/srv/fost");
}

TEST_F(SettingsFormsTest, OnlyTheServiceLogInEditsTheScript)
{
    EXPECT_FALSE(open("sysqndl2").isEditable("btCode"));
    closeAllForms();
    appl.tmq = true;
    const FormDriver form = open("sysqndl2");
    // Set up before the click, as the editor opens during it. The spaces around the script are
    // there to be trimmed.
    onDialog("tmqcodeeditor", [](const FormDriver& editor) { editor.type(" append('a', 'b') ").click("btOk"); });
    form.click("btCode");
    EXPECT_EQ(readTextFile(appl.path("export/expweeg.lua")), "append('a', 'b')");

    onDialog("tmqcodeeditor", [](const FormDriver& editor) {
        EXPECT_EQ(editor.text("edCode"), "append('a', 'b')");
        // A script of nothing but a space removes the file instead of leaving an empty one.
        editor.press(Qt::CTRL | Qt::Key_A).type(" ").click("btOk");
    });
    form.click("btCode");
    EXPECT_FALSE(QFile::exists(appl.path("export/expweeg.lua")));
}

TEST_F(SettingsFormsTest, DetectAsksFirstFillsTheRowsAndEndsWithTheForm)
{
    TestDevices devices;
    sim::Bus bus(devices.ports.plugIn("COM2"));
    bus.add<sim::ModbusIndicator>(IndicatorProtocol::Ascii, 3, Aanduid());
    setDeviceOfPort("COM2", "/dev/ttyUSB7");
    const FormDriver form = open("sysqndl");
    // Only COM2 was given a device above, so the page says that COM1 has none.
    EXPECT_EQ(form.text("commport_device"), "COM1 staat niet in ports.ini");
    // No answer is scripted for this click, and the port stays as it was.
    form.click("detect");
    EXPECT_EQ(ms_comportgse, 1);

    user.answers = {Answer::Yes, Answer::Yes};
    form.click("detect");
    clock.advance(10s);
    EXPECT_FALSE(form.isEditable("detect"));
    form.snapshot("sysqndl-detecting");
    // Completes the 36 seconds of the search after the 10 above.
    clock.advance(26s);
    EXPECT_EQ(user.messages.last(), "done");
    // Three texts in one: address 3 in row 1, row 1 in use (1), row 2 not in use (0).
    EXPECT_EQ(form.text("slave1") + form.text("aanduider1") + form.text("aanduider2"), "310");
    EXPECT_EQ(form.text("commport_device"), "COM2 = /dev/ttyUSB7");

    form.click("detect");
    // Long enough to be at COM2 in the middle of the search; closing the form now must stop it and
    // free the port.
    clock.advance(5s);
    ASSERT_TRUE(devices.ports.openedWith("COM2"));
    user.answers = {Answer::No};
    form.close();
    EXPECT_FALSE(form.isOpen());
    EXPECT_FALSE(devices.ports.openedWith("COM2"));
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

/// The communication centre at work, with indicator 1 on COM1 and a second indicator on COM2 that nobody uses yet.
struct DetectBesideTheCentre : SettingsFormsTest {
    DetectBesideTheCentre()
    {
        first.add<sim::ModbusIndicator>(IndicatorProtocol::Ascii, 1, Aanduid());
        second.add<sim::ModbusIndicator>(IndicatorProtocol::Ascii, 3, Aanduid());
        for (const char* port : {"COM1", "COM2"})
            setDeviceOfPort(port, "/dev/ttyUSB0");
        TestDevices::addIndicator(1);
        // The name is set in both places, in the setting and in the table of indicators, and comes
        // back in the messages about the lane.
        ms_slavenameN[1] = tSlave[1].name = "Weegbrug 1";
        ms_comportgse = 1;
        ms_compar = "9600,e,7,1";
        ms_slaveN[1] = 1;
        // Row 3 has an address but is not in use, so it shows as 0/3.
        ms_slaveN[3] = 3;
        registerForm(forms::aanduider, [] { return adHoc([](tmqform&) { return Layout(); }); });
    }
    // Runs before the members are destroyed, so no form is left open when the ports and the panel
    // go.
    ~DetectBesideTheCentre() override { closeAllForms(); }

    /// The settings of the serial line, as the page shows them.
    QString line(const FormDriver& form) const
    {
        // Gives, for example, "1 9600,e,7,1 1/1 0/2 0/3 0/4": the port, the line settings, then
        // per row whether it is in use and its address. The line settings come from ms_compar, not
        // from a field.
        QStringList shown{form.text("commport"), ms_compar};
        for (int n = 1; n <= 4; ++n)
            shown << form.text(QString("aanduider%1").arg(n)) + '/' + form.text(QString("slave%1").arg(n));
        return shown.join(' ');
    }

    bool laneWorks() const
    {
        // A lane needs both: the port open at the settings of the lane, since the search opens it
        // at others too, and an indicator that is not off line.
        return devices.ports.openedWith("COM1") == LineSettings::parse("9600,e,7,1") && !gse[1].OffLine;
    }

    TestDevices devices;
    sim::Bus first{devices.ports.plugIn("COM1")};
    sim::Bus second{devices.ports.plugIn("COM2")};
    CentrePanel panel;
};

TEST_F(DetectBesideTheCentre, SaysWhichLanesStopAndBringsThemBackWhenStoppedOrDone)
{
    // The badge readers keep their port, which the search then cannot open.
    const ScriptedDevice readers(devices.ports, "COM3");
    setDeviceOfPort("COM3", "/dev/ttyUSB1");
    sysvar.badge = true;
    sysvar.badgeport = 3;
    TestDevices::addReader(1).name = "Ingang";
    CommCentre centre(panel, [] {});
    // Started before Detect is used, so that it holds COM1 for the lane and COM3 for the badge
    // readers.
    centre.start();
    ASSERT_TRUE(laneWorks());
    const FormDriver form = open("sysqndl");
    EXPECT_EQ(form.text("lentPorts"), "Detect legt de weegbruggen op COM1 (Weegbrug 1) stil zolang het zoekt.");
    const QString before = line(form);
    EXPECT_EQ(before, "1 9600,e,7,1 1/1 0/2 0/3 0/4");

    // Yes to the search and No to stopping the lanes: the centre must then not have let go of the
    // port.
    user.answers = {Answer::Yes, Answer::No};
    form.click("detect");
    EXPECT_EQ(user.messages.last(), "De weegbruggen op COM1 (Weegbrug 1) wegen niet zolang Detect zoekt, ongeveer 36 "
                                    "seconden: het controlecentrum geeft de poort vrij en neemt ze daarna terug. "
                                    "Doorgaan ?");
    EXPECT_TRUE(form.isEditable("detect"));
    EXPECT_TRUE(laneWorks());

    // A truck on the bridge keeps its indicator.
    gse[1].Cyclussen.running = true;
    gse[1].Cyclussen.state = CycleState::AwaitKeypadProduct;
    // One answer is enough, because the refusal comes before the question about the lanes.
    user.answers = {Answer::Yes};
    form.click("detect");
    EXPECT_EQ(user.messages.last(), "Er wordt gewogen op Weegbrug 1: probeer Detect opnieuw als die weging klaar is.");
    EXPECT_TRUE(form.isEditable("detect"));
    EXPECT_TRUE(laneWorks());
    gse[1].Cyclussen.running = false;

    user.answers = {Answer::Yes, Answer::Yes};
    form.click("detect");
    clock.advance(2s);
    EXPECT_FALSE(form.isEditable("detect"));
    // The lane uses 9600,e,7,1, so these other settings show that the search has taken over the
    // port.
    EXPECT_EQ(devices.ports.openedWith("COM1"), LineSettings::parse("9600,n,8,1"));
    clock.advance(4s);
    // Stopped after six seconds: the lane gets its port back and the rows are as they were before
    // the search.
    form.click("btStop");
    EXPECT_TRUE(laneWorks());
    EXPECT_EQ(line(form), before);

    // Escape stops it too, and leaves the form open.
    user.answers = {Answer::Yes, Answer::Yes};
    form.click("detect");
    clock.advance(2s);
    form.press(Qt::Key_Escape);
    EXPECT_TRUE(form.isOpen());
    EXPECT_TRUE(form.isEditable("detect"));
    EXPECT_TRUE(laneWorks());
    EXPECT_EQ(line(form), before);

    // The indicator on COM2 cannot share the line of bridge 1, which stays on its own.
    user.answers = {Answer::Yes, Answer::Yes};
    form.click("detect");
    clock.advance(36s);
    EXPECT_EQ(user.messages.last(),
              "done\nNiet doorzocht: COM3: poort is in gebruik door Badge [Ingang]\n"
              "Ingevuld zijn de aanduiders op COM1, 9600,e,7,1. Niet ingevuld, want de aanduiders delen één lijn:\n"
              "Gevonden: COM2, 9600,n,8,1, adres 3");
    // Rows 2 to 4 lose their addresses too. The 3 of row 3 is not kept, although address 3 did
    // answer, because that was on COM2.
    EXPECT_EQ(line(form), "1 9600,e,7,1 1/1 0/0 0/0 0/0");
    EXPECT_TRUE(laneWorks());
    // The same centre is still in charge of the indicators after lending out the port four times.
    EXPECT_EQ(gse.Commcent, &centre);
}

TEST_F(DetectBesideTheCentre, KeepsTheIndicatorsOfAPortThatItCouldNotSearch)
{
    // Holds COM1 from outside; no centre runs in this test that could release it.
    const auto otherProgram = makeComPort(1, "9600,e,7,1");
    otherProgram->open();
    const FormDriver form = open("sysqndl");
    const QString before = line(form);
    // A single question this time, since no lane has to stop.
    user.answers = {Answer::Yes};
    form.click("detect");
    clock.advance(36s);
    EXPECT_EQ(user.messages.last(), "done\nNiet doorzocht: COM1: poort is in gebruik\n"
                                    "COM1 is niet doorzocht: de aanduiders blijven zoals ze waren.\n"
                                    "Gevonden: COM2, 9600,n,8,1, adres 3");
    // The line is on COM1, which was not searched, so the silence there proves nothing and the
    // rows stay. The indicator on COM2 is reported but does not take over the line.
    EXPECT_EQ(line(form), before);
}

} // namespace
} // namespace quendral
