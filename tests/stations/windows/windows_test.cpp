#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "schema/outputs.h"
#include "stations/cycle/terminal/input_checks.h"
#include "stations/windows/outputs_panel.h"
#include "stations/windows/station_display.h"
#include "support/stations/site_test.h"
#include "support/ui/paints.h"
#include "support/ui/shown_texts.h"
#include "support/ui/small_screen.h"

#include <QTest>

#include <set>

namespace quendral {
namespace {

using testing::ElementsAre;

// Gives the texts that the display holds, so that tests compare words and not pixels.
const StationDisplay::Content& shownOn(const FormDriver& window)
{
    // The cast is not checked at run time: in each window passed here, the control called weight
    // must be a StationDisplay.
    return static_cast<StationDisplay*>(window.control("weight").widget())->content();
}

/// Stands in for a weighing screen or its search, and notes how it was opened.
struct Screen final : tmqform {
    // Both the parameter and the member are called calls: the initialiser binds the member to the
    // list passed in, which must outlive the screen.
    explicit Screen(QStringList& calls) : calls(calls) { windowing.preferredSize = {300, 200}; }
    Layout layout() override
    {
        // The call is noted when the form is laid out, by which time its name and parameters are
        // known. The parts are joined by spaces, so a parameter with an empty text leaves a
        // trailing space, as in "serweeg ".
        QStringList words{name()};
        for (const Value& argument : parameters())
            words << argument.toString();
        calls << words.join(u' ');
        return label("Weging");
    }
    QStringList& calls;
};

struct StationWindowTest : SiteFormTest {
    StationWindowTest()
    {
        // Opening one of these three names makes a Screen, so no real weighing or search is run
        // and calls shows what was asked for.
        for (const char* name : {"weeg", "qerna_weeg_uitvoeren", "serweeg"})
            standIn(FormRef::fromData(name), [this] { return std::make_unique<Screen>(calls); });
        // Both settings are on because the tests click weegvb and manual.
        sysvar.weegvb = sysvar.weegmanueel = true;
    }

    // Starts the site and hands over a window that the start itself has opened; it does not open a
    // second one.
    FormDriver start(const QString& name = "aanduider")
    {
        site.start();
        return opened(name);
    }

