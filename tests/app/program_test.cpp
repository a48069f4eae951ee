// The real executable, off-screen.

#include "app/presence/presence.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "support/app/app_test.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace quendral {
namespace {

using testing::ElementsAre;

// Starts the built program as a separate process, on the real clock. The tests can't look inside
// it: they follow it by the log and Id files in the dossier, by its exit status and by what it
// writes to standard error.
struct ProgramTest : AppTest {
    ProgramTest() { addUser("ANN"); }

    static std::unique_ptr<QProcess> launch(const QStringList& arguments)
    {
        // The QProcess kills a program that still runs when it is destroyed, so a test that stops
        // at a failed ASSERT leaves none behind.
        auto program = std::make_unique<QProcess>();
        program->start(QCoreApplication::applicationDirPath() + "/quendral", arguments);
        return program;
    }

    // Counts the log-ins in the log of the test's dossier. The log keeps those of earlier
    // launches, so times is the total so far and not the number of copies running: a second launch
    // in the same test waits for 2.
    bool reachesMainLoop(int times = 1) const
    {
        const auto logIns = [this] {
            const QStringList logs = filesIn(dossier.homePath("Log"));
            return logs.isEmpty() ? 0 : readFile(logs.first()).count("logged in");
        };
        return QTest::qWaitFor([&] { return logIns() == times; }, patience);
    }

    static bool endsWell(QProcess& program)
    {
        // The exit status has to be looked at as well, because the exit code means nothing after a
        // crash.
        return program.waitForFinished(patience) && program.exitStatus() == QProcess::NormalExit &&
               program.exitCode() == 0;
    }

    static QStringList idFiles() { return filesIn(appl.path("Id")); }

    // In milliseconds. It is an upper limit, since the waits end as soon as their condition holds.
    static constexpr int patience = 30'000;
};

TEST_F(ProgramTest, ASecondCopySaysSoBeforeTheLogInAndSigtermIsAnOrderlyShutdown)
{
    // Names the dossier and the user, so a launch without arguments gets through the log-in by
    // itself.
    replaceFile(dossier.homePath("tmq.ini"), "dossier=TEST.DOS\nuser=ANN\nautorestart=YES\n");
    const auto first = launch({});
    // The first copy has to be up before the second starts, or it would not be certain which of
    // them gives way.
    ASSERT_TRUE(reachesMainLoop());
    const auto second = launch({});
    EXPECT_TRUE(endsWell(*second));
    EXPECT_THAT(second->readAllStandardError().toStdString(),
                testing::HasSubstr("Quendral draait al op dit werkstation en is naar voren gebracht."));
    EXPECT_EQ(runningCopies().size(), 1);

    first->terminate();
    EXPECT_TRUE(endsWell(*first));
    // A copy that ends in order takes its Id file with it.
    EXPECT_THAT(idFiles(), ElementsAre());
}

TEST_F(ProgramTest, TheInvoicingPackageKeepsToOneCopyOnlyWhenItsDossierSaysSo)
{
    replaceFile(dossier.homePath("tmq.ini"), "dossier=TEST.DOS\nuser=ANN\n");
    const auto first = launch({"--facturatie"});
    ASSERT_TRUE(reachesMainLoop());
    const auto second = launch({"--facturatie"});
    EXPECT_TRUE(endsWell(*second));
    EXPECT_THAT(second->readAllStandardError().toStdString(),
                testing::HasSubstr("Tmq Orvex 32 draait al op dit werkstation en is naar voren gebracht."));

    // Saved in the dossier while the first copy runs. The third reads it at its start and
    // therefore may run beside the first.
    ms_eendos = false;
    saveMsSys();
    const auto third = launch({"--facturatie"});
    EXPECT_TRUE(reachesMainLoop(2));
    EXPECT_EQ(third->state(), QProcess::Running);
    for (QProcess* program : {first.get(), third.get()}) {
        program->terminate();
        EXPECT_TRUE(endsWell(*program));
    }
}

TEST_F(ProgramTest, SigtermAlsoEndsTheLogInDialog)
{
    // Without a user the program stops at the log-in dialog and never writes a log-in. Its Id file
    // is there before that, so that is what the test waits for.
    const auto program = launch({"TEST"});
    ASSERT_TRUE(QTest::qWaitFor([] { return !idFiles().isEmpty(); }, patience));
    program->terminate();
    EXPECT_TRUE(endsWell(*program));
    EXPECT_THAT(idFiles(), ElementsAre());
}

TEST_F(ProgramTest, AKilledCopyKeepsNobodyOut)
{
    const auto killed = launch({"TEST", "ANN"});
    ASSERT_TRUE(reachesMainLoop());
    // Unlike terminate, this gives the program no chance to clean up, so its Id file stays behind
    // unheld.
    killed->kill();
    killed->waitForFinished();

    const auto next = launch({"TEST", "ANN"});
    EXPECT_TRUE(reachesMainLoop(2));
    // The dead copy no longer counts, although the log still has its log-in.
    EXPECT_EQ(runningCopies().size(), 1);
    next->terminate();
    EXPECT_TRUE(endsWell(*next));
}

// The dossier named on the command line, with no tmq.ini to read first, is opened and its MS_SYS.MEM read on workers
// from the start's first steps on. Qt's main thread stays the one that makes the application all the same.
TEST_F(ProgramTest, TheWorkersThatTheStartBeginsLeaveQtItsMainThread)
{
    saveMsSys();
    // How the threads overlap differs from start to start, so one good run would say little. Each
    // run adds a log-in to the same log, hence run + 1.
    for (int run = 0; run < 3; ++run) {
        const auto program = launch({"TEST", "ANN"});
        ASSERT_TRUE(reachesMainLoop(run + 1));
        program->terminate();
        EXPECT_TRUE(endsWell(*program));
        // Qt warns in these words when the application object is made on another thread than the
        // main one.
        EXPECT_THAT(program->readAllStandardError().toStdString(), testing::Not(testing::HasSubstr("main() thread")));
    }
}

TEST_F(ProgramTest, AStartClearsItsTemporaryFolderOfWorkFilesOnly)
{
    // Both files are there before the launch, in the same folder. The start has to remove the PDF
    // and leave the text file.
    const QString workFile = dossier.writeFile(appl.tempdir + "lijst.pdf", "x");
    const QString kept = dossier.writeFile(appl.tempdir + "notities.txt", "x");
    const auto program = launch({"TEST", "ANN"});
    ASSERT_TRUE(reachesMainLoop());
    EXPECT_FALSE(QFile::exists(workFile));
    EXPECT_TRUE(QFile::exists(kept));
    program->terminate();
    EXPECT_TRUE(endsWell(*program));
}

TEST_F(ProgramTest, StartsWithoutTheLibrariesOfPrintingSerialPortsOutsideDatabasesAndTheSessionBus)
{
    replaceFile(dossier.homePath("tmq.ini"), "dossier=TEST.DOS\nuser=ANN\n");
    // Not started through launch, because the environment has to be set before the program starts.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_DEBUG", "files"); // the loader names each library that it loads
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + "/quendral", QStringList());
    ASSERT_TRUE(reachesMainLoop());
    program.terminate();
    EXPECT_TRUE(endsWell(program));
    const std::string loaded = program.readAllStandardError().toStdString();
    // Shows that the loader's report was really captured. On an empty text all the checks below
    // would pass.
    EXPECT_THAT(loaded, testing::HasSubstr("libQt6Widgets"));
    for (const char* library : {"libQt6PrintSupport", "libQt6SerialPort", "libquendral-printers", "libquendral-serial",
                                "libQt6Sql", "libquendral-odbc", "libquendral-bus"})
        EXPECT_THAT(loaded, testing::Not(testing::HasSubstr(library)));
}

