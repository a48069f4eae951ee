// The program's own window on the smallest screen that it serves, 1024x768, with the demo's devices in its dock: every
// window that its menus, its dock and the searches open, in Dutch and in French, looked at for what scrolls sideways
// or is cut.

#include "app/window/menu_definition.h"
#include "app/window/workplace.h"
#include "lib/dossier/dossier.h"
#include "lib/editions/edition.h"
#include "lib/translation/shipped_texts.h"
#include "platform/db/cursor.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "support/app/app_test.h"
#include "support/app/demo_programs.h"
#include "support/ui/small_screen.h"
#include "ui/form/commands.h"
#include "ui/form/dock.h"
#include "ui/form/form_manager.h"
#include "ui/form/form_registry.h"
#include "ui/search/search.h"
#include "weighing/demo/demo_weighings.h"
#include "weighing/form_names.h"

#include <QDockWidget>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <map>

namespace quendral {
namespace {

/// The windows that are wider than the desk beside the demo's dock at 1024x768 and scroll sideways there as a whole;
/// docs/installing.md names them under *Screens*, and a window that comes to fit leaves both.
const std::map<QString, QString> allowedToScroll{
    // The cards and documents
    {"klweeg", "Klant"},
    {"leveran", "Leverancier"},
    // The master data
    {"impu", "Rekeningnummers"},
    {"paramet", "Basisparameters"},
    // The office
    {"tmqformsms", "Versturen Sms-bericht"},
    {"users", "Gebruikers"},
    {"vertaaldb", "Vertaalings Database"},
    // The system's and the devices' settings
    {"systeem", "Systeeminstellingen"},
    {"syswg", "Systeeminstellingen"},
    {"sysqndl", "Instellingen communicatie"},
    {"sysqndl2", "Systeeminstellingen Quendral"},
    {"aanduid", "Gegevens aanduider"},
    {"badgepar", "Parameter instellingen badge"},
    {"command", "Command window"},
    {"outputs", "Schema's sturing outputs"},
    {"touchdisplays", "Gegevens touchdisplay"},
    {"printers", "Printers"},
    {"setuptickets", "Instellingen afdruk weegtickets"},
    {"testcomm", "Test communicatie"},
};

/// The commands of the menu that only open a screen; the others act on the dossier or end the program.
const QStringList screenCommands{"weeg_consultatie", "weeg_fiche", "tmqpql"};

QString nameOf(const QString& action)
{
    return action.section(u'(', 0, 0).trimmed().toLower();
}

/// The widest that a part of a window scrolls by, as the measures say it.
int scrolledBy(const QStringList& parts)
{
    int widest = 0;
    static const QRegularExpression by("by (\\d+) pixels|shows (\\d+) of its (\\d+) pixels");
    for (const QString& part : parts) {
        const QRegularExpressionMatch found = by.match(part);
        if (!found.hasMatch())
            continue;
        widest = std::max(widest, found.captured(1).isEmpty() ? found.captured(3).toInt() - found.captured(2).toInt()
                                                              : found.captured(1).toInt());
    }
    return widest;
}

/// The buttons of a toolbar that the user finds only behind its extension, the "»" at its end.
QStringList behindTheExtension(const QWidget& window)
{
    QStringList hidden;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            const QWidget* button = bar->widgetForAction(action);
            if (action->isVisible() && !action->isSeparator() && button && !button->isVisible())
                hidden << QString("%1 \"%2\" is behind the extension of its toolbar")
                              .arg(bar->objectName(), QString(action->text()).remove('&'));
        }
    }
    return hidden;
}

/// The program on the demo's dossier, as its user finds it once logged in, maximised on a screen of 1024x768.
struct SmallestScreen : AppTest {
    SmallestScreen() : AppTest(ShippedRows::Demo)
    {
        appl.permissions = false;
        appl.user = appl.username = "DEMO";
        appl.progname = "quendral";
        loadLanguages();
        LeesSysteem();
        appl.initdos();
        addDemoWeighings(3);
    }