    // Lane 1 exists before the constructor's body runs, as member initialisers come first. Tests
    // may change it through this reference until they start the site.
    IndicatorSetup& lane = site.addLane(1);
    QStringList calls;
};

TEST_F(StationWindowTest, ShowsTheLiveWeightAndItsStateInWords)
{
    // A scale of 0.5 has one decimal, so a weight of 24000 has to read "24000.0".
    lane.Regs.ad_schaal = 0.5_d;
    const FormDriver window = start();
    EXPECT_THAT(window.title().toStdString(), testing::StartsWith("Weegbrug 1 : (OQ "));
    site.standOn(1, 24000);
    EXPECT_EQ(shownOn(window).weight + shownOn(window).state, "24000.0Stabiel");
    site.standOn(1, 61000);
    EXPECT_EQ(shownOn(window).state, "Overbelast");

    // A small rest weight of 40 is set to zero with the button; the two seconds give the request
    // time to reach the indicator and the new weight time to come back.
    site.standOn(1, 40);
    window.click("nul");
    clock.advance(2s);
    EXPECT_EQ(shownOn(window).weight, "0.0");

    // The window refuses to close as long as the site runs; only stopping the site takes it away.
    window.close();
    EXPECT_TRUE(window.isOpen());
    site.stop();
    EXPECT_FALSE(window.isOpen());
}

// Takes one window through its states and looks for Dutch texts left in it after each.
TEST_F(StationWindowTest, TheFrenchWindowSpeaksFrenchInEachState)
{
    appl.taal = "F";
    const FormDriver window = start();
    // The second that passes lets the window show the new state before its texts are read. An
    // empty list means that no Dutch was found, and the trace names the state that failed.
    const auto dutch = [&](const char* state) {
        clock.advance(1s);
        SCOPED_TRACE(state);
        EXPECT_EQ(shownInDutch(window.form()), QStringList());
    };
    dutch("empty");
    site.standOn(1, 24000);
    dutch("stable");
    site.standOn(1, 61000);
    dutch("overloaded");
    EXPECT_EQ(shownOn(window).state, "Surcharge");
    site.faults(1).silent = true;
    clock.advance(30s);
    dutch("off-line");
    // Makes sure that the silence really led to off-line; otherwise the check just above could
    // have passed on another state.
    EXPECT_TRUE(gse[1].isOffLine());
    site.faults(1).silent = false;
    window.click("manual").click("service");
    dutch("manual, with its service area");
}

TEST_F(StationWindowTest, SaysWhichSiteScriptWasEndedAndWhy)
{
    const FormDriver window = start();
    EXPECT_FALSE(window.isVisible("scriptEnded"));
    // The height without a notice is measured first, as the window must grow beyond it and later
    // return to exactly this value.
    const int without = window.form().window()->height();
    // The notice is written straight into its place for lane 1, without running a script; the
    // window picks it up as the clock advances.
    siteScriptNotice(1) = "Script beëindigd: inputskeybadge.lua: het script loopt te lang";
    clock.advance(1s);
    EXPECT_TRUE(window.isVisible("scriptEnded"));
    EXPECT_EQ(window.text("scriptEnded"), siteScriptNotice(1));
    window.snapshot("station_script_ended");
    // The window grows by the notice, which stands below the lights of the lane and not over them.
    QCoreApplication::processEvents();
    const QWidget* display = window.control("weight").widget();
    const QWidget* notice = window.control("scriptEnded").widget();
    EXPECT_GT(window.form().window()->height(), without);
    // The two widgets may have different parents, so both positions are mapped to the window
    // before they are compared: the notice's top against the display's bottom.
    EXPECT_GE(notice->mapTo(window.form().window(), QPoint()).y(),
              display->mapTo(window.form().window(), QPoint(0, display->height())).y());
    siteScriptNotice(1).clear();
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.form().window()->height(), without);
}

TEST_F(StationWindowTest, ABadLineOfTheSitesInputsIsSaidInABoxThatHoldsUpNoLane)
{
    // The third line is the one that is refused, and the box names it by that number.
    replaceFile(appl.path("inputskeybadge.ini"), "/\r\n\\01\\.T.\r\n\\15\\1\r\n");
    site.addLane(2);
    const FormDriver window = start();
    QCoreApplication::processEvents(); // it waits until the station has started
    const FormDriver box = opened("tmqlanemessage");
    ASSERT_TRUE(box.isOpen());
    EXPECT_EQ(box.text("lblText"), "inputskeybadge.ini : lijn ongeldig : 3");
    EXPECT_EQ(std::ranges::count_if(openForms(), [](const tmqform* form) { return form->name() == "tmqlanemessage"; }),
              1); // the two lanes' message, once
    // The message comes in the box alone and not among the notices as well.
    EXPECT_THAT(user.notices, testing::Not(testing::Contains(box.text("lblText"))));
    // The box is still open here, and the weights still come through.
    site.standOn(1, 24000);
    site.standOn(2, 24000);
    EXPECT_EQ(shownOn(window).weight + shownOn(window).state, "24000Stabiel");
    box.snapshot("tmqlanemessage");
    box.click("btOk");
    EXPECT_FALSE(box.isOpen());
}

TEST(WeightText, HasTheDecimalsOfTheScale)
{
    // The scale decides only how many decimals are written and does not multiply the weight: 12
    // stays 12 with a scale of 2, and becomes "12.0" with 0.1 and "12.00" with 0.25.
    EXPECT_THAT((std::array{weightText(12, 2), weightText(12, 0.1_d), weightText(12, 0.25_d)}),
                ElementsAre("12", "12.0", "12.00"));
}

TEST_F(StationWindowTest, OpensTheWeighingScreenOfTheEdition)
{
    const FormDriver window = start();
    window.click("weeg1").click("weeg2").click("weegvb");
    // Taking the list out with exchange leaves it empty, so the check further down sees only the
    // later clicks. The first number is the lane; weeg2 and weegvb add a 2 or a 3 after it.
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("weeg .T. 1", "weeg .F. 1 2", "weeg .T. 1 3"));

