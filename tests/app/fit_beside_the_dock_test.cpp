// The program's own window at 1366x768, with the demo's devices in its dock: the weighing screen of each edition as
// the first bridge's button opens it, and the desk that the galleries put every other form on.

#include "app/window/desk.h"
#include "app/window/main_window.h"
#include "app/window/workplace.h"
#include "devices/form_names.h"
#include "lib/dossier/dossier.h"
#include "lib/editions/edition.h"
#include "lib/translation/shipped_texts.h"
#include "support/app/app_test.h"
#include "support/app/demo_programs.h"
#include "support/ui/small_screen.h"
#include "support/weighing/weight_panel_of.h"
#include "ui/form/commands.h"
#include "ui/form/dock.h"
#include "ui/form/form_manager.h"
#include "ui/form/form_registry.h"
#include "weighing/form_names.h"

#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace quendral {
namespace {

QRect onScreen(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

/// The whole window, desk and dock, in QUENDRAL_GALLERY.
void picture(QWidget& window, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("QUENDRAL_GALLERY"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + '/' + name + ".png"));
    }
}

std::vector<Program> withWeighbridges()
{
    std::vector<Program> found;
    std::ranges::copy_if(programs, std::back_inserter(found), &Program::weighbridges);
    return found;
}

/// The program on the demo's dossier, as its operator finds it once logged in, maximised on the smallest screen.
struct FitBesideTheDock : AppTest, ::testing::WithParamInterface<Program> {
    FitBesideTheDock() : AppTest(ShippedRows::Demo)
    {
        appl.permissions = false;
        appl.user = appl.username = "DEMO";
        appl.progname = "quendral";
        loadLanguages();
        LeesSysteem();
        appl.initdos();
    }

    MainWindow& start(QSize screen = SmallScreen::screen)
    {
        MainWindow& window = workplace.emplace([] {}).window();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.setGeometry({QPoint(0, SmallScreen::titleBar), screen - QSize(0, SmallScreen::titleBar)});
        clock.advance(1s);
        appl.initdos();
        runAction("weighbridges");
        QCoreApplication::processEvents();
        return window;
    }

    /// Opens the edition's weighing screen as a bridge's *1* does, and gives the window that it shows.
    static tmqform* openWeighingScreen(const FormArguments& arguments)
    {
        FormRef screen = editionForm(FormRole::Screen);
        if (!screen || !isFormRegistered(screen))
            screen = forms::weeg;
        const std::vector<tmqform*> before = FormManager::instance().forms();
        openForm(screen, arguments);
        QCoreApplication::processEvents();
        tmqform* shown = nullptr;
        for (tmqform* form : FormManager::instance().forms()) {
            if (std::ranges::find(before, form) == before.end() && !isKeptInDock(*form))
                shown = form;
        }
        return shown;
    }

    std::optional<Workplace> workplace;
};

TEST_P(FitBesideTheDock, TheWeighingScreenIsWholeBesideTheDemosDockInBothLanguages)
{
    GetParam().choose();
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());
    MainWindow& window = start();
    const auto& dock = *window.findChild<QScrollArea*>("stationArea");
    ASSERT_TRUE(window.stations().isVisible()) << "The stations did not open";

    for (const char* taal : {"N", "F"}) {
        SCOPED_TRACE(taal);
        appl.taal = taal;
        tmqform* shown = openWeighingScreen({true, 1});
        ASSERT_TRUE(shown) << "The weighing screen did not open";
        picture(window, QString("%1-weighing-screen-%2").arg(GetParam().name, taal));
        // The weight reads whole as the screen opens, also where the rest must scroll.
        const WeightPanel* panel = weightPanelOf(*shown->window());
        ASSERT_TRUE(panel);
        EXPECT_EQ(SmallScreen::textsOutOfSight(*panel), QStringList());
        EXPECT_EQ(SmallScreen::scrollsSideways(*shown), QStringList());
        EXPECT_EQ(SmallScreen::cutControls(*shown), QStringList());
        EXPECT_EQ(SmallScreen::outOfReach(*shown, onScreen(window.desk()), onScreen(dock), window.frameGeometry()),
                  QStringList());
        FormDriver(*shown).close();
    }
}

