/*
 * Checks that of several programs on one dossier a single one serves a given weighbridge, and that
 * the bridge passes on when that program is killed, gives its hold back or loses it in a server
 * restart. The first group of tests works on WorkstationHold itself: a rival is either a forked
 * process that can be killed, or a second Database connection in the same process, chosen by the
 * UseDatabase in scope. These tests wait in real time, calling refresh until the answer changes.
 * The later station tests put a whole simulated site beside such a rival and measure the takeover
 * on the simulated clock instead.
 */
#include "stations/indicator/workstation_hold.h"

#include "devices/centre/device_windows.h"
#include "devices/hubs/bridge.h"

#include "lib/appl/appl.h"
#include "platform/db/data.h"
#include "platform/io/ports/byte_port.h"
#include "schema/tables.h"
#include "schema/weegbrug_werkpost.h"
#include "support/db/test_database.h"
#include "support/db/test_server.h"
#include "support/stations/site_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

/// Two programs on one dossier, the first in a process of its own that the test can kill.
class WorkstationHoldTest : public testing::TestWithParam<Engine> {
protected:
    WorkstationHoldTest()
    {
        // The members below are initialised before this body runs, so the dossier's location is
        // known here. The Database is a temporary and closes again at the end of the statement,
        // which leaves no connection open for a later fork.
        if (GetParam() == Engine::Server)
            Database(shared, schemaTables()).migrate(); // before two programs open it at once
    }

    ~WorkstationHoldTest() override
    {
        // The guard keeps out 0 (no child, or already killed) and -1 (the fork failed). Passed to
        // kill, 0 would signal the whole process group of the test and -1 every process it may
        // signal.
        if (m_first > 0) {
            kill(m_first, SIGKILL);
            waitpid(m_first, nullptr, 0);
        }
    }