    sysvar.weeg_versie = "qerna";
    // Two answers for two searches, used in this order. The first search returns an empty text,
    // after which no weighing opens; the second returns 00000007, which is passed on to the
    // weighing screen.
    onDialog("serweeg", [](const FormDriver& search) { search.form().accept(""); });
    onDialog("serweeg", [](const FormDriver& search) { search.form().accept("00000007"); });
    window.click("weeg2").click("weeg2");
    EXPECT_THAT(calls, ElementsAre("serweeg ", "serweeg ", "qerna_weeg_uitvoeren .F. 1 00000007"));
    // QRect's right() is the last column inside the rectangle, so one more is the first free
    // column: the screen opens directly beside the station window.
    EXPECT_EQ(opened("qerna_weeg_uitvoeren").form().outerWindow()->x(),
              window.form().outerWindow()->frameGeometry().right() + 1);
}

TEST_F(StationWindowTest, OffLineOnlyManualModeWeighs)
{
    // The colour has red in its lowest byte: 0x00FFFF is red 255, green 255 and blue 0, the yellow
    // expected at the end.
    sysvar.weeg_aanduiderN_bgcolor[1] = 0x00FFFF;
    const FormDriver window = start();
    // Read anew at each call, as the colour changes with manual mode.
    const auto background = [&] { return window.form().window()->palette().color(QPalette::Window); };
    site.faults(1).silent = true;
    clock.advance(10s);
    EXPECT_EQ(shownOn(window).weight + shownOn(window).state, "-Off-line");
    // weeg1 is refused before manual mode is on, and nul is refused even in it: hence two messages
    // and no weighing.
    window.click("weeg1").click("manual").click("nul");
    EXPECT_THAT(user.messages, ElementsAre("Aanduider is off-line", "Aanduider is off-line"));
    EXPECT_EQ(background(), QColor(128, 0, 0));

    // Manual mode is still on from the clicks above, so weeg1 now opens the screen; the second
    // click on manual ends the mode and brings back the lane's own colour.
    window.click("weeg1").click("manual");
    EXPECT_THAT(calls, ElementsAre("weeg .T. 1"));
    EXPECT_EQ(background(), QColor(255, 255, 0));
}

/// Manual mode is said in words among the buttons, whole, also on a bridge over TCP, which has one button more.
TEST_F(StationWindowTest, ManualModeReadsWholeAmongTheButtons)
{
    const SmallScreen screen;
    // With the outputs' button, as the demo's bridges have it.
    Outputs schema;
    // One code links both lanes to the same outputs schema. The assignment runs from right to
    // left, so lane 2 is added before lane 1 is written to.
    schema.op_code = lane.Regs.ad_outputs = site.addLane(2, IndicatorProtocol::Tcp).Regs.ad_outputs = "S";
    insert(schema);
    start();
    for (const char* name : {"aanduider", "aanduider_tcp"}) {
        const FormDriver window = opened(name);
        window.click("manual");
        for (const char* taal : {"N", "F"}) {
            SCOPED_TRACE(qPrintable(QString("%1 in %2").arg(name, taal)));
            appl.taal = taal;
            // A window that is already open takes over the new language only when it is refreshed.
            window.form().refreshform();
            // taal is a const char*, so one side is made a std::string: comparing two pointers
            // would not compare the texts.
            const QString said = taal == std::string("N") ? "Manueel" : "Manuel";
            const QList<QLabel*> labels = window.form().window()->findChildren<QLabel*>();
            EXPECT_TRUE(std::ranges::any_of(labels, [&](const QLabel* label) { return label->text() == said; }));
            EXPECT_EQ(SmallScreen::cutControls(window.form()), QStringList());
        }
        // Back to Dutch before the loop takes the next window.
        appl.taal = "N";
    }
}