    /// What of the window the user sees only by scrolling sideways, or in part.
    void measure(const tmqform& form)
    {
        if (isKeptInDock(form) || form.outerWindow()->isFullScreen() || !form.window()->isVisible())
            return;
        ++m_looked;
        m_names.insert(form.name());
        if (appl.taal == "N")
            m_titles[form.name()] = form.title();
        const QStringList parts =
            SmallScreen::scrollsSideways(form) + SmallScreen::cutOff(form) + behindTheExtension(*form.window());
        const QString where = QString("%1 (%2, %3)").arg(form.title(), form.name(), appl.taal);
        if (const QString folder = qEnvironmentVariable("QUENDRAL_GALLERY"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            // A dialog is a window of its own, over the desk.
            QWidget* shown = form.outerWindow()->isWindow() ? form.outerWindow() : m_window;
            shown->grab().save(QString("%1/1024-%2-%3.png").arg(folder, form.name(), appl.taal));
        }
        if (parts.isEmpty())
            return;
        m_scrolling[appl.taal].insert(form.name());
        m_widths[form.name()] += QString(" %1 %2").arg(appl.taal).arg(scrolledBy(parts));
        if (!allowedToScroll.contains(form.name()))
            m_found << QString("%1 by %2: %3").arg(where).arg(scrolledBy(parts)).arg(parts.join("; "));
    }

    /// Looks at what `open` opens, with the dialogs on its way, and closes it again.
    void lookAt(const std::function<void()>& open)
    {
        const std::vector<tmqform*> before = FormManager::instance().forms();
        try {
            open();
            QCoreApplication::processEvents();
        } catch (const std::exception&) {
            // What does not open on this dossier shows nothing.
        }
        for (tmqform* form : FormManager::instance().forms()) {
            if (std::ranges::find(before, form) == before.end())
                measure(*form);
        }
        for (tmqform* form : FormManager::instance().forms()) {
            if (std::ranges::find(before, form) == before.end())
                FormDriver(*form).close();
        }
        user.forget();
        takeUntranslated();
    }

    /// Opens what the entry and those under it open.
    void walk(const MenuEntry& entry)
    {
        if (!entry.condition.holds())
            return;
        for (const MenuEntry& below : entry.entries)
            walk(below);
        const QString name = nameOf(entry.action);
        if (name.isEmpty() || (!isFormRegistered(FormRef::fromData(name)) && !screenCommands.contains(name)))
            return;
        lookAt([&] { runAction(entry.action); });
    }

    /// The operator's weighing screen as the first bridge opens it: for a first weighing, and for the second of a
    /// truck that the demo left on the site.
    void lookAtWeighingScreen()
    {
        FormRef screen = editionForm(FormRole::Screen);
        if (!screen || !isFormRegistered(screen))
            screen = forms::weeg;
        QString open;
        for (const Weeg& wg : Cursor(Weeg::nummer).prefix(Key(QString(WeegStatus::Open)))) {
            open = wg.wg_code;
            break;
        }
        lookAt([&] { openForm(screen, {true, 1}); });
        lookAt([&] { openForm(screen, {false, 1, open}); });
    }

    /// Each search that the keys of the forms offer on F2.
    void lookAtSearches()
    {
        for (const FormEntry& entry : registeredForms()) {
            const std::unique_ptr<tmqform> made = entry.make();
            if (dynamic_cast<const SearchForm*>(made.get()))
                lookAt([&] { openForm(FormRef::fromData(entry.name), entry.sampleArguments); });
        }
    }

    QWidget* m_window = nullptr;
    QStringList m_found;
    std::map<QString, std::set<QString>> m_scrolling; ///< by language, the names of the windows that scroll
    std::set<QString> m_names;                        ///< of the windows looked at
    std::map<QString, QString> m_widths;              ///< by name, how far each scrolls in each language
    std::map<QString, QString> m_titles;              ///< by name, the Dutch title
    int m_looked = 0;
};

TEST_F(SmallestScreen, EveryWindowOfTheMenusTheDockAndTheSearchesFitsBesideTheDockButThoseThatTheGuideNames)
{
    const DemoDevices devices;
    ASSERT_TRUE(devices.isReady());
    std::optional<Workplace> workplace;
    MainWindow& window = workplace.emplace([] {}).window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.setGeometry({QPoint(0, SmallScreen::titleBar), QSize(1024, 768 - SmallScreen::titleBar)});
    m_window = &window;
    clock.advance(1s);
    appl.initdos();
    runAction("weighbridges");
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.stations().isVisible()) << "The stations did not open";
    // A dialog is looked at and closed, whichever opens.
    setModalStandIn([this](tmqform& dialog) {
        QCoreApplication::processEvents();
        measure(dialog);
        dialog.nvexit();
    });

    const MenuDefinition menu = MenuDefinition::shipped();
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        m_looked = 0;
        lookAtWeighingScreen();
        for (const MenuEntry& group : menu.groups())
            walk(group);
        lookAtSearches();
        std::cout << "At 1024x768 in " << taal << ", " << m_scrolling[taal].size() << " of " << m_looked
                  << " windows scroll sideways or are cut\n";
        EXPECT_GT(m_looked, 150) << "The walk missed most windows";
    }
    for (const auto& [name, widths] : m_widths)
        std::cout << qPrintable(name) << " (" << qPrintable(m_titles[name]) << "):" << qPrintable(widths) << "\n";
    EXPECT_EQ(m_found, QStringList());
    // A window that came to fit leaves the list, and the guide no longer names it.
    for (const auto& [name, why] : allowedToScroll) {
        EXPECT_TRUE(m_names.contains(name)) << qPrintable(name) << " was not looked at";
        EXPECT_TRUE(m_scrolling["N"].contains(name) || m_scrolling["F"].contains(name))
            << qPrintable(name) << " fits now";
    }
}

} // namespace
} // namespace quendral
