/*
 * Opens the windows of the communication centre, the tag reader, the batch terminal and the touch
 * pages, and checks how they look, where they stand and how they close. Opening the centre also
 * opens the windows of its devices, so most centre tests first register a plain window under the
 * indicators' name. Where placement matters, a test sets up a desk or dock of known size and
 * passes it to the form manager before opening anything. Touch pages are built by hand: choices
 * first, then makescreen, then open, after which the form's result holds the choice.
 */
#include "devices/devices.h"
#include "devices/form_names.h"
#include "devices/forms/commcent.h"
#include "devices/forms/touch_choice.h"
#include "devices/frames/tag_frames.h"
#include "devices/hubs/comm_closing.h"
#include "devices/hubs/gse.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/files.h"
#include "stations/form_names.h"
#include "support/devices/devices_test.h"
#include "support/devices/memory_tcp.h"
#include "support/ui/form_test.h"
#include "support/ui/small_screen.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/form_manager.h"
#include "weighing/form_names.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScopedValueRollback>

#include <set>

namespace quendral {
namespace {

using testing::ElementsAre;

/// Stands in for a station or a weighing screen.
class StackedWindow final : public DeviceWindow {
    Layout layout() override
    {
        return label([] { return QString("12340 kg"); });
    }
    bool initvar() override
    {
        // Puts the window in the column of stations, whose placing several tests measure.
        joinStack();
        return true;
    }
};

struct DeviceForms : FormTest {
    DeviceForms() { registerDevices(); }
    ~DeviceForms() override { closeAllForms(); }

    // Makes the centre open a StackedWindow for an indicator, and adds indicators 1 up to the
    // count. It must run before the centre opens.
    static void useIndicators(int count)
    {
        registerForm<StackedWindow>(forms::aanduider);
        for (int n = 1; n <= count; ++n)
            TestDevices::addIndicator(n);
    }

    static void pressKey(const FormDriver& form, int place)
    {
        // The place counts from 1 on the page in sight, not through the whole list: on a second
        // page, key 1 is that page's first choice.
        form.click(form.form().window()->findChild<QWidget*>("btKey" + QString::number(place)));
    }