    /// Starts the first program, as the workstation `machine`, and returns once it serves `bridge`, or has failed to.
    /// No SQLite connection may be open across a fork, so this program opens the dossier only after it.
    bool startFirst(const QString& machine, int bridge)
    {
        // The pipe carries one byte back from the child: 'y' when its hold serves the bridge, 'n'
        // when it was refused.
        int pipe[2];
        if (::pipe(pipe) != 0)
            return false;
        m_first = fork();
        if (m_first == 0) {
            close(pipe[0]);
            try {
                // A fork copies the memory, so this renames the child alone; the test program
                // itself stays POST2.
                appl.machine = machine;
                Database own(shared, schemaTables());
                const UseDatabase use(own);
                const WorkstationHold hold(bridge);
                const char served = hold.serves() ? 'y' : 'n';
                // Once it has answered, the child sleeps for good with its connection and hold
                // still alive. Only a signal ends it, and SIGKILL runs no destructors, so the hold
                // is not given back in an orderly way.
                if (write(pipe[1], &served, 1) == 1)
                    for (;;)
                        pause();
            } catch (const std::exception& failure) {
                qWarning() << failure.what();
            }
            // _exit leaves without the exit handlers inherited from the parent, and keeps the
            // child from returning into the test runner, where it would carry on with the tests a
            // second time.
            _exit(1);
        }
        // The parent must close its copy of the write end. Otherwise a child that dies without
        // answering would not give end of file, and the poll below would last its full 20 seconds.
        close(pipe[1]);
        pollfd answer{pipe[0], POLLIN, 0};
        char served = 'n';
        // At end of file poll still returns 1, but read returns 0 instead of 1, so a child that
        // failed counts as not told. A failed fork ends the same way.
        const bool told = ::poll(&answer, 1, 20'000) == 1 && read(pipe[0], &served, 1) == 1;
        close(pipe[0]);
        return told && served == 'y';
    }

    void killFirst()
    {
        // Call this after startFirst succeeded. Setting m_first to 0 at the same time keeps the
        // destructor from signalling a process number that the system may have given to another
        // program by then.
        kill(std::exchange(m_first, 0), SIGKILL);
        waitpid(-1, nullptr, 0);
    }

    /// How long this program's hold took to serve the bridge, asking at each tick of a station; nothing when it did
    /// not within the limit.
    static std::optional<qint64> timeToServe(WorkstationHold& hold, int limit = 15'000)
    {
        // Real time, not the simulated clock: the other program is a real process or a real
        // connection. The result is accurate to about the 20 ms pause between two turns, plus the
        // time that refresh itself takes.
        QElapsedTimer waited;
        waited.start();
        for (; waited.elapsed() < limit; QThread::msleep(20)) {
            hold.refresh();
            if (hold.serves())
                return waited.elapsed();
        }
        return std::nullopt;
    }

    // This has to stand before the location below, which asks it for a path: members are
    // initialised in the order of their declaration.
    QTemporaryDir folder;
    const DatabaseLocation shared = GetParam() == Engine::Server
                                        ? TestServer::instance().newDatabase()
                                        : makeTestDatabase(schemaTables(), folder.filePath("velton.db"));
    // The default identity of this program throughout a test, put back when the fixture goes.
    // Tests that need another name set a rollback of their own on top of it.
    QScopedValueRollback<QString> machine{appl.machine, "POST2"};

private:
    pid_t m_first = 0;
};
ON_BOTH_ENGINES(WorkstationHoldTest);

TEST_P(WorkstationHoldTest, ASecondWorkstationIsRefusedNamesTheFirstAndTakesOverSoonAfterItIsKilled)
{
    // The fork comes first; the connection of this program is opened on the next line.
    ASSERT_TRUE(startFirst("POST1", 1));
    Database second(shared, schemaTables());
    const UseDatabase use(second);
    WorkstationHold hold(1);
    EXPECT_FALSE(hold.serves());
    EXPECT_EQ(hold.servedBy(), "POST1");
    // A hold counts per bridge: bridge 2 is free although POST1 serves bridge 1. For a hold that
    // serves, servedBy is empty, as it names only another program.
    WorkstationHold otherBridge(2);
    EXPECT_TRUE(otherBridge.serves());
    EXPECT_EQ(otherBridge.servedBy(), "");

    killFirst();
    const auto takenAfter = timeToServe(hold);
    ASSERT_TRUE(takenAfter);
    // The takeover may last one retry interval and two seconds more, measured from after the
    // killed process has been waited for.
    EXPECT_LE(*takenAfter, (WorkstationHold::retryInterval + 2s).count());
    EXPECT_EQ(hold.servedBy(), "");
    // The name that the killed program left behind is this one's now.
    EXPECT_EQ(find(Weegbrug_werkpost::naam, "weegbrug 1")->ww_werkstation, "POST2");

    // A third connection under a third name asks who serves the bridge now. Since POST3 and POST2
    // differ, the answer is the bare name, without a process number.
    const auto third = std::make_unique<Database>(shared, schemaTables());
    const UseDatabase asThird(*third);
    const QScopedValueRollback thirdMachine(appl.machine, QString("POST3"));
    EXPECT_EQ(WorkstationHold(1).servedBy(), "POST2");
}

TEST_P(WorkstationHoldTest, TwoProgramsOfOneWorkstationAreToldApartByTheirProcesses)
{
    ASSERT_TRUE(startFirst("POST2", 1));
    Database second(shared, schemaTables());
    const UseDatabase use(second);
    // Both programs are called POST2 here, so the name alone would not tell them apart. The number
    // expected in the answer is read from the row that the first program wrote for the bridge.
    const int first = find(Weegbrug_werkpost::naam, "weegbrug 1")->ww_proces;
    EXPECT_EQ(WorkstationHold(1).servedBy(), QString("POST2 (proces %1)").arg(first));
}

TEST_P(WorkstationHoldTest, AHoldGivenBackIsTakenAtTheNextTry)
{
    Database firstProgram(shared, schemaTables());
    // Declared after its connection, so that it is destroyed before it. The optional lets the hold
    // outlive the scope in which firstProgram is the database in use.
    std::optional<WorkstationHold> first;
    {
        const UseDatabase use(firstProgram);
        first.emplace(1);
    }
    ASSERT_TRUE(first->serves());
    Database secondProgram(shared, schemaTables());
    const UseDatabase use(secondProgram);
    WorkstationHold second(1);
    EXPECT_FALSE(second.serves());
    // Both holds live in this one process, so the number shown is that of the test program itself.
    EXPECT_EQ(second.servedBy(), QString("POST2 (proces %1)").arg(QCoreApplication::applicationPid()));

    // Destroying the hold is what gives the bridge back: firstProgram stays connected, so the
    // release does not come from a closing connection.
    first.reset();
    EXPECT_TRUE(timeToServe(second));
}

TEST_P(WorkstationHoldTest, HoldsTakenAsTheDeviceWindowsOpenHoldAtOnceAndWriteTheirNamesOnceTheyAreOpen)
{
    Database firstProgram(shared, schemaTables()), secondProgram(shared, schemaTables());
    std::optional<WorkstationHold> first, second, closed;
    {
        const UseDatabase use(firstProgram);
        // While this object lives, holds take effect but their names are not yet in the table. It
        // is declared after the UseDatabase, so it ends first, while firstProgram is still the
        // database in use.
        const DeviceWindowsOpening together;
        first.emplace(1);
        second.emplace(2);
        closed.emplace(3);
        EXPECT_TRUE(first->serves() && second->serves() && closed->serves());
        EXPECT_FALSE(exists(Weegbrug_werkpost::naam, "weegbrug 1"));
        {
            const UseDatabase other(secondProgram);
            // The other connection is refused already, although it could not find a name for the
            // bridge yet.
            EXPECT_FALSE(WorkstationHold(1).serves());
        }
        // Given back before the opening ends, so no name may be written for bridge 3 afterwards.
        closed.reset();
    }
    const UseDatabase use(secondProgram);
    for (const char* name : {"weegbrug 1", "weegbrug 2"})
        EXPECT_EQ(find(Weegbrug_werkpost::naam, name)->ww_werkstation, "POST2") << name;
    EXPECT_FALSE(exists(Weegbrug_werkpost::naam, "weegbrug 3"));
    EXPECT_EQ(WorkstationHold(2).servedBy(), QString("POST2 (proces %1)").arg(QCoreApplication::applicationPid()));
}

// A suite of its own, because a parameterised suite gets its values by its own name: the values
// given to the base class do not reach it, and this one can run on the server engine alone.
class ServerRestartTest : public WorkstationHoldTest {};
INSTANTIATE_TEST_SUITE_P(, ServerRestartTest, testing::Values(Engine::Server));

TEST_P(ServerRestartTest, AHoldThatAnotherProgramTookWhileTheServerWasAwayIsGivenUpAtTheNextQuestion)
{
    Database firstProgram(shared, schemaTables());
    std::optional<WorkstationHold> first;
    {
        const UseDatabase use(firstProgram);
        first.emplace(1);
    }
    ASSERT_TRUE(first->serves());
    // The restart ends the server's connections, and with them what the first hold rested on,
    // while the first object has not been asked anything since.
    TestServer::instance().stop();
    TestServer::instance().start();
    Database secondProgram(shared, schemaTables());
    std::optional<WorkstationHold> second;
    {
        const UseDatabase use(secondProgram);
        // Another machine name, so that the loser later reports plain POST3 rather than a name
        // with a process number.
        const QScopedValueRollback other(appl.machine, QString("POST3"));
        second.emplace(1);
    }
    ASSERT_TRUE(second->serves());

    // The first program's own connection is in use again, so that its refresh asks as that
    // program.
    const UseDatabase use(firstProgram);
    QElapsedTimer waited;
    waited.start();
    // The limit of 15 seconds only ends the loop if the hold is never given up; the real demand is
    // the retry interval plus one second, below.
    while (first->serves() && waited.elapsed() < 15'000) {
        first->refresh();
        QThread::msleep(20);
    }
    EXPECT_FALSE(first->serves());
    EXPECT_LE(waited.elapsed(), (WorkstationHold::retryInterval + 1s).count());
    EXPECT_EQ(first->servedBy(), "POST3");
}

/// This program's station, with another program on the same dossier that may serve its bridge.
struct StationHoldTest : SiteTest {
    explicit StationHoldTest(IndicatorProtocol protocol = IndicatorProtocol::Tcp) { site.addLane(1, protocol); }

    void serveAsOtherProgram()
    {
        const UseDatabase use(*otherProgram);
        // The name is POST1 only while the hold is being made. Afterwards this program goes by its
        // own name again, while theirs goes on serving.
        const QScopedValueRollback machine(appl.machine, QString("POST1"));
        theirs.emplace(1);
    }

    static const StationView& view() { return TestSite::station(1).view; }

    // Declared before the hold, so that the hold is destroyed while its connection still exists.
    std::unique_ptr<Database> otherProgram = dossier.connectAgain();
    std::optional<WorkstationHold> theirs;
};

TEST_F(StationHoldTest, AStationWhoseBridgeAnotherProgramServesAsksNothingThereAndTakesOverOnceItStops)
{
    // Taken before the site starts, so the station finds its bridge occupied from its first
    // moment.
    serveAsOtherProgram();
    ASSERT_TRUE(theirs->serves());
    site.start();
    site.driveOn(1, 22000);
    clock.advance(10s);
    EXPECT_EQ(view().servedBy, "POST1");
    EXPECT_EQ(view().weegstatus, "Weegbrug 1 wordt bediend door werkpost POST1");
    EXPECT_FALSE(view().weight);
    EXPECT_FALSE(gse[1].Weight.stable);
    // No frame at all went to the indicator in those ten seconds, which is why the load of 22000
    // does not show in the view either.
    EXPECT_THAT(site.framesTo(1), testing::IsEmpty());
    // Nobody here weighs or switches there.
    BridgeClaim screen("weegscherm");
    EXPECT_EQ(screen.take(1), BridgeAnswer::ServedElsewhere);
    EXPECT_EQ(screen.heldBy(1), "POST1");
    EXPECT_FALSE(gse.setcommand(CodeFunc(1).SCL(17)));
    gse.cyclus(1, {.device = CycleDevice::PB1});
    EXPECT_FALSE(gse[1].Cyclussen.running);
    EXPECT_EQ(gse.offLineRefusal("000001", 1), "Wacht: brug bezet");
    clock.advance(5s);
    // Asked a second time, because the command and the cycle refused above must not have reached
    // the indicator later on.
    EXPECT_THAT(site.framesTo(1), testing::IsEmpty());

    theirs.reset();
    // Counted on the simulated clock, so the takeover must fall within exactly one retry interval,
    // without the margin that the tests in real time need.
    const Milliseconds released = clock.monotonic();
    site.waitUntil("the station serves", [] { return view().servedBy.isEmpty(); });
    EXPECT_LE(clock.monotonic() - released, WorkstationHold::retryInterval);
    EXPECT_EQ(screen.take(1), BridgeAnswer::Taken);
    // Given back before the station is expected to weigh and the other program tries again.
    screen.release();
    site.waitUntil("the station weighs", [] { return view().weight == Decimal(22000) && view().isStable(); });
    // And now it is the other program that waits.
    serveAsOtherProgram();
    // The roles are reversed: a new hold under POST1 is refused and names this program, TESTPC.
    EXPECT_FALSE(theirs->serves());
    EXPECT_EQ(theirs->servedBy(), "TESTPC");
}

/// Two programs on one machine: the other holds the indicator's serial port as well as the bridge.
struct SerialStationHoldTest : StationHoldTest {
    SerialStationHoldTest() : StationHoldTest(IndicatorProtocol::Ascii) {}
};

TEST_F(SerialStationHoldTest, APortThatTheOtherProgramHeldIsOpenedOnceTheBridgeIsTakenOver)
{
    serveAsOtherProgram();
    site.start();
    site.driveOn(1, 22000);
    clock.advance(10s);
    ASSERT_EQ(view().servedBy, "POST1");
    // As at a start beside the other program, which had the port: this program's line could not open it.
    site.devices.ports.unplug("COM1");
    site.devices.ports.plugIn("COM1");
    const auto theirPort = makeComPort(1, "9600,n,8,1");
    theirPort->open();
    // Puts the indicator off line on purpose, so that the last check shows that the takeover also
    // brought it back.
    gse[1].goOffLine();
    clock.advance(5s);

    theirs.reset();
    // Bridge and port are both free before the time is taken. With the port still held, the
    // station could serve the bridge and yet not reach its indicator.
    theirPort->close();
    const Milliseconds released = clock.monotonic();
    site.waitUntil("the station weighs", [] { return view().weight == Decimal(22000) && view().isStable(); });
    EXPECT_LE(clock.monotonic() - released, WorkstationHold::retryInterval + 5s);
    EXPECT_FALSE(gse[1].OffLine);
}

} // namespace
} // namespace quendral
