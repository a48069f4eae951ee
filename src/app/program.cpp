#include "app/program.h"

#include "accounting/rules/batch_import.h"
#include "app/modules.h"
#include "app/presence/single_instance.h"
#include "app/start_plan.h"
#include "app/startup/startup.h"
#include "app/window/main_window.h"
#include "app/window/menu_definition.h"
#include "app/window/workplace.h"
#include "devices/hubs/gse.h"
#include "invoicing/procedures/day_values.h"
#include "invoicing/procedures/package_imports.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/interaction/errors.h"
#include "lib/maintenance/update_package.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/shipped_texts.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/os/deferred.h"
#include "platform/base/os/font_configuration.h"
#include "platform/base/os/font_matches.h"
#include "platform/base/os/memory.h"
#include "platform/base/os/system.h"
#include "platform/base/os/termination.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/db/opening_ahead.h"
#include "printing/printers/printer_list.h"
#include "schema/aanduid.h"
#include "schema/badgepar.h"
#include "schema/badges.h"
#include "schema/outputs.h"
#include "schema/touchscreen.h"
#include "schema/weeg.h"
#include "schema/weegbrug_werkpost.h"
#include "station_tables/tinputs.h"
#include "station_tables/tinputskey.h"
#include "station_tables/tinputskeybadge.h"
#include "stations/windows/station_display.h"
#include "ui/register_ui.h"
#include "ui/style/drawing_store.h"
#include "ui/style/font_faces.h"
#include "ui/style/theme_icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <optional>
#include <span>

namespace quendral {
namespace {

/// The font configuration tells how each face is drawn at each size, which the main thread asks when it first draws
/// it: the main window draws two, and the lanes' displays six. Where the window system shows the main window at once,
/// a thread asks for those while a core is idle, the window's first, as it needs them first: the main thread loads
/// them during its wait for the dossier only where there is one. Elsewhere the main thread asks for the displays'
/// while the window is being put on screen (see Workplace).
void matchFacesAhead()
{
    if (const QString platform = QGuiApplication::platformName(); platform == u"offscreen" || platform == u"minimal") {
        std::vector<QFont> fonts = MainWindow::fonts();
        std::ranges::copy(StationDisplay::compactFonts(), std::back_inserter(fonts));
        matchFontsWhenIdle(facesOf(fonts));
    }
}

/// The glyphs of the window's texts, a part at a time while the dossier is still being read: a dossier that is read
/// meanwhile waits for one part at the most, and the window makes the rest where it first needs them.
void drawWindowGlyphsAhead()
{
    for (int part = 0; part < MainWindow::glyphParts && isOpeningDatabaseAhead(); ++part)
        MainWindow::drawGlyphsAhead(part);
}

/// While the dossier is being read: the window that follows it fills megabytes of the heap, whose pages are had first,
/// and runs much of the code that builds and paints widgets for the first time, which is mapped after them.
void prepareForTheWindows()
{
    prepareMainHeapWhile(4 << 20, isOpeningDatabaseAhead);
    prepareCodeWhile({.programSection = ".text.start",
                      .libraries = {"libQt6Widgets.", "libQt6Gui.", "libharfbuzz.", "libfreetype.", "libstdc++."}},
                     isOpeningDatabaseAhead);
}

/// The last resort: a failure that nothing else caught is reported, and the lanes go on.
class Application final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& failure) {
            reportFailure(failure);
            return true;
        }
    }
};

/// How a run has ended.
struct Ending {
    bool failed = false;
    std::optional<QStringList> restartWith = {};
    /// Which program to start again, when not this one.
    QString restartProgram = {};
};

/// The system has asked the program to end, which nothing refuses.
bool terminated = false;

void terminate()
{
    logInfo("Asked to end by the system");
    terminated = true;
    QCoreApplication::exit(); // It also ends every dialog, as if cancelled.
}

/// Reads the workstation's settings files, which name the dossier.
void appl_startUp(bool asInvoicingPackage, const QString& name)
{
    appl.findFolders();
    if (asInvoicingPackage) {
        appl.trevinox = false;
        appl.fact = true;
    }
    // The name it was started by: a link called `dravo` makes it the Dravo program.
    appl.progname = name;
    appl.tooltips = false;
    appl.permissions = true;
    appl.readIniFiles();
}

/// The rest of the workstation, once its settings are read.
void prepareWorkstation(bool asInvoicingPackage)
{
    // Nothing before has made a work file there.
    appl.clearWorkFiles();
    appl.completeFromSystem();
    if (asInvoicingPackage)
        ms_fastlogin = asksForFastLogin(resolvePath("tmq.ini", appl.exedir));
    openLog(resolvePath("Log/" + safeFileName(appl.machine) + ".log", appl.exedir));
}

