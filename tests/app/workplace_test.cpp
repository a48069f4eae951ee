/*
 * Starts the main window through Workplace and checks what it sets up: title, menus, hot keys,
 * shortcut menu, desk, and the dock that holds the stations. Tests put most settings, menu files
 * and table rows in place before start(), which shows the window and moves the test clock on so
 * that the delayed steps of the start run. Forms that menus or the start would open are replaced
 * with plain ones by standIn, so a test sees that a form was opened without needing the real one.
 * What goes through MachineRegisterKey outlives workplace.reset(), which is how a later start on
 * the same workstation is imitated.
 */
#include "app/window/desk.h"
#include "app/window/workplace.h"

#include "app/startup/startup.h"
#include "devices/hubs/comm_closing.h"
#include "lib/access/register.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/device_tables.h"
#include "lib/translation/shipped_texts.h"
#include "schema/menu.h"
#include "support/app/app_test.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/paints.h"
#include "ui/form/commands.h"
#include "ui/form/dock.h"

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace quendral {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

struct WorkplaceTest : AppTest {
    WorkplaceTest()
    {
        appl.permissions = false;
        appl.user = appl.username = "ANN";
    }

    // Calling this again in a test is a restart: emplace destroys the former workplace first, so
    // references to its window are dead from then on. Moving the clock by a second runs what the
    // start puts off until the window is shown, such as opening the centre. A test that must look
    // in between builds the workplace itself.
    MainWindow& start()
    {
        MainWindow& window = workplace.emplace([this] { ended = true; }).window();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        clock.advance(1s);
        return window;
    }

    /// A plain form under the name of another.
    static void standIn(const QString& name, bool closetoexit = false, bool docked = false)
    {
        // The flags are captured by value because the form is made later, when something opens it
        // under this name.
        FormTest::standIn(FormRef::fromData(name), [closetoexit, docked] {
            auto form = adHoc([](tmqform& f) { return Column{f.label("Proef")}; });
            form->windowing.closetoexit = closetoexit;
            if (docked)
                keepInDock(*form);
            return form;
        });
    }

    /// The letter that an entry's "&" marks, in capitals.
    static QChar accessKey(const QAction* action)
    {
        const QRegularExpressionMatch marked = QRegularExpression("&([^&])").match(action->text());
        // An entry without a mark gives a null QChar, which callers have to test for.
        return marked.hasMatch() ? marked.captured(1).at(0).toUpper() : QChar();
    }

    /// Every entry that a menu and its submenus show has a key of its own in that menu.
    static void expectAccessKeys(QMenu& menu)
    {
        // A menu makes its entries when it is about to show, so the signal is sent by hand;
        // without it there might be nothing to check.
        Q_EMIT menu.aboutToShow();
        QSet<QChar> keys;
        for (const QAction* action : menu.actions()) {
            // Hidden entries are left out, so one may share its key with a visible entry until a
            // condition shows it.
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QChar key = accessKey(action);
            EXPECT_FALSE(key.isNull()) << qPrintable(action->text());
            EXPECT_FALSE(keys.contains(key)) << qPrintable(menu.title() + ": " + action->text());
            keys.insert(key);
            // The call below starts with a set of its own, so a submenu may use the letters of its
            // parent again.
            if (action->menu())
                expectAccessKeys(*action->menu());
        }
    }

    // Null is accepted and gives no lines, so the result of rightClick() can be passed on
    // directly.
    static QStringList linesOf(const QWidget* menu)
    {
        QStringList lines;
        for (const QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            // Only an "&" that no other "&" follows is removed: "&Openen" becomes "Openen", and "A
            // && B" becomes "A & B", as the user sees it.
            if (action->isVisible() && !action->isSeparator())
                lines << QString(action->text()).remove(QRegularExpression("&(?!&)"));
        }
        return lines;
    }

    /// A pulldown of the menu bar as the user opens it, which makes its entries.
    QMenu* group(int position)
    {
        // The position counts hidden groups too. The [weighing] entries of an edition's menu file
        // come in group 0.
        QMenu* pulldown = workplace->window().menuBar()->actions().at(position)->menu();
        Q_EMIT pulldown->aboutToShow();
        return pulldown;
    }
    void press(Qt::Key key, Qt::KeyboardModifier modifier = {})
    {
        QTest::keyClick(workplace->window().windowHandle(), key, modifier);
    }

    // The event is handled before sendEvent returns, so the popup is already the active one here.
    // Without a menu the result is null. This relies on the menu being shown without waiting for
    // its choice.
    QMenu* rightClick()
    {
        QWidget* background = workplace->window().desk().viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, background->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(background, &click);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // With an action the row defines a command, as the tests do under *SYSTEEM; without one it
    // merely refers to a command by its code. The label starts with a space to show that the menu
    // trims it: " Open A" appears as "Open A".
    static void addShortCut(const QString& owner, const QString& code, int order, const QString& action = {})
    {
        Menu row;
        row.mn_user = owner;
        row.mn_code = code;
        row.mn_order = order;
        row.mn_label = action.isEmpty() ? "" : " Open " + code;
        row.mn_action = action;
        insert(row);
    }

    // Set by the callback that the workplace calls when the program may end.
    bool ended = false;
    // Optional, so that a test can destroy the window and start another one.
    std::optional<Workplace> workplace;
};

TEST_F(WorkplaceTest, TheWindowNamesFirmAndUserAndSpeaksFrench)
{
    sysvar.firma1 = "De Kaai ";
    appl.taal = "F";
    appl.login_exclusive = true;
    // Taking the list empties it, so the second call reports only texts that the window itself
    // asked for without a French translation.
    takeUntranslated();
    const MainWindow& window = start();
    // The space after the firm's name must not reach the title.
    EXPECT_EQ(window.windowTitle(), "Quendral - De Kaai [ANN]");
    EXPECT_THAT(linesOf(window.menuBar()), Contains("Système"));
    EXPECT_THAT(takeUntranslated(), ElementsAre());
}

TEST_F(WorkplaceTest, ClosingIsRefusedWhileAScreenMustBeClosedFirst)
{
    standIn("wegen");
    standIn("fiche", true);
    MainWindow& window = start();
    bool closing = false;
    const auto watch = commClosing.subscribe([&] { closing = true; });
    // Each form blocks closing in its own way: "wegen" with a message about the weighing screen,
    // "fiche" because it was made with closetoexit.
    for (const char* form : {"wegen", "fiche"}) {
        openForm(FormRef::fromData(form));
        EXPECT_FALSE(window.close());
        // Work that a refused close had wrongly put on a timer would run now and be noticed by the
        // check below.
        clock.advance(1ms);
        EXPECT_FALSE(ended || closing);
        closeAllForms();
    }
    EXPECT_THAT(user.messages, ElementsAre("sluit eerst het weegscherm af", "Sluit eerst alle open schermen af !"));
    window.close();
    EXPECT_TRUE(ended);
}

TEST_F(WorkplaceTest, TheEditionsMenuIsAddedAndItsConditionsFollowTheSettings)
{
    standIn("fiche");
    sysvar.weeg_versie = "Qerna";
    // An entry is a number, a label and a form, with a condition as an optional fourth part.
    // "Soms" therefore stays hidden as long as sysvar.sim is off.
    dossier.writeFile("PROG/MENU_QERNA.menu", "[weighing]\n1 | Eigen | fiche\n2 | Soms | fiche | if sysvar.sim\n");
    start();
    EXPECT_THAT(linesOf(group(0)), Not(Contains("Soms")));

    group(0)->actions().first()->trigger();
    // The setting changes while the form is open, and the menu has to follow it once the form
    // closes, without a restart.
    sysvar.sim = true;
    opened("fiche").close();
    EXPECT_THAT(linesOf(group(0)), Contains("Soms"));

    // With boek on, a new start leaves out the edition's menu, although the file and weeg_versie
    // are unchanged.
    appl.boek = true;
    start();
    EXPECT_THAT(linesOf(group(0)), Not(Contains("Eigen")));
}

TEST_F(WorkplaceTest, AnEditionChosenInTheSettingsBringsTheFormsOfItsExchanges)
{
    // One edition as the settings offer it, with the submenu it must bring.
    struct Case {
        const char* offered;
        const char* submenu;
        QStringList entries;
        // An index into all actions of the submenu, so separators and hidden entries count as
        // well, which they do not in entries. For Pemra, 1 is "Inlezen orders".
        int dialogEntry;
        const char* dialog; ///< what that entry opens
    };
    for (const Case& edition :
         {Case{"Pemra Carvex", "Pemra", {"Orders", "Inlezen orders"}, 1, "pemra_orders_import"},
          Case{"Olvaq", "Olvaq", {"Import bestanden", "Export bestanden", "Instellingen"}, 0, "olvaq_import"}}) {
        SCOPED_TRACE(edition.offered);
        // Takes away the edition chosen in the round before; the check that there is no submenu
        // yet depends on it.
        sysvar.weeg_versie = "-";
        start().resize(1366, 768); // the settings fill a screen
        // Looks the submenu up anew at each call, because opening the group can make its entries
        // again and an older pointer could be stale.
        const auto submenu = [this, &edition]() -> QMenu* {
            for (const QAction* entry : group(0)->actions())
                if (entry->isVisible() && entry->menu() && QString(entry->text()).remove(u'&') == edition.submenu)
                    return entry->menu();
            return nullptr;
        };
        EXPECT_FALSE(submenu());

        openForm(FormRef::fromData("sysqndl2"));
        opened("sysqndl2").choose("cboVersie", "Weegscherm").choose("cboWeegVersies", edition.offered).click("btOk");
        // The window has not been restarted since OK, so the submenu has to appear in the running
        // program.
        QMenu* entries = submenu();
        ASSERT_TRUE(entries);
        EXPECT_EQ(linesOf(entries), edition.entries);
        onDialog(edition.dialog, [](const FormDriver& dialog) { dialog.close(); });
        entries->actions().at(edition.dialogEntry)->trigger();
        closeAllForms();
    }
}

TEST_F(WorkplaceTest, NeitherABrokenMenuNorAMissingToolbarKeepsTheCentreFromStarting)
{
    standIn("commcent");
    sysvar.weeg_versie = "Qerna";
    // The expimpbar setting makes the start run tmqexpimp, which is registered below to throw.
    sysvar.__communicatie_autostart = sysvar.expimpbar = true;
    registerCommand("tmqexpimp", [] { throw Error("stuk"); });
    dossier.writeFile("PROG/menu_qerna.menu", "onzin");
    start();
    EXPECT_TRUE(opened("commcent").isOpen());
    // One failure is for the unreadable menu file and one for the toolbar. Both are recorded, and
    // neither stops the steps that follow.
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(WorkplaceTest, TheInvoicingPackageLeavesTheLanesAloneAndWorksFromTheManagementToolbar)
{
    standIn("commcent");
    sysvar.__communicatie_autostart = true;
    sysvar.aanduiderN[1] = sysvar.badge = sysvar.badgeN[1] = true;
    sysvar.badgenameN[1] = "Ingang";
    // The settings are loaded again in each round below, so these values must be stored first.
    sysvar.save();
    const auto shown = [](const QWidget& window) {
        QStringList lines;
        for (const QToolBar* bar : window.findChildren<QToolBar*>())
            lines << linesOf(bar);
        // A pulldown makes its submenus when it opens.
        QSet<const QMenu*> opened;
        // Opening a menu can make further menus, so passes go on until one finds nothing new. The
        // exchange clears the flag at the start of a pass, and opened keeps a menu from being
        // listed twice.
        for (bool more = true; std::exchange(more, false);) {
            for (QMenu* menu : window.findChildren<QMenu*>()) {
                if (opened.contains(menu))
                    continue;
                opened.insert(menu);
                Q_EMIT menu->aboutToShow();
                lines << linesOf(menu);
                more = true;
            }
        }
        return lines;
    };
    // The flag belongs to the whole program, so it is put back even if the test leaves early.
    const auto restore = qScopeGuard([] { appl.trevinox = true; });
    // The package first: a start reads the devices once.
    tBadge[1] = {};
    for (const bool weighs : {false, true}) {
        SCOPED_TRACE(weighs ? "the weighing program" : "the invoicing package");
        appl.trevinox = weighs;
        loadDossierSettings();
        EXPECT_EQ(tBadge[1].name, "") << "the devices are read once the window is on screen";
        MainWindow& window = start();
        EXPECT_EQ(tBadge[1].name, weighs ? "Ingang" : "") << "the devices are read by the weighing program alone";
        EXPECT_EQ(opened("commcent").isOpen(), weighs);
        closeAllForms();
        const QStringList lines = shown(window);
        for (const char* entry :
             {"Weegbrug", "Controlecentrum aanduiders", "Communicatie weegsysteem", "Chauffeurskiosk", "Diagnose",
              "Berichten communicatie", "Test seriële poort", "TCP-server"})
            EXPECT_EQ(lines.contains(entry), weighs) << entry;
        EXPECT_EQ(bool(window.findChild<QToolBar*>("BeheerBar")), !weighs);
        // The action that would open the centre must also do nothing in the invoicing package. The
        // forms were closed above, so a centre opened at the start cannot satisfy this check.
        runAction("weighbridges");
        EXPECT_EQ(opened("commcent").isOpen(), weighs);
        closeAllForms();
        // The window goes before the next round changes trevinox and loads the settings, so each
        // round begins as a real start does.
        workplace.reset();
    }
}

TEST_F(WorkplaceTest, TheBridgesComeForwardWithTheKeyboardAtTheFirst)
{
    standIn("aanduider", false, true);
    // The centre opens the bridges before its own window shows.
    FormTest::standIn(FormRef::fromData("commcent"), [] {
        // Bridge 2 opens last, so without a deliberate step the keyboard would not end up at
        // bridge 1.
        for (const int n : {1, 2})
            openForm(FormRef::fromData("aanduider"), {n});
        return adHoc([](tmqform& f) { return Column{f.label("Proef")}; });
    });
    sysvar.aanduiderN[1] = sysvar.aanduiderN[2] = true;
    sysvar.__communicatie_autostart = true;
    start();
    ASSERT_TRUE(activeForm());
    EXPECT_EQ(activeForm()->name(), "aanduider");
    // Parameters count from 1, so this is the n that the form was opened with.
    EXPECT_EQ(activeForm()->parameter(1), Value(1));
}

TEST_F(WorkplaceTest, ADockThatHoldsTheStationsFromTheStartHasTheWidthThatTheyGaveItLastTime)
{
    standIn("aanduider", false, true);
    FormTest::standIn(FormRef::fromData("commcent"), [] {
        openForm(FormRef::fromData("aanduider"), {1});
        return adHoc([](tmqform& f) { return Column{f.label("Proef")}; });
    });
    sysvar.aanduiderN[1] = true;
    sysvar.__communicatie_autostart = true;
    // The desk's width as the window is first on screen, and once the centre has opened the station.
    const auto deskWidths = [this] {
        // start() is not used here because it moves the clock on by itself, and the width before
        // that moment is half of the result.
        MainWindow& window = workplace.emplace([this] { ended = true; }).window();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        const int before = window.desk().width();
        clock.advance(1s);
        // Layout changes are posted as events and must be handled before the desk is measured.
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened("aanduider").isOpen());
        const int after = window.desk().width();
        closeAllForms();
        workplace.reset();
        return std::pair{before, after};
    };
    const auto [first, fitted] = deskWidths();
    // If the first start already had the final width, the equal pairs below would prove nothing,
    // hence the assertion.
    ASSERT_NE(first, fitted) << "the first start of a workstation cannot know the width";
    // With one argument the key is read, with two it is written. The value is a side and a width,
    // such as "L 420".
    EXPECT_TRUE(MachineRegisterKey("DCK").startsWith("L ")) << qPrintable(MachineRegisterKey("DCK"));
    // On the second start the desk has its final width from the first moment, so the centre
    // opening its station moves nothing.
    EXPECT_EQ(deskWidths(), std::pair(fitted, fitted));
    // A dock on the right keeps its side and its width; one that a version before stored without its width is fitted
    // as before.
    MachineRegisterKey("DCK", MachineRegisterKey("DCK").replace('L', 'R'));
    // Only the letter was changed, so the stored width must still be applied on the other side.
    EXPECT_EQ(deskWidths(), std::pair(fitted, fitted));
    EXPECT_TRUE(MachineRegisterKey("DCK").startsWith("R ")) << qPrintable(MachineRegisterKey("DCK"));
    MachineRegisterKey("DCK", "L");
    // Without a stored width the dock is fitted late, just as on the very first start.
    EXPECT_EQ(deskWidths(), std::pair(first, fitted));
}

TEST_F(WorkplaceTest, TheDocksWidthIsKeptOnceTheStationsHaveGivenItAndNotOnlyWhenTheProgramEnds)
{
    standIn("aanduider", false, true);
    FormTest::standIn(FormRef::fromData("commcent"), [] {
        openForm(FormRef::fromData("aanduider"), {1});
        return adHoc([](tmqform& f) { return Column{f.label("Proef")}; });
    });
    sysvar.aanduiderN[1] = true;
    sysvar.__communicatie_autostart = true;
    MainWindow& window = start();
    QCoreApplication::processEvents();
    ASSERT_TRUE(opened("aanduider").isOpen());
    const auto* area = window.stations().findChild<QScrollArea*>("stationArea");
    ASSERT_TRUE(area);
    // The value expected in the register is built from the width that the station has by now given
    // the scroll area.
    const QString kept = "L " + QString::number(area->minimumWidth());
    // Not while the windows that open together still widen it: each write waits for the disk.
    EXPECT_NE(MachineRegisterKey("DCK"), kept);
    // The delay before the write passes while the window is still open, so the value cannot come
    // from the end of the program.
    clock.advance(3s);
    QCoreApplication::processEvents();
    EXPECT_EQ(MachineRegisterKey("DCK"), kept);
}

TEST_F(WorkplaceTest, ADockThatTheCentreLeavesEmptyGivesTheDeskItsRoom)
{
    // As when the ports of the stations are not known: the centre opens no station.
    registerCommand("weighbridges", [] {});
    sysvar.__communicatie_autostart = true;
    MainWindow& window = start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.stations().isVisible());
    // A desk as wide as the window shows that the empty dock is not merely hidden but takes up no
    // room.
    EXPECT_EQ(window.desk().width(), window.width());
}

TEST_F(WorkplaceTest, WhereTheToolbarIsShortTheQuickButtonsShowTheirIconsAndTheMessageItsText)
{
    appl.lblautomessage = "Démarrage : 30/12/2026 21:21:38";
    MainWindow& window = start();
    const auto& bar = *window.findChild<QToolBar*>("quickBar");
    const auto& message = *window.findChild<QLabel*>("laneMessage");
    ASSERT_FALSE(bar.actions().isEmpty());
    for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        // Laying out again takes Qt's own events in real time, which the test clock does not move.
        QTest::qWait(50);
        // At 1366 the quick buttons have room for their texts; at 1024 they must fall back to
        // icons.
        const bool wide = size.width() > 1024;
        EXPECT_EQ(bar.toolButtonStyle(), wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        // The height that the wrapped text needs at the present width must fit in the label,
        // otherwise part of the message would be cut off.
        EXPECT_LE(message.heightForWidth(message.width()), message.height()) << message.width();
        for (QAction* action : bar.actions()) {
            const QWidget* button = bar.widgetForAction(action);
            // Widgets other than buttons in the bar are skipped. A button that Qt has moved behind
            // the extension is not visible, although its action still is.
            if (action->isVisible() && qobject_cast<const QToolButton*>(button))
                EXPECT_TRUE(button->isVisible()) << qPrintable(action->text() + " is behind the extension");
        }
    }
}

TEST_F(WorkplaceTest, TheWindowPaintsItsTextsInTheFontsWhoseGlyphsTheStartDrawsAhead)
{
    MainWindow& window = start();
    // Fonts are reduced to what FontsPainted compares, so that both sides of the check are sets of
    // the same kind.
    std::set<FontsPainted::Font> ahead;
    for (const QFont& font : MainWindow::fonts())
        ahead.insert(FontsPainted::of(font));
    FontsPainted painted(window.size());
    // Renders into a device that notes the fonts used. The sets must be equal, so a font that is
    // painted but not announced fails, and so does one that is announced but never painted.
    window.render(&painted);
    EXPECT_EQ(painted.fonts(), ahead);
}

TEST_F(WorkplaceTest, HotKeysActOncePerPress)
{
    standIn("propadv");
    start();
    // These keys are toggles: if one press acted twice, its flag would be off again at the check
    // below.
    press(Qt::Key_D, Qt::ControlModifier);
    press(Qt::Key_L, Qt::ControlModifier);
    press(Qt::Key_R, Qt::ControlModifier);
    press(Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(appl.debug && appl.log && appl.modifyreport && opened("propadv").isOpen());
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(user.notices.last(), "Modify Report OFF");
}

TEST_F(WorkplaceTest, TheShortCutMenuHasTheSharedEntriesFirstAndOnlyWhatTheCatalogueKnows)
{
    standIn("fiche");
    start();
    sysvar.shortcutmenu = true;
    // The setting is on but no entries exist yet, so there is no menu at all rather than an empty
    // one.
    EXPECT_FALSE(rightClick());

    // The *SYSTEEM rows are the catalogue that the others refer to. The shared A comes first in
    // spite of its order 9, then ANN's own B (1) and A (2). WEG is dropped because the catalogue
    // lacks it, and ANNE's row must not be taken for ANN's although the name begins the same way.
    addShortCut("*SYSTEEM", "A", 1, "fiche");
    addShortCut("*SYSTEEM", "B", 2, "tmqinfo");
    addShortCut("ANN", "A", 2);
    addShortCut("ANN", "B", 1);
    addShortCut("ANN", "WEG", 3);
    addShortCut("ANNE", "B", 1);
    addShortCut("*ALLUSERS", "A", 9);
    sysvar.shortcutmenu = false;
    EXPECT_FALSE(rightClick());
    sysvar.shortcutmenu = true;
    QMenu* menu = rightClick();
    ASSERT_THAT(linesOf(menu), ElementsAre("Open A", "Open B", "Open A"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    EXPECT_TRUE(opened("fiche").isOpen());
}

TEST_F(WorkplaceTest, TheShortCutMenuOffersItsCommandsInTheProgramsLanguage)
{
    standIn("tmqinfo");
    start();
    sysvar.shortcutmenu = true;
    // The language changes after the start, so the label has to be translated when the menu opens.
    appl.taal = "F";
    Menu command;
    command.mn_user = "*SYSTEEM";
    command.mn_code = "CALC";
    command.mn_order = 1;
    command.mn_label = "Rekenmachine";
    command.mn_action = "tmqinfo";
    insert(command);
    // The shared list only refers to the code; the label comes from the catalogue row and is shown
    // as "Calculatrice".
    addShortCut("*ALLUSERS", "CALC", 1);
    EXPECT_THAT(linesOf(rightClick()), ElementsAre("Calculatrice"));
}

TEST_F(WorkplaceTest, AKeyBeforeTheRightClickOpensADefinition)
{
    standIn("menudefine");
    sysvar.shortcutmenu = true;
    start();
    // The key pressed just before the right click decides what opens: Space gives menudefine
    // without arguments, A gives it the shared owner.
    for (const auto& [key, arguments] : {std::pair{Qt::Key_Space, FormArguments()}, {Qt::Key_A, {"*ALLUSERS"}}}) {
        press(key);
        rightClick();
        EXPECT_EQ(opened("menudefine").form().parameters(), arguments);
        // Closed here so that the next round finds the form it opened itself.
        closeAllForms();
    }
}

TEST_F(WorkplaceTest, TheDeskShowsTheWorkstationsPictureOnItsColour)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(appl.path("logo.png"));
    // The file was saved as logo.png, so it must be found whatever the case of the name.
    sysvar.__screen_picture = "LOGO.PNG";
    // The lowest byte of this number is red, so 255 must come out as pure red.
    sysvar.__screen_backcolor = 255;
    const QImage desk = start().desk().grab().toImage();
    EXPECT_EQ(desk.pixelColor(desk.rect().center()), QColor(Qt::green));
    // The picture is 20 pixels wide and centred, so it ends 10 pixels from the middle; a point 15
    // pixels to the right already lies on the background.
    EXPECT_EQ(desk.pixelColor(desk.rect().center() + QPoint(15, 0)), QColor(Qt::red));
}

TEST_F(WorkplaceTest, TheStationsLieInADockThatFormsDoNotCoverAndThatKeepsItsPlace)
{
    standIn("aanduider", false, true);
    standIn("fiche");
    MainWindow& window = start();
    // Without a station in it the dock stays hidden.
    EXPECT_FALSE(window.stations().isVisible());

    openForm(FormRef::fromData("aanduider"));
    openForm(FormRef::fromData("fiche"));
    const FormDriver docked = opened("aanduider");
    const FormDriver form = opened("fiche");
    ASSERT_TRUE(window.stations().isVisible());
    EXPECT_TRUE(window.stations().isAncestorOf(docked.form().window()));
    EXPECT_TRUE(window.desk().isAncestorOf(form.form().window()));
    // Both rectangles are mapped to the window's coordinates, otherwise intersects would compare
    // positions with different origins.
    const QRect dock(window.stations().mapTo(&window, QPoint()), window.stations().size());
    const QRect desk(window.desk().mapTo(&window, QPoint()), window.desk().size());
    EXPECT_FALSE(dock.intersects(desk));

    // Moved to a second screen, it comes back there; a place that no screen shows any more falls back to the edge.
    window.stations().setFloating(true);
    window.stations().setGeometry(40, 50, 420, 500);
    closeAllForms();
    workplace.reset();
    start();
    // The dock shows again only when it has a station to hold, so one is opened before its place
    // is checked.
    openForm(FormRef::fromData("aanduider"));
    EXPECT_TRUE(workplace->window().stations().isFloating());
    EXPECT_EQ(workplace->window().stations().geometry().topLeft(), QPoint(40, 50));
    closeAllForms();
    // A floating dock is stored as F with x, y, width and height. No screen reaches x = 90000, so
    // the dock must return to the window's edge.
    MachineRegisterKey("DCK", "F 90000 50 420 500");
    workplace.reset();
    start();
    EXPECT_FALSE(workplace->window().stations().isFloating());
    closeAllForms();
    MachineRegisterKey("DCK", "R");
    workplace.reset();
    EXPECT_EQ(start().dockWidgetArea(&workplace->window().stations()), Qt::RightDockWidgetArea);
}

TEST_F(WorkplaceTest, ADockThatScrollsDownwardsLeavesItsWindowsRoomBesideTheScrollBar)
{
    // A station's window taller than the dock.
    FormTest::standIn(FormRef::fromData("aanduider"), [] {
        // Forty lines make the form taller than the dock, which forces a vertical scroll bar.
        auto form = adHoc([](tmqform& f) {
            Column lines;
            for (int line = 1; line <= 40; ++line)
                lines.add(f.label("Proef").named(QString("regel%1").arg(line)));
            return lines;
        });
        keepInDock(*form);
        return form;
    });
    MainWindow& window = start();
    openForm(FormRef::fromData("aanduider"));
    QCoreApplication::processEvents();
    const auto* area = window.stations().findChild<QScrollArea*>("stationArea");
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    // With nothing to scroll sideways, the vertical bar takes no width from the station's window.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    // Scrolled down, as the dock is when a form opens on the desk beside it, it keeps the room of its scroll bar.
    const int room = area->minimumWidth();
    // The position of the scroll bar must not influence the width, so the same checks are made
    // again at the bottom.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    standIn("fiche");
    openForm(FormRef::fromData("fiche"));
    QCoreApplication::processEvents();
    EXPECT_EQ(area->minimumWidth(), room);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
}

TEST_F(WorkplaceTest, TheScrollBarOfADockTallerThanTheScreenIsPaintedOnceWithTheWindowsThatTheCentreOpens)
{
    FormTest::standIn(FormRef::fromData("aanduider"), [] {
        auto form = adHoc([](tmqform& f) {
            Column lines;
            for (int line = 1; line <= 40; ++line)
                lines.add(f.label("Proef").named(QString("regel%1").arg(line)));
            return lines;
        });
        keepInDock(*form);
        return form;
    });
    FormTest::standIn(FormRef::fromData("commcent"), [] {
        openForm(FormRef::fromData("aanduider"), {1});
        return adHoc([](tmqform& f) { return Column{f.label("Proef")}; });
    });
    sysvar.aanduiderN[1] = true;
    sysvar.__communicatie_autostart = true;
    // Built without start(), because the paint counter has to be in place after the window shows
    // and before the clock lets the centre open its station.
    MainWindow& window = workplace.emplace([this] { ended = true; }).window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* area = window.stations().findChild<QScrollArea*>("stationArea");
    ASSERT_TRUE(area);
    const Paints paints(*area->verticalScrollBar());
    clock.advance(1s);
    // Handling one event can post the next, so several rounds are needed before a second painting
    // could be ruled out.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    ASSERT_TRUE(opened("aanduider").isOpen());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(paints.count, 1);
}

TEST_F(WorkplaceTest, EveryMenuEntryHasAnAccessKeyOfItsOwnAndTheKeysOpenIt)
{
    standIn("tmquserlog");
    MainWindow& window = start();
    QSet<QChar> groups;
    for (const QAction* group : window.menuBar()->actions()) {
        if (!group->isVisible())
            continue;
        // The keys of the menu bar are compared among themselves; the call below checks those
        // inside each group.
        EXPECT_FALSE(groups.contains(accessKey(group))) << qPrintable(group->text());
        groups.insert(accessKey(group));
        expectAccessKeys(*group->menu());
    }

    // Systeem, then Ingelogde gebruikers, by their keys alone.
    const auto entryOf = [](const QList<QAction*>& entries, const QString& text) -> QAction* {
        for (QAction* entry : entries)
            if (QString(entry->text()).remove(u'&') == text)
                return entry;
        return nullptr;
    };
    QAction* system = entryOf(window.menuBar()->actions(), "Systeem");
    ASSERT_TRUE(system);
    // The entries exist by now because expectAccessKeys opened each visible group in the loop
    // above.
    QAction* users = entryOf(system->menu()->actions(), "Ingelogde gebruikers");
    ASSERT_TRUE(users);
    // Alt and the letter go to the window to open the group. The second key goes to the open menu
    // without Alt, and only after the menu is really visible.
    QTest::keyClick(window.windowHandle(), Qt::Key(accessKey(system).unicode()), Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return system->menu()->isVisible(); }));
    QTest::keyClick(system->menu(), Qt::Key(accessKey(users).unicode()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return opened("tmquserlog").isOpen(); }));
}

