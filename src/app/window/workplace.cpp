#include "app/window/workplace.h"

#include "accounting/rules/batch_import.h"
#include "app/form_names.h"
#include "app/presence/user_log.h"
#include "app/window/desk.h"
#include "app/window/menu_definition.h"
#include "app/window/shortcut_menu.h"
#include "devices/centre/comm_centre.h"
#include "devices/centre/exit_timer.h"
#include "devices/forms/commcent.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/editions/places.h"
#include "lib/interaction/errors.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"
#include "office/documents/edited_copies.h"
#include "office/sms/sms.h"
#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/base/os/memory.h"
#include "platform/base/paths.h"
#include "printing/register_printing.h"
#include "stations/windows/station_display.h"
#include "ui/form/commands.h"
#include "ui/style/language.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/spool.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace quendral {
namespace {

/// The entries of all modules, and those that the dossier has for its edition.
MenuDefinition dossierMenu()
{
    const QString edition = sysvar.weeg_versie.trimmed();
    const auto fileOf = [](const QString& name) { return appl.path("PROG/" + safeFileName(name + ".menu")); };
    if (!edition.startsWith(u'-') && QFile::exists(fileOf("menu_" + edition)))
        appl.usermenu = "menu_" + edition;

    MenuDefinition menu = MenuDefinition::shipped();
    if (!appl.boek && !appl.usermenu.isEmpty())
        guarded([&] { menu.add(fileOf(appl.usermenu)); });
    return menu;
}

/// Loads `fonts` while `window` waits for the window manager to put it on screen, which takes a moment in which this
/// thread has nothing else to do. Where the window system shows it at once, they are loaded where they are first used.
void loadWhileShowing(QWidget& window, std::vector<QFont> fonts)
{
    if (const QString platform = QGuiApplication::platformName(); platform == u"offscreen" || platform == u"minimal")
        return;
    QTimer::singleShot(0, &window, [&window, fonts = std::move(fonts)] {
        if (const QWindow* shown = window.windowHandle(); shown && !shown->isExposed()) {
            for (const QFont& font : fonts)
                QFontMetrics(font).height();
        }
    });
}

void toggle(bool& flag, const QString& name)
{
    flag = !flag;
    showNotice(name + (flag ? " ON" : " OFF"));
}

} // namespace

Workplace::Workplace(Action endLoop)
{
    applServices.shutDown = [endLoop = std::move(endLoop)] {
        if (appl.openscreens > 0)
            Dsp_Message(translated("Sluit eerst alle open schermen af !"), MessageKind::Warning);
        else
            endLoop();
    };
    bindHotKeys();
    appl.startupdos();
    sysvar.startup();
    appl.initdos();
    // What another system left in the dossier's import folder comes in once per start.
    reportingErrors([] { importBatchFiles(); });
    translateQtDialogs();
    startTicketSpool();

    Desk& desk = m_window.emplace(dossierMenu()).desk();
    applServices.showScreenLines = [this] { m_window->showScreenLines(); };
    desk.rightClicked = [this, &desk](QPoint at) {
        if (sysvar.shortcutmenu)
            reportingErrors([&] { showshortcutmenu(desk, at, m_hotKeys.takeLastKey()); });
    };
    // The other windows follow when this one is on screen, or after a second if it stays hidden.
    m_opening.startOnce(1s);
    desk.firstPainted = [this] {
        if (m_opening.isActive()) {
            // Building them takes megabytes of the heap, whose pages a worker has the system give meanwhile.
            m_heapReady = prepareMainHeapAhead(4 << 20);
            m_opening.startOnce(0ms);
        }
    };
    m_window->showMaximized();
    // The lanes' displays are painted with fonts of their own, which this thread loads while it waits for the window
    // to be put on screen rather than when it first paints them.
    if (appl.trevinox && sysvar.__communicatie_autostart)
        loadWhileShowing(*m_window, StationDisplay::compactFonts());
}

Workplace::~Workplace()
{
    closeAllForms();
    exittimer.reset();
    stopTicketSpool();
    dropQueuedTickets();
    // What the user saved of a letter opened from the program comes into the letter before the program ends.
    guarded(finishTakingBackEdits);
    guarded(finishBackgroundWork);
    applServices.shutDown = applServices.showScreenLines = {};
    applServices.bindHotKey = {};
}

void Workplace::bindHotKeys()
{
    applServices.bindHotKey = [this](const QString& key, Action action) { m_hotKeys.bind(key, std::move(action)); };
    m_hotKeys.bind("Alt+F7", [] { DoForm(forms::tmquserlog); });
    m_hotKeys.bind("Ctrl+F12", [] { DoForm(forms::propadv); });
    m_hotKeys.bind("Ctrl+D", [] { toggle(appl.debug, "Debug"); });
    m_hotKeys.bind("Ctrl+L", [] { toggle(appl.log, "Log"); });
    m_hotKeys.bind("Ctrl+R", ModifyReport);
    m_hotKeys.bind("Alt+P", Printers_Setup);
    if (appl.messageserver)
        m_hotKeys.bind("Ctrl+F9", showMessageServer);
}

void Workplace::openStandingWindows()
{
    // The lanes' tables are read by a worker while the first windows open.
    if (appl.trevinox && sysvar.__communicatie_autostart)
        loadLinesAhead();
    // The windows that open from now on use the devices. The invoicing package reads none: it leaves the lanes to the
    // weighing program.
    if (appl.trevinox)
        guarded(buildDeviceTables);
    guarded(startSmsStatusTimer);
    const std::pair<const char*, bool> windows[] = {
        // The invoicing package works from it.
        {"tmqbeheer", appl.beheerbar_show || !appl.trevinox},
        {"tmqexpimp", sysvar.expimpbar},
        {"messageserver", appl.messageserver},
        // The invoicing package weighs nothing: it leaves the lanes to the weighing program.
        {"weighbridges", appl.trevinox && sysvar.__communicatie_autostart},
    };
    for (const auto& window : windows) {
        if (window.second)
            guarded([&] { runAction(window.first); });
        if (window.first == std::string_view("tmqexpimp")) {
            for (const auto* toolbar : extensions(places::toolbars))
                guarded(*toolbar);
        }
    }
    for (const auto* start : extensions(places::started))
        guarded(*start);
    // A centre that opened no station leaves the dock empty: it goes now, before the first form takes its size from
    // the desk beside it.
    m_window->fitStationDock();
    // The windows are laid out now, and so is the dock around them: a scroll bar that this shows is then painted with
    // them, rather than once more on its own after their paint. A layout that settles asks its parent's to settle
    // after it, which the first pass leaves for the next: the main window's would otherwise be laid out again after
    // the paint and paint the dock's edge once more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void ExitProcWeight()
{
    if (!refusedForWeighingScreen())
        exitAfterCommunication();
}

} // namespace quendral