/// A log that cannot be written is said once, on screen and among the messages of the communication.
void sayLogTrouble()
{
    setLogTroubleHandler([](const QString& path, const QString& reason) {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        const QString text =
            translated("Het logbestand kan niet beschreven worden") + QString("\n%1: %2").arg(path, reason);
        QMetaObject::invokeMethod(
            application,
            [text] {
                gse.messageadd(text);
                reportFailure(Error(text));
            },
            Qt::QueuedConnection);
    });
}

/// The start option that runs the program as the invoicing package.
const QString invoicingPackage = QStringLiteral("--facturatie");

/// What the invoicing package does once after its log-in: the files that others left for it, the values of the day.
void startInvoicingPackage()
{
    reportingErrors(impartikels);
    reportingErrors(levbons);
    reportingErrors(importBatchFiles);
    LeesTabs();
}

Ending work(Startup& startup)
{
    loadDossierSettings();
    if (!appl.trevinox) {
        QGuiApplication::setApplicationDisplayName({});
        if (!startup.claimPackageInstance())
            return {};
        startInvoicingPackage();
    }

    // A workstation that runs lanes must come up without anyone at it.
    loadPrinters(startup.isUnattended() || sysvar.__communicatie_autostart);

    Workplace workplace([] { QCoreApplication::exit(); });
    if (SingleInstance* guard = startup.instance())
        guard->whenAsked([&] { workplace.window().comeForward(); });
    logInfo(QString("%1 logged in to %2").arg(appl.user, appl.dossier));
    if (!sysvar.logerrors)
        openLog({});
    if (!terminated)
        QApplication::exec();
    logInfo("Shutting down");
    if (!appl.autorestart)
        return {};
    QStringList again{appl.dossier, appl.username};
    if (!appl.trevinox)
        again << invoicingPackage;
    return {.restartWith = again};
}

Ending logInAndWork(const QStringList& arguments)
{
    Startup startup(arguments.value(1), arguments.value(2));
    Startup::Outcome outcome = Startup::Outcome::AnotherPass;
    while (outcome == Startup::Outcome::AnotherPass && !terminated)
        outcome = startup.pass();

    switch (outcome) {
    case Startup::Outcome::LoggedIn: return work(startup);
    case Startup::Outcome::ProgramUpdated:
        return {.restartWith = appl.trevinox ? arguments.mid(1) : arguments.mid(1) << invoicingPackage,
                .restartProgram = installedProgram()};
    default: return {.failed = outcome == Startup::Outcome::Failed && !terminated};
    }
}

/// What the program was started as.
struct Invocation {
    /// The current folder, in which a restart starts.
    QString folder;
    QString program;
    /// The name it was started by.
    QString name;
    bool asInvoicingPackage = false;
    /// The first argument, which names the dossier unless it is an option of Qt's: Qt takes those out later.
    std::optional<QString> dossier;
};

Invocation invocationOf(int argc, char* argv[])
{
    Invocation invocation{.folder = QDir::currentPath()};
    // Asked now: an update replaces the file. A restart goes by the same link, and so keeps the name.
    invocation.program = startedProgram(argc > 0 ? argv[0] : nullptr, invocation.folder);
    // The package's launcher starts the program under the name that it was started by, which names no file of ours.
    invocation.name =
        QFileInfo(argc > 0 && *argv[0] ? QFile::decodeName(argv[0]) : invocation.program).completeBaseName();
    for (const char* argument : std::span(argv + 1, argc - 1)) {
        if (QString::fromLocal8Bit(argument) == invoicingPackage)
            invocation.asInvoicingPackage = true;
        else if (!invocation.dossier)
            invocation.dossier = QString::fromLocal8Bit(argument);
    }
    return invocation;
}

/// The arguments that the log-in takes, once Qt has taken out its own.
QStringList loginArguments()
{
    QStringList arguments = QApplication::arguments();
    arguments.removeAll(invoicingPackage);
    return arguments;
}

void sayStartFailure(std::exception_ptr failure)
{
    reportingErrors([&] { std::rethrow_exception(failure); });
}

/// The declarations of the tables that the windows of the lanes read first. Each is parsed where it is first used,
/// which would be on the main thread as those windows open.
void declareLaneTables()
{
    for (const auto declare :
         {&Weeg::staticTable, &Outputs::staticTable, &Aanduid::staticTable, &Badges::staticTable,
          &Touchscreen::staticTable, &Badgepar::staticTable, &Tinputs::staticTable, &Tinputskey::staticTable,
          &Tinputskeybadge::staticTable, &Weegbrug_werkpost::staticTable})
        declare();
}