TEST_F(StationWindowTest, AnIndicatorPutBackOnLineStaysOffLineUntilItAnswers)
{
    // Every 30 seconds the centre tries the devices that fell silent again, as in a new dossier.
    sysvar.resetcomm = 30;
    const FormDriver window = start();
    site.standOn(1, 38420);
    site.faults(1).silent = true;
    site.waitUntil("bridge 1 off-line", [&] { return shownOn(window).state == "Off-line"; });
    // A set keeps each different text once, so a single element at the end proves that the display
    // never changed, not even for one of the seconds.
    std::set<QString> shown;
    // Seventy seconds take in two of the resets that come every 30 seconds. Each second has its
    // click on weeg1, which gives the 70 messages expected below.
    for (int second = 0; second < 70; ++second) {
        clock.advance(1s);
        shown.insert(shownOn(window).weight + shownOn(window).state + ' ' + site.station(1).view.weegstatus);
        window.click("weeg1");
    }
    EXPECT_THAT(shown, ElementsAre("-Off-line Aanduider off-line gezet door PC"));
    EXPECT_EQ(user.messages, QStringList(70, "Aanduider is off-line"));
    EXPECT_THAT(calls, ElementsAre());

    site.faults(1).silent = false;
    site.waitUntil("bridge 1 back", [&] { return shownOn(window).state == "Stabiel"; });
    EXPECT_EQ(shownOn(window).weight, "38420");
    window.click("weeg1");
    EXPECT_THAT(calls, ElementsAre("weeg .T. 1"));
}

TEST_F(StationWindowTest, AReaderAndATouchDisplayWithoutTheirPortsLeaveTheLaneWeighing)
{
    site.addReader(1);
    site.addTouchDisplay(1);
    // Ports 2 and 4 are those of the reader and the touch display; lane 1 keeps its own.
    site.unlist(2);
    site.unlist(4);
    sysvar.resetcomm = 30;
    const FormDriver window = start();
    const FormDriver touch = opened("touchdisplay");
    ASSERT_TRUE(touch.isOpen());
    ASSERT_TRUE(opened("badgeread").isOpen());
    // Off-line from the start, and not after the seconds of their time-outs.
    clock.advance(100ms);
    EXPECT_TRUE(badge[1].OffLine);
    EXPECT_EQ(touch.text("tsstatus"), "TouchDisplay off-line gezet door PC");
    site.standOn(1, 24000);
    EXPECT_EQ(shownOn(window).weight + shownOn(window).state, "24000Stabiel");
    window.click("weeg1");
    EXPECT_THAT(calls, ElementsAre("weeg .T. 1"));
    // Told once, however often the centre tries them again, and shown off-line throughout.
    std::set<QString> touchShown;
    // 700 steps of 100 ms are 70 seconds, so the centre tries the ports again at least twice. The
    // short steps would also catch a status that changes only briefly.
    for (int tick = 0; tick < 700; ++tick) {
        clock.advance(100ms);
        touchShown.insert(touch.text("tsstatus"));
    }
    EXPECT_THAT(failures, ElementsAre("COM2: poort bestaat niet", "COM4: poort bestaat niet"));
    failures.clear();
    EXPECT_THAT(user.troubles, ElementsAre(std::pair("COM2 Badge [Badge1]", "COM2: poort bestaat niet"),
                                           std::pair("COM4 TouchDisplay [Touch 1]", "COM4: poort bestaat niet")))
        << "said at the foot of the main window for as long as it lasts";
    EXPECT_TRUE(badge[1].OffLine);
    EXPECT_THAT(touchShown, ElementsAre("TouchDisplay off-line gezet door PC"));
    EXPECT_EQ(shownOn(window).weight + shownOn(window).state, "24000Stabiel");
}