TEST_F(WorkplaceTest, APulldownThatTheConditionsShowOnceAFormClosesTakesAKeyOfItsOwn)
{
    standIn("fiche");
    sysvar.weeg_versie = "Qerna";
    // The only entry under [claims] has a condition that is not met yet, so that group is absent
    // from the menu bar at first.
    dossier.writeFile("PROG/MENU_QERNA.menu",
                      "[weighing]\n1 | Eigen | fiche\n[claims]\n1 | Soms | fiche | if sysvar.sim\n");
    MainWindow& window = start();
    const auto shownKeys = [&window] {
        QList<QChar> keys;
        for (const QAction* group : window.menuBar()->actions()) {
            if (group->isVisible())
                keys << accessKey(group);
        }
        return keys;
    };
    const QList<QChar> before = shownKeys();

    group(0)->actions().first()->trigger();
    sysvar.sim = true;
    opened("fiche").close();
    const QList<QChar> after = shownKeys();
    // Exactly one group has joined the bar; its key had to be chosen beside those already in use.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_FALSE(after.contains(QChar()));
    // A set drops duplicates, so equal sizes mean that no two groups share a key.
    EXPECT_EQ(QSet<QChar>(after.begin(), after.end()).size(), after.size());
}

TEST_F(WorkplaceTest, TheMachineKeyIsWrittenOnlyTheFirstTime)
{
    // The first load writes ATC from the settings as they are then. The second load finds autocom
    // changed but must leave the key at "NO".
    loadDossierSettings();
    sysvar.autocom = true;
    sysvar.save();
    loadDossierSettings();
    EXPECT_EQ(MachineRegisterKey("ATC"), "NO");
    EXPECT_EQ(lists::talen.size(), 4);
}

} // namespace
} // namespace quendral