TEST_F(ProgramTest, HoldsItsOwnSqliteAndPugixmlAndLendsItsSqliteToALibraryLoadedAfterIt)
{
    replaceFile(dossier.homePath("tmq.ini"), "dossier=TEST.DOS\nuser=ANN\n");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As an ODBC driver that uses SQLite would bring its library along; the loader tells what it binds to what.
    environment.insert("LD_PRELOAD", "libsqlite3.so.0");
    environment.insert("LD_DEBUG", "bindings");
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + "/quendral", QStringList());
    ASSERT_TRUE(reachesMainLoop());
    program.terminate();
    EXPECT_TRUE(endsWell(program));
    const QStringList bindings = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n');
    // Looks for a line in which the loader ties a symbol that one file uses to the file that
    // supplies it. The three arguments are put into a regular expression as they are, which is why
    // the dots are escaped and why a pattern can stand for a whole group of symbols.
    const auto bound = [&](const QString& from, const QString& to, const QString& symbol) {
        const QRegularExpression binding("binding file \\S*" + from + " \\[0\\] to \\S*" + to +
                                         " \\[0\\]: normal symbol `" + symbol + "'");
        return std::ranges::any_of(bindings, [&](const QString& line) { return line.contains(binding); });
    };
    // The library, though loaded first, gets this function from the program and not from itself.
    EXPECT_TRUE(bound("libsqlite3\\.so\\.0", "/quendral", "sqlite3_open_v2"));
    // The other way round no SQLite function may be bound, whatever its name, so the program keeps
    // to the copy that it was built with.
    EXPECT_FALSE(bound("/quendral", "libsqlite3\\.so\\.0", "sqlite3_\\w+"));
    EXPECT_FALSE(bindings.join(u'\n').contains(u"libpugixml"));
}

} // namespace
} // namespace quendral