TEST_F(StationWindowTest, AnIndicatorWhosePortIsMissingIsOffLineFromTheStart)
{
    site.addLane(2, IndicatorProtocol::Tcp);
    // Only COM1 is missing; lane 2 works over TCP and has to weigh as usual.
    site.unlist(1);
    const FormDriver serial = start();
    const FormDriver tcp = opened("aanduider_tcp");
    clock.advance(100ms);
    EXPECT_EQ(shownOn(serial).weight + shownOn(serial).state, "-Off-line");
    serial.click("weeg1");
    EXPECT_THAT(user.messages, ElementsAre("Aanduider is off-line"));
    site.standOn(2, 24000);
    EXPECT_EQ(shownOn(tcp).weight + shownOn(tcp).state, "24000Stabiel");
    EXPECT_THAT(failures, ElementsAre("COM1: poort bestaat niet"));
    failures.clear();
}

TEST_F(StationWindowTest, ARefusedPortLeavesTheLaneOnTcpWeighing)
{
    site.addLane(2, IndicatorProtocol::Tcp);
    sysvar.resetcomm = 30;
    // Another program holds COM1.
    site.devices.ports.plugIn("COM1");
    // The port has to be opened before the site starts, so that the station is the one that finds
    // it in use.
    const std::unique_ptr<BytePort> taken = PortFactory::current().make("COM1", {});
    taken->open();
    const FormDriver serial = start();
    const FormDriver tcp = opened("aanduider_tcp");
    ASSERT_TRUE(tcp.isOpen());
    site.standOn(2, 24000);
    EXPECT_EQ(shownOn(tcp).weight + shownOn(tcp).state, "24000Stabiel");
    tcp.click("weeg1");
    EXPECT_THAT(calls, ElementsAre("weeg .T. 2"));

    site.waitUntil("bridge 1 off-line", [&] { return shownOn(serial).state == "Off-line"; });
    serial.click("weeg1");
    EXPECT_THAT(user.messages, ElementsAre("Aanduider is off-line"));
    // Long enough for two resets, and still the failure is reported once.
    clock.advance(70s);
    EXPECT_THAT(failures, ElementsAre("COM1: poort is in gebruik"));
    failures.clear();
    EXPECT_THAT(user.troubles, ElementsAre(std::pair("COM1 Weegbrug 1", "COM1: poort is in gebruik")));
    EXPECT_EQ(shownOn(serial).state, "Off-line");
    EXPECT_EQ(shownOn(tcp).weight + shownOn(tcp).state, "24000Stabiel");

    // Once the other program lets go of it, the lane comes back at the next reset, and the foot of the window is clear.
    site.driveOn(1, 24000);
    taken->close();
    site.waitUntil("bridge 1 back", [&] { return shownOn(serial).state == "Stabiel"; });
    EXPECT_THAT(user.troubles, ElementsAre());
}

TEST_F(StationWindowTest, AStreamIndicatorNeedsAnEditionToWeigh)
{
    lane.prot = IndicatorProtocol::Vanst;
    // With this set, weeg2 cannot be used in the window, as is checked below.
    lane.Regs.ad_nweeg2 = true;
    const FormDriver window = start("aanduider_simple");
    site.standOn(1, 7500);
    EXPECT_EQ(shownOn(window).weight, "7500");
    EXPECT_FALSE(window.isEditable("weeg2"));
    // No edition is set, so weeg1 gives the message, while weegvb still opens the weighing screen.
    window.click("weeg1").click("weegvb");
    EXPECT_THAT(user.messages, ElementsAre("Geen weegversie ingesteld"));
    EXPECT_THAT(calls, ElementsAre("weeg .T. 1 3"));
}

