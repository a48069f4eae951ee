#include "app/program.h"

#include "accounting/rules/batch_import.h"
#include "app/modules.h"
#include "app/presence/single_instance.h"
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
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/os/font_configuration.h"
#include "platform/base/os/memory.h"
#include "platform/base/os/system.h"
#include "platform/base/os/termination.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/db/opening_ahead.h"
#include "printing/printers/printer_list.h"
#include "ui/register_ui.h"
#include "ui/style/drawing_store.h"
#include "ui/style/theme_icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <future>
#include <span>
#include <thread>

namespace quendral {
namespace {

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

/// `dossierNamed` is told as soon as the settings files have named the dossier.
void appl_startUp(bool asInvoicingPackage, const QString& name, const std::function<void()>& dossierNamed)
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
    dossierNamed();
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

Ending run(const QStringList& arguments)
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

} // namespace

int runQuendral(int& argc, char* argv[])
{
    // Qt takes the first thread that asks for its thread data for its main thread, even when the application is made
    // on another. The workers begun below read files through Qt: one that came first left the program deaf to Enter
    // and the questions that it brings.
    QThread::currentThread();
    keepNewFilesToOwnerAndGroup();
    const QString startFolder = QDir::currentPath();
    // Asked now: an update replaces the file. A restart goes by the same link, and so keeps the name.
    const QString program = startedProgram(argc > 0 ? argv[0] : nullptr, startFolder);
    // The package's launcher starts the program under the name that it was started by, which names no file of ours.
    const QString name = QFileInfo(argc > 0 && *argv[0] ? QFile::decodeName(argv[0]) : program).completeBaseName();
    const std::span given(argv + 1, argc - 1);
    const auto isInvoicingOption = [](const char* argument) {
        return QString::fromLocal8Bit(argument) == invoicingPackage;
    };
    const bool asInvoicingPackage = std::ranges::any_of(given, isInvoicingOption);
    // Reading the workstation's settings and opening the dossier's database go on while Qt starts. What fails is
    // reported once there is a desktop to report it on.
    std::exception_ptr startFailed;
    try {
        // SQLite parses the declarations of hundreds of tables when the dossier is opened; that goes on beside, from
        // as soon as the dossier is known. The first argument is a guess, as Qt takes its own options out later: a
        // wrong one only costs the gain.
        appl_startUp(asInvoicingPackage, name, [&] {
            const auto named = std::ranges::find_if_not(given, isInvoicingOption);
            openDossierAhead(named == given.end() ? appl.dossier : QString::fromLocal8Bit(*named));
        });
    } catch (...) {
        startFailed = std::current_exception();
    }
    // The start waits longest for the dossier, so that is begun first. Reading the fonts' configuration and describing
    // the settings need nothing from the start either.
    std::future<void> fontConfiguration = readFontConfigurationAhead();
    const std::future<void> settingsDescribed = describeSettingsAhead();

    const Application application(argc, argv);
    std::future<void> secretsReady;
    // A start that ends early, say in the log-in, can leave icons being read ahead with the application's style.
    const auto finishIcons = qScopeGuard(finishReadingThemeIconsAhead);
    QApplication::setQuitOnLastWindowClosed(false);
    useDesktop();
    // Loading the image plugins and finding the fonts need nothing of the dossier, and go on beside it. The window's
    // icon is a drawing, whose own plugin loads with them where a start before did not draw it.
    std::promise<void> imagePluginsLoaded;
    const std::future<void> imagePlugins = imagePluginsLoaded.get_future();
    std::future<QIcon> windowIcon = std::async(std::launch::async, [&imagePluginsLoaded] {
        loadImagePlugins();
        imagePluginsLoaded.set_value();
        // The window system takes the icon at these sizes when the main window is made, and the forms' title bars
        // draw it at 18 pixels with the desktop's font; a start before drew them.
        return drawnAhead(shippedData("icons/quendral.svg"), {16, 32, 64, 128}, DrawingStore::ofUser(), {18});
    });
    // Qt's font database lists the system's fonts when it is first asked anything; the window's first text waits for
    // that. Its families are not listed here, as no choice of a font is offered at the start.
    const std::shared_future<void> fontsFound = std::async(std::launch::async, [&fontConfiguration] {
                                                    fontConfiguration.wait();
                                                    QFontDatabase::writingSystems();
                                                }).share();
    MainWindow::findsFontsAhead(fontsFound);
    // Where no window was made, the worker is still waited for here, before the application ends.
    const auto forgetFonts = qScopeGuard([] { MainWindow::findsFontsAhead({}); });

    Ending ending{.failed = true};
    reportingErrors([&] {
        if (startFailed)
            std::rethrow_exception(startFailed);
        onTermination(terminate);
        QStringList arguments = QApplication::arguments();
        arguments.removeAll(invoicingPackage);
        // Until its log-in is done, the windows of the invoicing package say that it is starting.
        if (asInvoicingPackage)
            sayInvoicingPackageStarts();
        // What the window shows first is read beside the start, which waits for the dossier anyway.
        MainWindow::drawIconsAhead();
        registerModules();
        sayLogTrouble();
        MenuDefinition::readShippedAhead();
        MainWindow::drawToolBarIconsAhead();
        // The dossier's settings hold secrets, whose library is loaded meanwhile rather than before `main`. While a
        // library is loaded no other can be, nor a thread started: begun before the application, that load held up
        // the loading of Qt's platform.
        secretsReady = prepareSecretsAhead();
        // The window's fonts are loaded while the dossier is still being read, rather than in the way of the window
        // once it is read. A dossier that is ready does not wait for them. So are the style's icons, whose reading
        // loads every image plugin: read before the worker had loaded them, they were loaded on this thread as well.
        // The window reads them itself where the dossier is ready first.
        bool fontsLoaded = false;
        bool iconsRead = false;
        while (isOpeningDatabaseAhead() && !(fontsLoaded && iconsRead)) {
            if (!fontsLoaded && fontsFound.wait_for(0s) == std::future_status::ready) {
                MainWindow::loadFontsAhead();
                fontsLoaded = true;
            } else if (!iconsRead && imagePlugins.wait_for(0s) == std::future_status::ready) {
                MainWindow::readStandardIcons();
                iconsRead = true;
            } else {
                std::this_thread::sleep_for(100us);
            }
        }
        if (!fontsLoaded && fontsFound.wait_for(0s) == std::future_status::ready)
            MainWindow::loadFontsAhead();
        QApplication::setWindowIcon(windowIcon.get());
        // The window that follows the dossier fills megabytes of the heap, whose pages are had while it is being read.
        prepareMainHeapWhile(4 << 20, isOpeningDatabaseAhead);
        ending = run(arguments);
    });
    // Only now are the dossier and the single-instance lock free for the next copy.
    const QString again = ending.restartProgram.isEmpty() ? program : ending.restartProgram;
    if (ending.restartWith && !terminated && !QProcess::startDetached(again, *ending.restartWith, startFolder)) {
        logError("Cannot restart " + again);
        return EXIT_FAILURE;
    }
    return ending.failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace quendral