/// On X, Qt's platform connects to the session's message bus as the main window is built, for the assistive tools
/// that listen there: its own thread connects while the main thread waits for it. Asked for on a worker while the start
/// goes on, the connection is there when the window asks; where the session has no bus, none is started for it. No
/// other platform talks to the bus, and neither is its library loaded for them.
void connectSessionBusAhead()
{
    if (QGuiApplication::platformName() != "xcb")
        return;
    reinterpret_cast<void (*)()>(
        libraryFunction(qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-bus.so"),
                        "quendral_connectSessionBus"))();
}

/// The shipped texts, which the captions of a site that does not speak Dutch ask for from the log-in on, and the texts
/// of codes from the first windows on, are read by a worker beside the log-in. Read while the dossier was being opened,
/// they took the cores from it; read once the main window was built, a French site's main thread read them itself as
/// it built the window, and the windows after its paint could wait for them.
StartStep shippedTextsRead()
{
    return {.name = "shipped texts",
            .runs = Runs::Worker,
            .after = {"dossier"},
            .failure = Said::WhereUsed,
            .work = readShippedTextsAhead};
}

/// Qt's font database lists the system's fonts when first asked anything; the window's first text waits for it, so the
/// worker that read the configuration goes on with it (and not its families: no font is chosen here).
StartStep fontsFound()
{
    return {.name = "fonts found",
            .runs = Runs::Worker,
            .after = {"font configuration", "desktop"},
            .failure = Said::WhereUsed,
            .work = [] { QFontDatabase::writingSystems(); }};
}

/// Qt asks every image plugin about a picture before it reads one, and so loads them all for the first. Of the pictures
/// that the first window needs, the style's icons are read through Qt only where the user's store lacks them; a picture
/// read later through Qt still has its plugins loaded then.
StartStep imagePluginsLoaded()
{
    return {.name = "image plugins", .runs = Runs::Worker, .after = {"desktop"}, .work = [] {
                if (!MainWindow::standardIconsKept())
                    loadImagePlugins();
            }};
}

/// A start, from the program's arguments to the end of the log-in's work.
class Start {
public:
    Start(int& argc, char* argv[]) : m_argc(argc), m_argv(argv), m_invocation(invocationOf(argc, argv)) {}

    /// Runs the start, and what the log-in then does.
    void run()
    {
        // A start that ends early, say in the log-in, can leave icons being read ahead with the application's style.
        const auto finishIcons = qScopeGuard(finishReadingThemeIconsAhead);
        StartPlan plan(steps(), {.screen = "desktop", .say = sayStartFailure});
        // The window waits for them before its first text; where no window is made, nobody does.
        MainWindow::findsFontsAhead(plan.ended("fonts found"));
        const auto forgetFonts = qScopeGuard([] { MainWindow::findsFontsAhead({}); });
        plan.run();
    }

    /// Starts the program again where the run asks for it; the program's exit code.
    int end() const
    {
        const QString again = m_ending.restartProgram.isEmpty() ? m_invocation.program : m_ending.restartProgram;
        if (m_ending.restartWith && !terminated &&
            !QProcess::startDetached(again, *m_ending.restartWith, m_invocation.folder)) {
            logError("Cannot restart " + again);
            return EXIT_FAILURE;
        }
        return m_ending.failed ? EXIT_FAILURE : EXIT_SUCCESS;
    }

private:
    std::vector<StartStep> steps();

    int& m_argc;
    char** m_argv;
    const Invocation m_invocation;
    std::optional<Application> m_application;
    QIcon m_windowIcon;
    Ending m_ending{.failed = true};
};