TEST_F(StationWindowTest, TheServiceAreaSwitchesCoils)
{
    const FormDriver window = start();
    const int folded = window.form().window()->height();
    // The first click unfolds the service area with the controls used next, and the coil's number
    // has to be entered before it is activated.
    window.click("service").enter("Coil", "77").click("Activate coil").click("Vrij na wg").click("Show Coils");
    clock.advance(2s);
    EXPECT_TRUE(site.indicator(1).coil(77));
    EXPECT_FALSE(site.polled(1).weegbrug_vrij_na_weging);
    // The notice from Show Coils lists the coil that was just switched on.
    EXPECT_THAT(user.notices.last().toStdString(), testing::HasSubstr("[77]"));
    EXPECT_GT(window.form().window()->height(), folded);
    window.click("service");
    EXPECT_EQ(window.form().window()->height(), folded);
}

// Follows the second bridge's place in the dock as a notice on the first comes and goes.
TEST_F(StationWindowTest, ANoticeInTheDockPushesTheNextBridgeDownAndGivesItsPlaceBack)
{
    const SmallScreen screen;
    site.addLane(2);
    site.start();
    const std::vector<tmqform*> windows = openForms();
    ASSERT_EQ(windows.size(), 2);
    const QWidget* first = windows[0]->outerWindow();
    const QWidget* second = windows[1]->outerWindow();
    // Where bridge 2 stands without a notice; it must come back to exactly this height.
    const int stacked = second->y();
    siteScriptNotice(1) = "Script beëindigd: inputskeybadge.lua: het script loopt te lang";
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_GT(second->y(), first->geometry().bottom()) << "bridge 1's notice lies over bridge 2";
    siteScriptNotice(1).clear();
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(second->y(), stacked);
}

TEST_F(StationWindowTest, TheFontsLoadedAheadAreThoseThatABridgeInTheDockPaintsBeforeItsFirstReport)
{
    const SmallScreen screen;
    // The lights give the display a lane to paint, so that their fonts are counted too.
    lane.Regs.ad_lichtiv = lane.Regs.ad_lichtuv = true;
    const FormDriver window = start();
    auto* display = static_cast<StationDisplay*>(window.control("weight").widget());
    ASSERT_FALSE(display->content().name.isEmpty()) << "bridge 1 is not in the dock";
    ASSERT_FALSE(display->content().lane.empty());
    std::set<FontsPainted::Font> ahead;
    // Fonts are compared in the form that FontsPainted gives them, the same as for those it
    // collects while painting.
    for (const QFont& font : StationDisplay::compactFonts())
        ahead.insert(FontsPainted::of(font));
    // Sets the status in the station's view, presents it under the same name and collects the
    // fonts used when the display is rendered.
    const auto paintedWithStatus = [&](const QString& status) {
        Station& station = site.station(1);
        station.view.weegstatus = status;
        display->present(station, display->content().name);
        FontsPainted painted(display->size());
        display->render(&painted);
        return painted.fonts();
    };

    // Equal sets, so it fails both for a font that was not loaded ahead and for one that was
    // loaded for nothing.
    EXPECT_EQ(paintedWithStatus(""), ahead);
    // The status line's font is the one left for its first paint.
    const std::set<FontsPainted::Font> withStatus = paintedWithStatus("Wachten op weging");
    EXPECT_TRUE(std::ranges::includes(withStatus, ahead));
    EXPECT_EQ(withStatus.size(), ahead.size() + 1);
}