    // Filled before the constructor's body registers the device forms, so it holds just the forms
    // known before them.
    const std::vector<FormEntry> earlierForms = registeredForms();
    TestDevices devices;
    ScriptedDevice device{devices.ports, "COM1"};
};

TEST_F(DeviceForms, Gallery)
{
    appl.debug = sysvar.sim = true;
    // An empty sender, so that no window in the gallery gets mail sent.
    scheduledMail.sendNow = [] {};
    showGallery(earlierForms);
}

TEST_F(DeviceForms, TheCentreShowsAndSteersItsLines)
{
    bool closing = false;
    const auto watch = commClosing.subscribe([&] { closing = true; });
    useIndicators(1);
    // With debug on the centre opens in sight. Otherwise it starts minimised, and its fields are
    // not made until it is brought back.
    appl.debug = true;
    const FormDriver centre = open("commcent");
    centre.click("chkLog");
    // Coil 7 has address 0006, as addresses count from 0. The centre shows the frame with its
    // checksum: the bytes add up to 17 in hex, which gives E9.
    device.answers = {asciiFrame("01 0F 0006 0001")};
    gse.setcommand('#' + CodeFunc(1).SCL(7));
    clock.advance(1s);
    EXPECT_EQ(centre.text("AanduiderIn"), ":010F00060001E9");
    EXPECT_EQ(centre.text("chkExclusive"), "1");
    centre.snapshot("commcent-busy");

    centre.click("btStatus").click("chkExclusive").click("btStatus");
    // The first notice comes from ticking the log box above. The other two are the status with the
    // exclusive hold on and after it was clicked off.
    EXPECT_THAT(user.notices, ElementsAre("Logging Turned On", "STATUS : \nGSE EXCLUSIVE", "STATUS : "));
    gse.setoffline(1);
    centre.click("btRefresh");
    EXPECT_FALSE(gse[1].OffLine);
    // A second centre does not stay open, and turning it away must not close the devices of the
    // first.
    EXPECT_FALSE(open("commcent").isOpen());
    clock.advance(1ms);
    EXPECT_FALSE(closing);

    // A lane in a cycle is named first, and a No keeps the centre open.
    gse[1].Cyclussen.running = true;
    gse[1].Cyclussen.state = CycleState::AwaitWeight;
    user.answers = {Answer::No};
    centre.click("btClose");
    EXPECT_THAT(user.messages,
                ElementsAre("Aanduider 1 is bezig met een weging. Het communicatiecentrum toch sluiten ?"));
    // A close that goes through is seen after this same millisecond further on, so silence here
    // means that the No was obeyed.
    clock.advance(1ms);
    EXPECT_FALSE(closing);
    gse[1].Cyclussen.running = false;

    centre.click("btClose");
    clock.advance(1ms);
    EXPECT_TRUE(closing);
    EXPECT_FALSE(devices.ports.openedWith("COM1"));
    EXPECT_TRUE(readFile(commLogPath()).contains("ADR"));
}

TEST_F(DeviceForms, ATagReaderShowsItsConnectionAndTheTagsThatItReads)
{
    tTagreader[1] = {.on = true, .description = "Poort", .ip = "10.1.1.9", .port = "4001"};
    MemoryTcpPorts reader;
    QByteArrayList heard;
    reader.farEnd = [&](const QByteArray& bytes) { heard << bytes; };
    const FormDriver window = open("tagreader_tcp", {1});
    // Gives the window time to make its connection.
    clock.advance(300ms);
    EXPECT_EQ(window.text("txtTagreaderStatus"), "Verbonden");

    window.click("lists");
    // The reader first answers with a single byte and then with a framed tag; the window shows the
    // last six characters of the frame's text as the tag code.
    reader.say("\x12" + tagframes::frame("0101012000A1B2C3"));
    clock.advance(500ms);
    EXPECT_EQ(window.text("txtTagcode"), "A1B2C3");
    EXPECT_TRUE(window.text("edTags").endsWith(" - A1B2C3"));
    // The first byte was sent by the lists button, the second acknowledges the frame.
    EXPECT_THAT(heard, ElementsAre("\x14", "\x06"));
    window.snapshot("tagreader_tcp-open");

    user.inputs = {"01010121"};
    window.click("command");
    // The text typed at the prompt does not go out directly; first comes this one byte.
    EXPECT_EQ(heard.back(), "\x12");
    window.click("close");
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(reader.isConnected());

    // It closes with the communication centre, as the other device windows do.
    const FormDriver again = open("tagreader_tcp", {1});
    clock.advance(300ms);
    ASSERT_TRUE(reader.isConnected());
    commClosing.close();
    clock.advance(1ms);
    EXPECT_FALSE(again.isOpen());
    EXPECT_FALSE(reader.isConnected());
}

TEST_F(DeviceForms, TheCentreStaysMinimisedWhileItsStationsStack)
{
    QMdiArea desktop;
    desktop.show();
    setFormHost(&desktop);
    useIndicators(2);
    openForm(forms::commcent);
    const auto windows = openForms();
    // Two stations and the centre. The stations come first in the list, the centre last, although
    // it was the one asked for.
    ASSERT_EQ(windows.size(), 3);
    // On a desk each form sits in a frame of its own, and it is the frame that is placed and
    // minimised.
    const auto outer = [&](int position) { return windows[position]->window()->parentWidget(); };
    EXPECT_GT(outer(1)->y(), outer(0)->geometry().bottom());

    // When the active window closes, the desk may activate another one; that must not bring the
    // centre back up.
    windows[1]->activate();
    windows[1]->nvexit();
    EXPECT_TRUE(outer(2)->isMinimized());
    // The desk is a local object, so the forms are closed and the host is cleared before it goes.
    closeAllForms();
    setFormHost(nullptr);
}

TEST_F(DeviceForms, TheMainToolbarClosesTheCentreOnlyWhileItIsInSight)
{
    QMdiArea desktop;
    desktop.show();
    setFormHost(&desktop);
    const tmqnavbar toolbar;
    QAction& exit = *toolbar.findChild<QAction*>("btExit");
    useIndicators(1);
    openForm(forms::commcent);
    tmqform& centre = *findOpenForm(forms::commcent);
    ASSERT_TRUE(centre.outerWindow()->isMinimized());
    // The minimised centre still counts as the active form, so the button cannot go by that alone.
    ASSERT_EQ(activeForm(), &centre);

    EXPECT_FALSE(exit.isEnabled());
    // Triggering a disabled action does nothing, so the centre and its port must be untouched.
    exit.trigger();
    EXPECT_TRUE(centre.isOpen());
    EXPECT_TRUE(devices.ports.openedWith("COM1"));

    centre.outerWindow()->showNormal();
    EXPECT_TRUE(exit.isEnabled());
    exit.trigger();
    EXPECT_EQ(gse.Commcent, nullptr);
    EXPECT_FALSE(devices.ports.openedWith("COM1"));
    closeAllForms();
    setFormHost(nullptr);
}

TEST_F(DeviceForms, TheCentreNamesAMissingPortOnceAndStillOpensTheStations)
{
    useIndicators(1);
    // There is no such port. The trouble is told as a failure and not as a message box, and not
    // again in the 30 seconds that follow.
    ms_comportgse = 7;
    EXPECT_TRUE(open("commcent").isOpen());
    EXPECT_EQ(openForms().size(), 2);
    EXPECT_NE(gse.Commcent, nullptr);
    clock.advance(30s);
    EXPECT_THAT(user.messages, ElementsAre());
    EXPECT_THAT(failures, ElementsAre("COM7: poort bestaat niet"));
    failures.clear();
    closeAllForms();
}

TEST_F(DeviceForms, ADeviceWithoutAWindowIsReportedAndTheOthersWork)
{
    useIndicators(2);
    // Indicator 1 now asks for a window that is not registered here. The centre goes on to
    // indicator 2, whose number is the window's parameter.
    tSlave[1].prot = IndicatorProtocol::Tcp;
    EXPECT_TRUE(open("commcent").isOpen());
    EXPECT_EQ(opened("aanduider").form().parameters(), FormArguments{2});
    // Takes the failures out as it compares them, so that none are left over.
    EXPECT_THAT(std::exchange(failures, {}), ElementsAre("Het scherm aanduider_tcp bestaat niet."));
}

TEST_F(DeviceForms, StationsThatDoNotFitTheHeightStartAnotherColumn)
{
    QMdiArea desktop;
    // Too low for four stations above each other, so they must continue beside the first column.
    desktop.setFixedSize(1000, 180);
    desktop.show();
    setFormHost(&desktop);
    useIndicators(4);
    openForm(forms::commcent);
    QRegion taken;
    for (const tmqform* form : openForms()) {
        const QRect place = form->outerWindow()->geometry();
        if (form->name() != "aanduider")
            continue;
        EXPECT_TRUE(desktop.rect().contains(place));
        // Compared with the places collected so far, before its own is added; the other order
        // would make each station overlap itself.
        EXPECT_FALSE(taken.intersects(place));
        taken += place;
    }
    // More than half the desk's width shows that they do not all stand in one column.
    EXPECT_GT(taken.boundingRect().width(), desktop.width() / 2);
    closeAllForms();
}

TEST_F(DeviceForms, InTheDockFurtherColumnsTakeNoRoomThatTheFormsNeed)
{
    useIndicators(4);
    for (const int screen : {1366, 1920}) {
        QMainWindow main;
        // The main window owns its central widget and deletes it, so this needs no delete.
        auto* dock = new DockHost;
        main.setCentralWidget(dock);
        // Room for two stations above each other.
        dock->setFixedHeight(2 * 40);
        main.resize(screen, 300);
        main.show();
        setDockHost(dock);
        appl.horpos = 0;
        openForm(forms::commcent);
        std::set<int> columns;
        int bottom = 0;
        for (const tmqform* form : openForms()) {
            if (form->name() != "aanduider")
                continue;
            // Each distinct left edge is a column. Four stations of 40 pixels on a dock of 80 make
            // two columns of two on the wide screen, and one column running past the bottom on the
            // narrow one.
            columns.insert(form->outerWindow()->x());
            EXPECT_LE(form->outerWindow()->height(), 40);
            bottom = std::max(bottom, form->outerWindow()->geometry().bottom());
        }
        // Beside one column the forms keep 958 pixels on the smallest screen; the rest of the stack runs below it.
        EXPECT_EQ(columns.size(), screen == 1366 ? 1U : 2U) << screen;
        EXPECT_EQ(bottom > dock->height(), screen == 1366) << screen;
        // The forms must be closed and the dock host cleared before the main window takes the dock
        // down with it.
        closeAllForms();
        setDockHost(nullptr);
    }
}

TEST_F(DeviceForms, TheCentreOutlastsAWeighingScreen)
{
    registerForm<StackedWindow>(forms::wegen);
    appl.debug = true;
    const FormDriver centre = open("commcent"), screen = open("wegen");
    // An operator's close is refused as long as the weighing screen is open.
    centre.close();
    EXPECT_THAT(user.messages, ElementsAre("sluit eerst het weegscherm af"));
    EXPECT_TRUE(centre.isOpen());

    // A close for the whole communication does not ask, and passes over that refusal.
    commClosing.close();
    clock.advance(1s);
    EXPECT_FALSE(centre.isOpen());
}

TEST_F(DeviceForms, ASilentBatchTerminalBringsItsWindowForward)
{
    ms_commbatch = 1;
    const FormDriver form = open("tmqcom");
    EXPECT_TRUE(form.form().window()->isMinimized());
    // A minute without any answer is enough to count as off-line and to bring the minimised window
    // up.
    clock.advance(1min);
    EXPECT_FALSE(form.form().window()->isMinimized());
    EXPECT_EQ(form.text("Error"), "Off-Line, Communicatie verbroken ..");
    form.snapshot("tmqcom-off-line");

    // The terminal answers from now on, and the restart button picks the line up again.
    device.answers = {"*01009AJ\r"};
    form.click("btHerstart");
    clock.advance(3s);
    EXPECT_EQ(form.text("Status"), "On-Line ...");
}

TEST_F(DeviceForms, ATabletChoiceIsMadeFromPages)
{
    const auto choice = [this] {
        auto form = std::make_unique<tmqtouchscreenipad>(240, 150);
        for (int number = 1; number <= 14; ++number)
            form->addbutton(QString("GEBROKEN BETONPUIN, GEZEEFD 0/%1").arg(number), QString::number(number));
        // Lays out the pages from the choices added so far, so it comes after addbutton. It
        // returns true when there is something to choose.
        EXPECT_TRUE(form->makescreen("Kies uw produkt"));
        return open(std::move(form));
    };
    const FormDriver form = choice();
    form.snapshot("tmqtouchscreenipad");
    EXPECT_FALSE(form.isEditable("buttonvorige"));
    const auto commands = [&] {
        QWidget* page = form.form().window();
        return page->findChild<QWidget*>("buttonvorige")->mapTo(page, QPoint());
    };
    const QPoint firstPage = commands();
    form.click("buttonvolgende");
    EXPECT_FALSE(form.isEditable("buttonvolgende"));
    EXPECT_EQ(commands(), firstPage) << "the commands stay where they are on a page of two";
    // The first page holds 12 choices, so the second starts at 13 and its key 2 is 14.
    pressKey(form, 2);
    EXPECT_EQ(form.form().result(), Value("14"));

    const FormDriver left = choice();
    // F9 leaves the page with an empty result, which the caller can tell from a choice.
    EXPECT_FALSE(left.press(Qt::Key_F9).isOpen());
    EXPECT_EQ(left.form().result().text(), "");
}

TEST_F(DeviceForms, ATouchKeyShowsItsCaptionCentredOnLinesOfItsOwnWithinTheKey)
{
    auto form = std::make_unique<tmqtouchscreenipad>(160, 80);
    form->addbutton("AA TRANSPORT 1234 - KERKSTRAAT 12", "1");
    form->addbutton("KORT", "2");
    form->makescreen("Selecteer een klant");
    const FormDriver page = open(std::move(form));
    // The rows of the key's face that show any of its caption, and the columns between which it shows.
    struct Ink {
        QList<int> rows;
        int left = -1, right = -1;
    };
    const auto ink = [&](int place) {
        const QImage key =
            page.form().window()->findChild<QWidget*>("btKey" + QString::number(place))->grab().toImage();
        // The colour of the bare face, taken at the top in the middle, just inside the border. Any
        // pixel that differs from it counts as caption.
        const QRgb face = key.pixel(key.width() / 2, 3);
        Ink found;
        // Three pixels are skipped on each side to keep the key's border out of the measurement.
        for (int y = 3; y < key.height() - 3; ++y) {
            for (int x = 3; x < key.width() - 3; ++x) {
                if (key.pixel(x, y) == face)
                    continue;
                if (found.rows.isEmpty() || found.rows.back() != y)
                    found.rows << y;
                found.left = found.left < 0 ? x : std::min(found.left, x);
                found.right = std::max(found.right, x);
            }
        }
        return found;
    };
    const auto lines = [](const Ink& shown) {
        int count = 0;
        // A line of text is a run of adjoining rows: rows 20, 21, 22, 40 and 41 count as two
        // lines, as 40 does not follow 22.
        for (qsizetype at = 0; at < shown.rows.size(); ++at)
            count += at == 0 || shown.rows[at] > shown.rows[at - 1] + 1;
        return count;
    };
    const Ink wrapped = ink(1), single = ink(2);
    EXPECT_GE(lines(wrapped), 2) << "a caption wider than the key wraps";
    EXPECT_EQ(lines(single), 1);
    EXPECT_GE(wrapped.left, 4);
    // The key's columns run from 0 to 159, so 155 leaves four free pixels on the right, as many as
    // on the left.
    EXPECT_LE(wrapped.right, 160 - 5);
    for (const Ink& shown : {wrapped, single}) {
        ASSERT_FALSE(shown.rows.isEmpty());
        // The first and last row of a centred caption add up to about the key's height. A
        // difference of 4 in the sum is 2 pixels off centre.
        EXPECT_NEAR(shown.rows.front() + shown.rows.back(), 80, 4) << "centred from top to bottom";
        EXPECT_NEAR(shown.left + shown.right, 160, 4) << "centred from side to side";
    }
}

TEST(TouchPageLayout, FillsTheMainWindowAndGivesAHeadingRoomInEveryRow)
{
    struct Case {
        QSize window, button;
        bool heading;
        int columns, rows;
        QSize page;
    };
    for (const Case& c :
         {Case{{1024, 768}, {150, 60}, false, 5, 6, {840, 540}}, Case{{1024, 768}, {160, 80}, true, 5, 3, {890, 440}},
          // Too small: the command row still has its three places, and one row of choices stands.
          Case{{300, 200}, {150, 60}, true, 3, 1, {510, 210}}}) {
        const TouchPageLayout layout = touchPageLayout(c.window, c.button, c.heading);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.page, c.page);
    }
}

TEST_F(DeviceForms, ATouchPageLeafsThroughItsChoicesAndHandsOneBack)
{
    QMainWindow main;
    // The size of the main window decides how many keys a page holds, so it is shown before any
    // page is made.
    main.resize(1024, 768);
    main.show();
    const auto enabled = [](const FormDriver& form, const QString& name) {
        // The name belongs to a holder around the button, and it is the button inside that is
        // switched on or off.
        return form.form().window()->findChild<QWidget*>(name)->findChild<QPushButton*>()->isEnabled();
    };
    const auto page = [this](int choices, const QString& message = {}) {
        auto form = std::make_unique<tmqtouchscreen>(150, 60);
        for (int number = 1; number <= choices; ++number)
            form->addbutton(QString("Produkt %1").arg(number), QString("P%1").arg(number));
        // Without choices makescreen returns false, but the page can still be opened and left.
        EXPECT_EQ(form->makescreen(message), choices > 0);
        return open(std::move(form));
    };

    // A page has 5 columns of 6 rows, 30 keys, so 31 choices are the fewest that need a second
    // page.
    const FormDriver form = page(31);
    form.snapshot("tmqtouchscreen");
    EXPECT_FALSE(enabled(form, "buttonvorige"));
    EXPECT_TRUE(enabled(form, "buttonvolgende"));
    form.click(form.form().window()->findChild<QWidget*>("buttonvolgende")->findChild<QPushButton*>());
    EXPECT_FALSE(enabled(form, "buttonvolgende"));
    EXPECT_TRUE(enabled(form, "buttonvorige"));
    EXPECT_EQ(form.form().window()->findChild<QWidget*>("btKey2"), nullptr) << "page 2 holds the 31st alone";
    pressKey(form, 1);
    EXPECT_EQ(form.form().result(), Value("P31"));

    // Leaving, by its button or by F9, chooses nothing.
    const FormDriver exact = page(30);
    EXPECT_FALSE(enabled(exact, "buttonvorige"));
    EXPECT_FALSE(enabled(exact, "buttonvolgende"));
    exact.click(exact.form().window()->findChild<QWidget*>("buttonexit")->findChild<QPushButton*>());
    EXPECT_FALSE(exact.isOpen());
    EXPECT_EQ(exact.form().result().text(), "");
    const FormDriver none = page(0, "Niets");
    EXPECT_FALSE(none.press(Qt::Key_F9).isOpen());
    EXPECT_EQ(none.form().result().text(), "");
}

TEST_F(DeviceForms, ATouchPageKeepsItsCommandRowWhereTheFullGridPutsIt)
{
    QMainWindow main;
    main.resize(1024, 768);
    main.show();
    // Where a key stands on the page, as the driver sees it.
    const auto at = [](const FormDriver& form, const QString& name) {
        QWidget* page = form.form().window();
        return page->findChild<QWidget*>(name)->mapTo(page, QPoint());
    };
    const auto page = [this](int choices) {
        auto form = std::make_unique<tmqtouchscreen>(150, 60);
        for (int number = 1; number <= choices; ++number)
            form->addbutton(QString("Plaat %1").arg(number), QString::number(number));
        form->makescreen();
        return open(std::move(form));
    };
    // 5 columns and 6 rows of 150 x 60 with 15 between: "<" in column 4 and ">" in column 5 under the sixth row.
    const auto expectCommandRow = [&](const FormDriver& form) {
        const QPoint first = at(form, "btKey1");
        EXPECT_EQ(at(form, "buttonexit"), first + QPoint(0, 6 * 75));
        EXPECT_EQ(at(form, "buttonvorige"), first + QPoint(3 * 165, 6 * 75));
        EXPECT_EQ(at(form, "buttonvolgende"), first + QPoint(4 * 165, 6 * 75));
    };

    const FormDriver plates = page(31);
    const QPoint firstPage = at(plates, "buttonvorige");
    expectCommandRow(plates);
    plates.click(plates.form().window()->findChild<QWidget*>("buttonvolgende")->findChild<QPushButton*>());
    expectCommandRow(plates);
    EXPECT_EQ(at(plates, "buttonvorige"), firstPage) << "page 2";

    // Three choices fill part of one row, yet the command keys stay under the sixth, where the
    // driver found them before.
    const FormDriver few = page(3);
    expectCommandRow(few);
    EXPECT_EQ(at(few, "buttonvorige"), firstPage) << "a list of 3";

    // Customers under a heading: 3 rows of 160 x 80.
    auto customers = std::make_unique<tmqtouchscreen>(160, 80);
    customers->addbutton("KLANT 1 - STRAAT 1", "000001");
    customers->makescreen("Kies uw klant");
    const FormDriver heading = open(std::move(customers));
    // One customer is enough to see that the command row keeps its place: past three columns of
    // 160 + 15 and three rows of 80 + 15.
    EXPECT_EQ(at(heading, "buttonvorige"), at(heading, "btKey1") + QPoint(3 * 175, 3 * 95));
}

TEST_F(DeviceForms, ATouchPageOfCustomersFitsTheDeskBesideTheDock)
{
    // The program's window on the smallest screen, with the dock beside the desk where the page opens.
    QMainWindow main;
    main.resize(SmallScreen::screen);
    main.show();
    const SmallScreen screen;
    auto customers = std::make_unique<tmqtouchscreen>(160, 80);
    // More customers than fit on one page, so that the grid is full and the command keys are
    // needed.
    for (int number = 1; number <= 40; ++number)
        customers->addbutton(QString("KLANT %1").arg(number), QString::number(number));
    customers->makescreen("Selecteer een klant");
    const FormDriver page = open(std::move(customers));
    page.snapshot("tmqtouchscreen-klanten");
    // Three separate demands: everything can be reached on the screen, nothing needs scrolling
    // sideways, and no text is cut off.
    EXPECT_EQ(screen.outOfReach(page.form()), QStringList());
    EXPECT_EQ(SmallScreen::scrollsSideways(page.form()), QStringList());
    EXPECT_EQ(SmallScreen::cutOff(page.form()), QStringList());
}

TEST_F(DeviceForms, TheCentreOpenedDuringTheStartFitsOnceTheDeskHasItsSize)
{
    // The start opens the centre before the main window has laid out its desk, which is narrower then, and puts it
    // away minimised; the operator brings it back once the desk has its size.
    useIndicators(1);
    const SmallScreen screen;
    QMdiArea& desk = *FormManager::instance().host();
    const QRect final = desk.geometry();
    // Half the final width and two thirds of the height, as long as the start lasts.
    desk.setGeometry(final.adjusted(0, 0, -final.width() / 2, -final.height() / 3));
    const FormDriver centre = open("commcent");
    ASSERT_TRUE(centre.form().outerWindow()->isMinimized());
    // Its controls never showed, so that minimising it hid none of them again.
    EXPECT_TRUE(centre.form().window()->isHidden());

    desk.setGeometry(final);
    // Lets the desk work through its new size before the centre is restored to it.
    QCoreApplication::processEvents();
    centre.form().outerWindow()->showNormal();
    centre.snapshot("commcent-after-start");
    EXPECT_EQ(SmallScreen::scrollsSideways(centre.form()), QStringList());
    const auto top = [&](const char* button) {
        // Compared in screen coordinates, so that it does not matter in which container each
        // button lies.
        return centre.form().window()->findChild<QWidget*>(button)->mapToGlobal(QPoint()).y();
    };
    EXPECT_EQ(top("btRefresh"), top("btClose")) << "its buttons stand on one line again";
    EXPECT_EQ(screen.outOfReach(centre.form()), QStringList());
}

TEST_F(DeviceForms, TheCentreMakesWhatItHoldsAsItIsBroughtBackAndShowsItAsItWouldHaveInSight)
{
    useIndicators(1);
    const SmallScreen screen;
    QSize inSight;
    QString startsAt;
    {
        // For the first round only: debug opens the centre in sight, to note its size and its
        // first field. The old value returns at the closing brace, so the second centre starts
        // minimised.
        const QScopedValueRollback debugging(appl.debug, true);
        const FormDriver centre = open("commcent");
        ASSERT_FALSE(centre.form().outerWindow()->isMinimized());
        inSight = centre.form().window()->size();
        startsAt = QApplication::focusWidget()->objectName();
        // The centre must be gone before the next one opens, as a second one would be refused.
        closeAllForms();
    }
    const FormDriver centre = open("commcent");
    ASSERT_TRUE(centre.form().outerWindow()->isMinimized());
    EXPECT_EQ(centre.form().window()->findChild<QWidget*>("AanduiderOut"), nullptr) << "made while it lies minimised";
    centre.form().outerWindow()->showNormal();
    // Bringing it back must give the same size and the same starting field as opening it in sight
    // did.
    EXPECT_EQ(centre.form().window()->size(), inSight);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), startsAt);
    EXPECT_TRUE(centre.form().window()->findChild<QWidget*>("AanduiderOut")->isVisible());
}