std::vector<StartStep> Start::steps()
{
    const bool asInvoicingPackage = m_invocation.asInvoicingPackage;
    return {
        // Reading the workstation's settings and opening the dossier's database go on while Qt starts. What fails
        // before there is a desktop is said on it.
        {.name = "workstation", .work = [this] { appl_startUp(m_invocation.asInvoicingPackage, m_invocation.name); }},
        // SQLite parses the declarations of hundreds of tables when the dossier is opened; that goes on beside, from as
        // soon as the dossier is known. The first argument is a guess: a wrong one only costs the gain. What fails in
        // the opening is said by the log-in, which opens the dossier itself.
        {.name = "dossier",
         .runs = Runs::Aside,
         .after = {"workstation"},
         .begin =
             [this](std::function<void()> ended) {
                 openDossierAhead(m_invocation.dossier.value_or(appl.dossier));
                 whenOpenedAhead(std::move(ended));
             }},
        {.name = "work files and log",
         .after = {"workstation"},
         .work = [=] { prepareWorkstation(asInvoicingPackage); }},
        // The start waits longest for the dossier, so that is begun first. Reading the fonts' configuration and
        // describing the settings need nothing from the start either.
        {.name = "font configuration", .runs = Runs::Worker, .failure = Said::WhereUsed, .work = readFontConfiguration},
        {.name = "settings described", .runs = Runs::Worker, .failure = Said::WhereUsed, .work = describeSettings},
        {.name = "application",
         .work =
             [this] {
                 m_application.emplace(m_argc, m_argv);
                 QApplication::setQuitOnLastWindowClosed(false);
             }},
        {.name = "desktop", .after = {"application"}, .work = useDesktop},
        {.name = "session bus",
         .runs = Runs::Worker,
         .after = {"desktop"},
         .failure = Said::WhereUsed,
         .work = connectSessionBusAhead},
        // Loading the image plugins and finding the fonts need nothing of the dossier, and go on beside it.
        imagePluginsLoaded(),
        // The window system takes the icon at these sizes when the main window is made, and the title bars draw it at
        // 18 pixels; a start before drew them, so that it seldom loads its own plugin. The image plugins, often still
        // loading once the dossier was read, held the log-in up when the icon waited for them.
        {.name = "window icon drawn",
         .runs = Runs::Worker,
         .after = {"desktop"},
         .work =
             [this] {
                 m_windowIcon =
                     drawnAhead(shippedData("icons/quendral.svg"), {16, 32, 64, 128}, DrawingStore::ofUser(), {18});
             }},
        fontsFound(),
        {.name = "faces", .runs = Runs::Worker, .after = {"font configuration", "desktop"}, .work = matchFacesAhead},
        {.name = "termination", .work = [] { onTermination(terminate); }},
        // Until its log-in is done, the windows of the invoicing package say that it is starting.
        {.name = "invoicing package",
         .work =
             [=] {
                 if (asInvoicingPackage)
                     sayInvoicingPackageStarts();
             }},
        // What the window shows first is read beside the start, which waits for the dossier anyway.
        {.name = "first icons", .work = MainWindow::drawIconsAhead},
        {.name = "modules", .work = registerModules},
        {.name = "log trouble", .work = sayLogTrouble},
        {.name = "menu", .work = MenuDefinition::readShippedAhead},
        {.name = "toolbar icons", .after = {"menu"}, .work = MainWindow::drawToolBarIconsAhead},
        // The dossier's settings hold secrets, whose library is loaded meanwhile rather than before `main`. While a
        // library is loaded no other can be, nor a thread started: begun before the application, that load held up the
        // loading of Qt's platform.
        {.name = "secrets", .runs = Runs::Worker, .failure = Said::WhereUsed, .work = prepareSecrets},
        // The window's fonts are loaded while the dossier is still being read, rather than in the way of the window
        // once it is read. So are the style's icons, whose reading, where the store lacks them, loads every image
        // plugin: read before the worker had loaded them, they were loaded on this thread as well. A dossier that is
        // ready does not wait for them.
        {.name = "window fonts", .after = {"fonts found"}, .during = "dossier", .work = MainWindow::loadFontsAhead},
        {.name = "standard icons",
         .after = {"image plugins"},
         .during = "dossier",
         .work = MainWindow::readStandardIcons},
        {.name = "window glyphs", .after = {"window fonts"}, .during = "dossier", .work = drawWindowGlyphsAhead},
        {.name = "window icon",
         .after = {"window icon drawn"},
         .work = [this] { QApplication::setWindowIcon(m_windowIcon); }},
        {.name = "pages ahead", .work = prepareForTheWindows},
        // While the log-in and the main window take the main thread, a worker reads what the windows after them
        // declare.
        {.name = "lane tables",
         .runs = Runs::Worker,
         .after = {"dossier"},
         .failure = Said::WhereUsed,
         .work = declareLaneTables},
        shippedTextsRead(),
        {.name = "log-in", .after = {"dossier"}, .work = [this] { m_ending = logInAndWork(loginArguments()); }},
    };
}

} // namespace

int runQuendral(int& argc, char* argv[])
{
    // Qt takes the first thread that asks for its thread data for its main thread, even when the application is made
    // on another. The workers that the start begins read files through Qt: one that came first left the program deaf
    // to Enter and the questions that it brings.
    QThread::currentThread();
    keepNewFilesToOwnerAndGroup();
    Start start(argc, argv);
    start.run();
    // Only now are the dossier and the single-instance lock free for the next copy.
    return start.end();
}

} // namespace quendral