TEST_F(StationWindowTest, AfterTheStartTheKeyboardIsAtTheFirstBridgesFirstWeighing)
{
    const SmallScreen screen;
    site.addLane(2);
    site.start();
    const std::vector<tmqform*> windows = openForms();
    ASSERT_EQ(windows.size(), 2);
    // Both bridges open at the start, and the one opened last must not keep the keyboard.
    EXPECT_EQ(activeForm(), windows[0]);
    // The dock's windows share one window of the desktop, and its keyboard.
    QWidget* focus = windows[0]->outerWindow()->window()->focusWidget();
    ASSERT_EQ(focus, windows[0]->control("weeg1")->focusWidget());
    // The key goes to the widget that has the focus, as from a real keyboard, and a space presses
    // a focused button.
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_THAT(calls, ElementsAre("weeg .T. 1"));
}

TEST_F(StationWindowTest, OnlyTheChosenIndicatorsStartAndTheyStack)
{
    site.addLane(2);
    site.addLane(4);
    sysvar.__commcent_aanduiders_selecteren = true;
    // The boxes are ticked as 4 and then 2, but the windows have to come in the order of the
    // lanes. The fixture's lane 1 is not chosen and gets no window.
    onDialog("commcent_aanduiders_selecteren",
             [](const FormDriver& choice) { choice.click("Gebruiken4").click("Gebruiken2").click("Ok"); });
    site.start();
    const std::vector<tmqform*> windows = openForms();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_THAT((std::array{windows[0]->parameter(1), windows[1]->parameter(1)}), ElementsAre(2, 4));
    EXPECT_GT(windows[1]->outerWindow()->y(), windows[0]->outerWindow()->frameGeometry().bottom());
}

TEST_F(StationWindowTest, TheOutputsPanelShowsAndSwitches)
{
    Outputs schema;
    schema.op_code = lane.Regs.ad_outputs = "S";
    schema.op_commando_2 = "Sirene";
    schema.op_commando_2_coil = 70;
    schema.op_commando_2_actie = "W";
    // The part before the slash is shown as the status while the output is on; the part after it
    // is the text of the button, clicked below as "Aan".
    schema.op_commando_2_actief = "Loeit/Aan";
    schema.op_commando_3 = "Poort";
    schema.op_commando_3_coil = 2;
    // Outputs 3 and 4 are on device 15, which is reached through badge 5 below; output 2 has no
    // device and uses the indicator's own coil 70.
    schema.op_commando_3_device = 15;
    schema.op_commando_3_actie = "D";
    schema.op_commando_4 = "Lus";
    schema.op_commando_4_coil = 1;
    schema.op_commando_4_device = 15;
    schema.op_commando_4_actie = "G";
    insert(schema);
    tBadge[5].address = "05";
    sysvar.badge_nobeep = true;

    // A second click on io must not open a second panel: the two open forms are the station and
    // one panel.
    start().click("io").click("io");
    ASSERT_EQ(openForms().size(), 2);
    const FormDriver panel = opened("aanduider_schema_outputs");
    EXPECT_EQ(panel.text("lblCommando2Status"), "Niet Actief");
    panel.click("Aan").click("btnCommando3");
    EXPECT_EQ(badge.readcommand(5), "*05O000200\r");
    // The reader's answer is set by hand, with only its last digit on, which is what makes the
    // loop of output 4 active.
    badge[5].Inputs = "00000001\r";
    clock.advance(2s);
    // "Loeit" is the schema's own word for output 2, and "Actief" the standard word for output 4,
    // which has none.
    EXPECT_EQ(panel.text("lblCommando2Status") + panel.text("lblCommando4Status"), "LoeitActief");
    panel.click("De-Activeren");
    clock.advance(2s);
    EXPECT_FALSE(site.indicator(1).coil(70));
}