/// The smallest screen that the program serves leaves the weighing screen too little height for all it holds: what
/// the operator weighs by stays in sight as it opens, the weights, the keys and the buttons, and the rest scrolls. On a
/// first weighing, and on a second one of a vehicle whose tare is known, which also shows the first weight and the net.
TEST_P(FitBesideTheDock, TheWeightsAndTheButtonsShowWholeOnTheSmallestScreen)
{
    GetParam().choose();
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());
    MainWindow& window = start({1024, 768});
    const auto& dock = *window.findChild<QScrollArea*>("stationArea");
    for (const char* taal : {"N", "F"}) {
        for (const FormArguments& arguments : {FormArguments{true, 1}, FormArguments{true, 1, Value(), "1-KDR-482"}}) {
            SCOPED_TRACE(qPrintable(QString("%1, %2 arguments").arg(taal).arg(arguments.size())));
            appl.taal = taal;
            tmqform* shown = openWeighingScreen(arguments);
            ASSERT_TRUE(shown) << "The weighing screen did not open";
            picture(window, QString("%1-weighing-screen-1024-%2-%3").arg(GetParam().name, taal).arg(arguments.size()));
            const WeightPanel* panel = weightPanelOf(*shown->window());
            ASSERT_TRUE(panel);
            EXPECT_EQ(SmallScreen::textsOutOfSight(*panel), QStringList());
            // Its keys and the buttons by which the operator weighs, closes and cancels; an edition's own buttons
            // among the inputs may scroll with them.
            static const QStringList weighingButtons{"lblHint",  "btnWeeg",  "btnDeelweeg1", "btnDeelweeg2",
                                                     "btnDeel1", "btnDeel2", "btnAfsluiten", "btnAnnuleren"};
            QStringList cut;
            for (const QString& part : SmallScreen::cutControls(*shown)) {
                if (weighingButtons.contains(part.section(' ', 0, 0)))
                    cut << part;
            }
            EXPECT_EQ(cut, QStringList());
            EXPECT_EQ(SmallScreen::outOfReach(*shown, onScreen(window.desk()), onScreen(dock), window.frameGeometry()),
                      QStringList());
            FormDriver(*shown).close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FitBesideTheDock, ::testing::ValuesIn(withWeighbridges()),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

/// The galleries' window is this one: they fit each form to the desk that the program gives it beside the demo's
/// dock, under its toolbars.
TEST_F(FitBesideTheDock, TheGalleriesDeskIsTheProgramsBesideTheDemosDock)
{
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());
    const MainWindow& program = start();
    const auto inWindow = [](const QWidget& window, const QWidget& part) {
        return QRect(part.mapTo(&window, QPoint()), part.size());
    };
    const QRect desk = inWindow(program, program.desk());
    const QRect dock = inWindow(program, *program.findChild<QScrollArea*>("stationArea"));
    EXPECT_EQ(dock.width(), SmallScreen::demoDock);
    workplace.reset();
    const SmallScreen gallery;
    const auto& galleryDesk = *FormManager::instance().host();
    EXPECT_EQ(inWindow(gallery.window(), galleryDesk), desk);
    EXPECT_EQ(inWindow(gallery.window(), *FormManager::instance().dockHost()), dock);
}

/// The customer's two lists of prices, for incoming and outgoing products, where they show: side by side, since below
/// each other each shows only a few lines.
QStringList pricesBelowEachOther(const tmqform& form)
{
    const auto* incoming = form.window()->findChild<const QWidget*>("aanvoer_produkt");
    const auto* outgoing = form.window()->findChild<const QWidget*>("afvoer_produkt");
    if (!incoming || !outgoing || !incoming->isVisible() || !outgoing->isVisible() ||
        onScreen(*incoming).top() == onScreen(*outgoing).top())
        return {};
    return {"the lists of prices stand below each other"};
}

/// The supplier's and the customer's forms, as the main toolbar opens them: each of their pages shows its buttons
/// without scrolling, and none is cut, in both languages. A page frame is as tall as its tallest page, so the
/// customer's data page decides whether the detail lines' buttons of every other page are in sight.
TEST_F(FitBesideTheDock, TheSupplierAndCustomerFormsShowEveryButtonOnEachPage)
{
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());
    MainWindow& window = start();
    ASSERT_TRUE(window.stations().isVisible()) << "The stations did not open";
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        for (const char* name : {"leveran", "klweeg", "klweegold"}) {
            SCOPED_TRACE(qPrintable(QString("%1 in %2").arg(name, taal)));
            openForm(FormRef::fromData(name), {"000001"});
            QCoreApplication::processEvents();
            tmqform* shown = findOpenForm(FormRef::fromData(name));
            ASSERT_TRUE(shown);
            const FormDriver form(*shown);
            picture(window, QString("%1-%2").arg(name, taal));
            EXPECT_EQ(SmallScreen::onEveryPage(form, SmallScreen::buttonsOutOfSight), QStringList());
            EXPECT_EQ(SmallScreen::onEveryPage(form, SmallScreen::cutControls), QStringList());
            EXPECT_EQ(SmallScreen::onEveryPage(form, pricesBelowEachOther), QStringList());
            form.close();
        }
    }
}

/// Closing the control centre empties the dock and hides it; opening it again from the menu brings the dock back as
/// it stood at the start: as wide as its windows, and without scrolling sideways.
TEST_F(FitBesideTheDock, TheDockComesBackAsItWasWhenTheCentreIsOpenedAgain)
{
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());
    MainWindow& window = start();
    const auto& dock = *window.findChild<QScrollArea*>("stationArea");
    ASSERT_TRUE(window.stations().isVisible()) << "The stations did not open";
    const int width = dock.width();
    EXPECT_FALSE(dock.horizontalScrollBar()->isVisible());

    for (int reopened = 1; reopened <= 2; ++reopened) {
        SCOPED_TRACE(reopened);
        tmqform* centre = findOpenForm(forms::commcent);
        ASSERT_TRUE(centre);
        FormDriver(*centre).click("btClose");
        for (int tick = 0; tick < 3; ++tick) {
            clock.advance(1s);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(findOpenForm(forms::commcent));
        EXPECT_FALSE(window.stations().isVisible());

        runAction("weighbridges");
        clock.advance(1s);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.stations().isVisible());
        picture(window, QString("dock-reopened-%1").arg(reopened));
        EXPECT_EQ(dock.width(), width);
        EXPECT_FALSE(dock.horizontalScrollBar()->isVisible());
    }
}

} // namespace
} // namespace quendral
