#include "app/window/desk.h"
#include "app/window/workplace.h"

#include "app/startup/startup.h"
#include "lib/access/register.h"
#include "lib/appl/code_lists.h"
#include "lib/translation/shipped_texts.h"
#include "schema/menu.h"
#include "support/app/app_test.h"
#include "support/ui/ad_hoc_form.h"
#include "ui/form/commands.h"

#include <QMenuBar>
#include <QTest>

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

    MainWindow& start()
    {
        MainWindow& window = workplace.emplace([this] { ended = true; }).window();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        clock.advance(1s);
        return window;
    }

    /// A plain form under the name of another.
    static void standIn(const QString& name, bool closetoexit = false)
    {
        FormTest::standIn(FormRef::fromData(name), [closetoexit] {
            auto form = adHoc([](tmqform& f) { return Column{f.label("Proef")}; });
            form->closetoexit = closetoexit;
            return form;
        });
    }

    static QStringList linesOf(const QWidget* menu)
    {
        QStringList lines;
        for (const QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->isVisible() && !action->isSeparator())
                lines << action->text();
        }
        return lines;
    }

    QMenu* group(int position) { return workplace->window().menuBar()->actions().at(position)->menu(); }
    void press(Qt::Key key, Qt::KeyboardModifier modifier = {})
    {
        QTest::keyClick(workplace->window().windowHandle(), key, modifier);
    }

    QMenu* rightClick()
    {
        QWidget* background = workplace->window().desk().viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, background->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(background, &click);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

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

    bool ended = false;
    std::optional<Workplace> workplace;
};

TEST_F(WorkplaceTest, TheWindowNamesFirmAndUserAndSpeaksFrench)
{
    sysvar.firma1 = "De Kaai ";
    appl.taal = "F";
    appl.login_exclusive = true;
    takeUntranslated();
    const MainWindow& window = start();
    EXPECT_EQ(window.windowTitle(), "Quendral - De Kaai [ANN]");
    EXPECT_THAT(linesOf(window.menuBar()), Contains("Système"));
    EXPECT_THAT(takeUntranslated(), ElementsAre());
}

TEST_F(WorkplaceTest, ClosingIsRefusedWhileAScreenMustBeClosedFirst)
{
    standIn("wegen");
    standIn("fiche", true);
    MainWindow& window = start();
    for (const char* form : {"wegen", "fiche"}) {
        openForm(FormRef::fromData(form));
        EXPECT_FALSE(window.close());
        EXPECT_FALSE(ended || appl.closecomm);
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
    dossier.writeFile("PROG/MENU_QERNA.menu", "[weighing]\n1 | Eigen | fiche\n2 | Soms | fiche | if sysvar.sim\n");
    start();
    EXPECT_THAT(linesOf(group(0)), Not(Contains("Soms")));

    group(0)->actions().first()->trigger();
    sysvar.sim = true;
    opened("fiche").close();
    EXPECT_THAT(linesOf(group(0)), Contains("Soms"));

    appl.boek = true;
    start();
    EXPECT_THAT(linesOf(group(0)), Not(Contains("Eigen")));
}

TEST_F(WorkplaceTest, NeitherABrokenMenuNorAMissingToolbarKeepsTheCentreFromStarting)
{
    standIn("commcent");
    sysvar.weeg_versie = "Qerna";
    sysvar.__communicatie_autostart = sysvar.expimpbar = true;
    registerCommand("tmqexpimp", [] { throw Error("stuk"); });
    dossier.writeFile("PROG/menu_qerna.menu", "onzin");
    start();
    EXPECT_TRUE(opened("commcent").isOpen());
    EXPECT_EQ(failures.size(), 2);
}

TEST_F(WorkplaceTest, HotKeysActOncePerPress)
{
    standIn("propadv");
    start();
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
    EXPECT_FALSE(rightClick());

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

TEST_F(WorkplaceTest, AKeyBeforeTheRightClickOpensADefinition)
{
    standIn("menudefine");
    sysvar.shortcutmenu = true;
    start();
    for (const auto& [key, arguments] : {std::pair{Qt::Key_Space, FormArguments()}, {Qt::Key_A, {"*ALLUSERS"}}}) {
        press(key);
        rightClick();
        EXPECT_EQ(opened("menudefine").form().parameters, arguments);
        closeAllForms();
    }
}

TEST_F(WorkplaceTest, TheDeskShowsTheWorkstationsPictureOnItsColour)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(appl.path("logo.png"));
    sysvar.__screen_picture = "LOGO.PNG";
    sysvar.__screen_backcolor = 255;
    const QImage desk = start().desk().grab().toImage();
    EXPECT_EQ(desk.pixelColor(desk.rect().center()), QColor(Qt::green));
    EXPECT_EQ(desk.pixelColor(desk.rect().center() + QPoint(15, 0)), QColor(Qt::red));
}

TEST_F(WorkplaceTest, TheMachineKeyIsWrittenOnlyTheFirstTime)
{
    loadDossierSettings();
    sysvar.autocom = true;
    sysvar.save();
    loadDossierSettings();
    EXPECT_EQ(MachineRegisterKey("ATC"), "NO");
    EXPECT_EQ(lists::talen.size(), 4);
}

} // namespace
} // namespace quendral