TEST_F(StationWindowTest, TheIndicatorsRulePanelNamesItsRowsAndQueuesWhatItsRulesSay)
{
    Outputs schema;
    schema.op_code = lane.Regs.ad_outputs = "S";
    for (const auto& [number, name] : {std::pair{1, "Sirene"}, {2, "Poort"}, {3, "Lus"}})
        schema.set("op_commando_" + QString::number(number), name);
    // One rule that runs on "W" and switches coil 70 on.
    schema.op_coil_1 = 70;
    schema.op_coil_1_uitvoeren = "W";
    schema.op_coil_1_actie = "A";
    insert(schema);
    site.start();

    const FormDriver panel = open("tmqaanduideroutputs", {"Regels", 1});
    EXPECT_EQ(panel.title(), "Regels");
    EXPECT_EQ(panel.text("lblCommando3Naam") + ' ' + panel.text("lblCommando3Status"), "Lus Init...");
    EXPECT_TRUE(panel.isVisible("btnCommando3"));
    // The schema names three outputs, so no button is made for a fourth.
    EXPECT_FALSE(panel.form().window()->findChild<QWidget*>("btnCommando4"));
    // The cast to a reference throws if the panel is of another type, which fails the test. The
    // refresh only queues the coil's command, hence the wait after it.
    dynamic_cast<OutputsPanel&>(panel.form()).schemarefresh("W");
    site.waitUntil("the coil", [this] { return site.indicator(1).coil(70); });

    // No schema was inserted under this code, and the panel does not stay open.
    lane.Regs.ad_outputs = "NONE";
    EXPECT_FALSE(open("tmqaanduideroutputs", {"Regels", 1}).isOpen());
}

struct StationsGallery : FormTest {
    StationsGallery() : FormTest(ShippedRows::Demo) { registerStations(); }

    // Member initialisers run before the constructor's body, so this list is taken before
    // registerStations() adds the stations' forms to it.
    const std::vector<FormEntry> frameworkForms = registeredForms();
    TestSite site{clock};
};

TEST_F(StationsGallery, ShowsEveryForm)
{
    showGallery(frameworkForms);
}

/// On the smallest screen that the program serves, the open badge weighings show their weights and results below
/// their list, and the access log its badge below its period, without scrolling sideways, in either language.
TEST_F(StationsGallery, TheBadgeListsFitTheSmallestScreen)
{
    showGalleryOn("1024x768", "weeg_badge_consultatie,weeg_badge_log_consultatie", frameworkForms);
}

TEST_F(StationsGallery, TheDemoSiteWeighsOnTheSimulator)
{
    site.start();
    const FormDriver window = opened("aanduider");
    window.snapshot("aanduider-free");
    site.standOn(1, 38420);
    EXPECT_EQ(site.ask(1, IndicatorRequest::RGW).answer, 38420);
    gse.setrequest(1, IndicatorRequest::OKI);
    clock.advance(2s);
    window.snapshot("aanduider-weighed");
    site.driveOn(1, 12000);
    clock.advance(1500ms);
    window.click("manual").click("service").snapshot("aanduider-service");
}

TEST_F(StationsGallery, TheDockIsAsWideInFrenchAsInDutch)
{
    // The dock is as wide as its widest window, and the forms beside it have the room that it leaves them.
    const SmallScreen screen;
    // The TCP badge window among those measured below is given an address to work with.
    tBadge[1].ip = "127.0.0.1";
    // Opens one window in the given language, measures it and closes everything again, so that
    // each width is that of a window alone in the dock.
    const auto widthIn = [this](const char* taal, const char* name, int n) {
        appl.taal = taal;
        const FormDriver window = open(name, {n});
        // The layout settles only once the pending events are handled; the width read before that
        // could be an earlier one.
        QCoreApplication::processEvents();
        const int width = window.form().outerWindow()->width();
        window.form().nvexit();
        closeAllForms();
        return width;
    };
    for (const auto& [name, n] : {std::pair{"aanduider", 1}, {"aanduider", 2}, {"badgereadtcp", 1}}) {
        SCOPED_TRACE(name);
        const int dutch = widthIn("N", name, n);
        EXPECT_EQ(widthIn("F", name, n), dutch);
    }
}

} // namespace
} // namespace quendral