/// A driver at a touch terminal must not put its pages away: their title bar holds their caption and no buttons, under
/// any window manager.
TEST_F(DeviceForms, TouchFormsHaveATitleBarWithoutButtons)
{
    const auto titleBar = [](const FormDriver& form) {
        const QWidget* window = form.form().outerWindow();
        // The system's own frame is switched off; the title bar is a label that the form draws
        // itself.
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << qPrintable(form.form().title());
        return window->findChild<QLabel*>("titlebar");
    };
    auto plates = std::make_unique<tmqtouchscreen>(150, 60);
    plates->addbutton("1-KDR-482", "000001");
    plates->makescreen("Kies uw nummerplaat");
    const FormDriver page = open(std::move(plates));
    auto products = std::make_unique<tmqtouchscreenipad>(240, 150);
    products->addbutton("Betonpuin", "10");
    products->makescreen("Kies uw produkt");
    const FormDriver tablet = open(std::move(products));
    const FormDriver keyboard = open("tmqkeyboardform", {"AB", 80, 60, "Plaat"});

    for (const auto& [form, caption] : {std::pair(&page, "Kies uw nummerplaat"), std::pair(&tablet, "Kies uw produkt"),
                                        std::pair(&keyboard, "Keyboard")}) {
        const QLabel* bar = titleBar(*form);
        ASSERT_NE(bar, nullptr) << caption;
        EXPECT_EQ(bar->text(), caption);
        // The bar spans the whole page, so no strip is left beside it.
        EXPECT_EQ(bar->width(), form->form().window()->width()) << caption;
    }
    EXPECT_LT(titleBar(tablet)->height(), titleBar(page)->height()) << "the tablet's caption is half as high";
}

TEST_F(DeviceForms, TheTouchKeyboardTypesBehindItsPrompt)
{
    // The places follow the keyboard's layout: first the characters it was given, here A and B,
    // then the four fixed keys.
    enum Key { A = 1, B, Space, Back, Clear, Ok };
    const FormDriver form = open("tmqkeyboardform", {"AB", 80, 60, "Plaat"});
    // Traced: A, cleared to nothing, Back on nothing changes nothing, "B", "B ", "B A", "B AA",
    // and Back leaves "B A".
    for (const Key key : {A, Clear, Back, B, Space, A, A, Back})
        pressKey(form, key);
    EXPECT_EQ(form.text("txtInput"), "Plaat : B A");
    pressKey(form, Ok);
    // The prompt is part of the field on the screen, but not of the result.
    EXPECT_EQ(form.form().result(), Value("B A"));
}

} // namespace
} // namespace quendral
