#include "weighing/rules/tickets/spool.h"

#include "devices/hubs/gse.h"
#include "devices/hubs/prt.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "schema/printers.h"
#include "schema/prttkt.h"
#include "schema/tickets.h"
#include "schema/tktspool.h"
#include "support/db/rows.h"
#include "support/db/server_relay.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/print_settings.h"

#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct TicketSpoolTest : BothEnginesTest {
    TicketSpoolTest()
    {
        addSampleSite();
        addRow<Tickets>({{"tk_code", "A"}, {"tk_tkwg1", "in [.wg_nrplaat]"}});
        addRow<Tickets>({{"tk_code", "B"}, {"tk_tkwg1", "kopie [.wg_nrplaat]"}});
        for (const char* port : {"COM3", "GSE2"})
            addRow<Printers>({{"prt_code", port}, {"prt_poort", port}, {"prt_init", "9600,n,8,1"}});
        addRow<Prttkt>({{"pt_code", "S"},
                        {"pt_avprttk1", true},
                        {"pt_avtk1", "A"},
                        {"pt_avprt1", "COM3"},
                        {"pt_avaant1", 1},
                        {"pt_avtk2", "B"},
                        {"pt_avprt2", "COM3"},
                        {"pt_avaant2", 1}});
    }
    ~TicketSpoolTest() override
    {
        stopTicketSpool();
        prt.serialTickets.clear();
        dropQueuedTickets();
    }

    /// Stores a first weighing with what the setting prints, as the weighing screen does.
    static Weeg stored(const QString& plate, const QString& setting = "S")
    {
        Weeg wg;
        startWeighing(wg);
        wg.wg_soort = 1;
        wg.wg_nrplaat = plate;
        wg.wg_prod = "PUIN";
        wg.wg_instprt = setting;
        recordWeight(wg, WeegType::First, WeightPart::A, Weight::takenNow(32'000));
        storeWeighing(wg, {.spool = [](const Weeg& stored) {
                          spoolTickets(stored, ticketsDue(stored.wg_instprt, stored),
                                       {.indicator = 1, .setting = stored.wg_instprt});
                      }});
        return wg;
    }

    /// Two tickets of the first weighing on the printer of indicator 2, where the second waits for the first.
    static void addIndicatorSetting()
    {
        addRow<Prttkt>({{"pt_code", "G"},
                        {"pt_avprttk1", true},
                        {"pt_avtk1", "A"},
                        {"pt_avprt1", "GSE2"},
                        {"pt_avaant1", 1},
                        {"pt_avtk2", "B"},
                        {"pt_avprt2", "GSE2"},
                        {"pt_avaant2", 1}});
    }

    /// The indicator's station has printed what was asked of it.
    static void printAtIndicator()
    {
        gse.clearrequest(2);
        ++gse[2].ticketsPrinted;
    }

    /// What the serial line would send, which ends each ticket.
    static QStringList sendSerialTickets()
    {
        QStringList texts;
        for (const SerialTicket& ticket : std::exchange(prt.serialTickets, {})) {
            if (ticket.TicketSerialAant > 0)
                texts << ticket.TicketSerial.trimmed();
        }
        return texts;
    }

    static QList<int> states()
    {
        QList<int> found;
        for (const Tktspool& row : Cursor<Tktspool>())
            found << row.ts_status;
        return found;
    }

    TestDevices devices;
};
ON_BOTH_ENGINES(TicketSpoolTest);

TEST_P(TicketSpoolTest, ATicketIsStoredWithItsWeighingAndMarkedOnceItsLastByteHasGone)
{
    Weeg wg = stored("1-ABC-123");
    EXPECT_EQ(states(), QList<int>({SpoolState::Due, SpoolState::Due}));

    const Job job = printSpooled(wg);
    EXPECT_FALSE(job.isDone());
    EXPECT_EQ(states(), QList<int>({SpoolState::Due, SpoolState::Due})) << "the line has not sent them yet";
    EXPECT_THAT(sendSerialTickets(), ElementsAre("in 1-ABC-123", "kopie 1-ABC-123"));
    EXPECT_TRUE(job.succeeded());
    EXPECT_EQ(states(), QList<int>({SpoolState::Printed, SpoolState::Printed}));

    printSpooled(wg);
    EXPECT_THAT(sendSerialTickets(), IsEmpty()) << "never twice";
    EXPECT_THAT(failures, IsEmpty());
}

TEST_P(TicketSpoolTest, ATicketStillQueuedWhenTheProgramClosesStaysDue)
{
    addRow<Prttkt>(
        {{"pt_code", "G"}, {"pt_avprttk1", true}, {"pt_avtk1", "A"}, {"pt_avprt1", "GSE2"}, {"pt_avaant1", 1}});
    Weeg wg = stored("1-ABC-123", "G");
    const Job job = printSpooled(wg);
    ASSERT_FALSE(job.isDone());
    dropQueuedTickets();
    EXPECT_FALSE(job.succeeded());
    EXPECT_EQ(states(), QList<int>({SpoolState::Due}));
}

TEST_P(TicketSpoolTest, AFirstWeighingsTicketStillDueAtTheSecondGoesOnTheListAndNotOutWithItsWeights)
{
    Weeg wg = stored("1-ABC-123");
    recordWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(12'000));
    wg.wg_type = WeegType::Second;
    printSpooled(wg);
    EXPECT_THAT(sendSerialTickets(), IsEmpty());
    EXPECT_EQ(states(), QList<int>({SpoolState::Unprinted, SpoolState::Unprinted}));
}

TEST_P(TicketSpoolTest, AWeighingWhoseTicketCannotBeStoredIsNotStoredEither)
{
    Weeg wg;
    startWeighing(wg);
    wg.wg_nrplaat = "1-ABC-123";
    recordWeight(wg, WeegType::First, WeightPart::A, Weight::takenNow(32'000));
    // Too many copies for the spool's column: its insert fails, as it would on a full disk or a lost server.
    const auto failing = [](const Weeg& stored) {
        spoolTickets(stored, {{.layout = "A", .printer = "COM3", .type = 1, .copies = 100}}, {});
    };
    EXPECT_ANY_THROW(storeWeighing(wg, {.spool = failing}));
    EXPECT_EQ(Cursor<Weeg>().count() + Cursor<Tktspool>().count(), 0);
    EXPECT_THROW(spoolTickets(wg, {{.layout = "A", .printer = "COM3", .type = 1}}, {}), std::logic_error)
        << "outside the weighing's transaction";
}

TEST_P(TicketSpoolTest, AfterARestartWhatIsDuePrintsInOrderAndWhatIsTooOldGoesOnTheList)
{
    sysvar.ticket_minuten_geldig = 15;
    stored("OLD-1");
    clock.advance(20min);
    stored("NEW-1");
    stored("NEW-2");
    // As after a kill: nothing was printed, and the program starts again.
    stopTicketSpool();
    startTicketSpool();
    clock.advance(15s);
    EXPECT_THAT(sendSerialTickets(), ElementsAre("in NEW-1", "kopie NEW-1", "in NEW-2", "kopie NEW-2"));
    clock.advance(1s);

    const std::vector<Tktspool> listed = unprintedTickets();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].ts_nrplaat + listed[1].ts_nrplaat, "OLD-1OLD-1");
    EXPECT_EQ(states(), QList<int>({SpoolState::Unprinted, SpoolState::Unprinted, SpoolState::Printed,
                                    SpoolState::Printed, SpoolState::Printed, SpoolState::Printed}));

    const Job reprint = reprintUnprinted(listed[1]);
    EXPECT_THAT(sendSerialTickets(), ElementsAre("in OLD-1"));
    EXPECT_TRUE(reprint.succeeded());
    EXPECT_EQ(unprintedTickets().size(), 1u);
    clock.advance(2min);
    EXPECT_THAT(sendSerialTickets(), IsEmpty()) << "nothing is printed twice";
}

TEST_P(TicketSpoolTest, AWorkstationPrintsOnlyTheTicketsDueOnItself)
{
    const QString here = std::exchange(appl.machine, "WP2");
    Weeg elsewhere = stored("WP2-1");
    appl.machine = here;
    stored("HERE-1");
    stopTicketSpool();
    startTicketSpool();
    clock.advance(15s);
    EXPECT_THAT(sendSerialTickets(), ElementsAre("in HERE-1", "kopie HERE-1"));
    printSpooled(elsewhere);
    EXPECT_THAT(sendSerialTickets(), IsEmpty());
    EXPECT_EQ(states(), QList<int>({SpoolState::Due, SpoolState::Due, SpoolState::Printed, SpoolState::Printed}))
        << "the other workstation prints its own";
}

TEST_P(TicketSpoolTest, APrinterThatStaysAwayKeepsItsTicketDueAndTheStationSaysSo)
{
    addRow<Prttkt>({{"pt_code", "G"},
                    {"pt_avprttk1", true},
                    {"pt_avtk1", "A"},
                    {"pt_avprt1", "GSE2"},
                    {"pt_avaant1", 1},
                    {"pt_avtk2", "A"},
                    {"pt_avprt2", "X"},
                    {"pt_avaant2", 1}});
    startTicketSpool();
    Weeg wg = stored("1-ABC-123", "G");
    gse[2].OffLine = true;
    const Job job = printSpooled(wg);
    clock.advanceUntil([&] { return job.isDone(); }, 2min);
    EXPECT_FALSE(job.succeeded());
    // One ticket in the singular, in the program's language.
    EXPECT_EQ(ticketsWaiting(1), "1 ticket wacht op de printer");
    appl.taal = "F";
    EXPECT_EQ(ticketsWaiting(1), "1 ticket attend l'imprimante");
    appl.taal = "N";
    // An unknown printer can never print it: that one is listed at once.
    EXPECT_EQ(states(), QList<int>({SpoolState::Due, SpoolState::Unprinted}));

    gse[2].OffLine = false;
    clock.advance(30s);
    EXPECT_TRUE(clock.advanceUntil([] { return gse[2].Requests.isOpen(IndicatorRequest::PRT); }, 1min));
    gse.clearrequest(2);
    ++gse[2].ticketsPrinted;
    clock.advance(1s);
    EXPECT_EQ(states(), QList<int>({SpoolState::Printed, SpoolState::Unprinted}));
    EXPECT_EQ(ticketsWaiting(1), "");
}

// At an unattended lane nobody waits for a ticket to be tried again, and its driver is sent to the office for it: one
// that its printer gives up on goes on the office's list at once, as one refused at once does, and does not come out on
// the lane once the printer is back.
TEST_P(TicketSpoolTest, AnUnattendedLanesTicketThatItsPrinterGivesUpOnGoesOnTheListAtOnce)
{
    addIndicatorSetting();
    startTicketSpool();
    Weeg wg = stored("1-ABC-123", "G");
    gse[2].OffLine = true;
    const Job job = printSpooled(wg, {.unattended = true, .listsFailure = true});
    EXPECT_FALSE(job.isDone()) << "it is refused later, not at once";
    clock.advanceUntil([&] { return job.isDone(); }, 2min);
    EXPECT_FALSE(job.succeeded());
    EXPECT_EQ(states(), QList<int>({SpoolState::Unprinted, SpoolState::Unprinted}));
    EXPECT_EQ(ticketsWaiting(1), "");

    gse[2].OffLine = false;
    EXPECT_FALSE(clock.advanceUntil([] { return gse[2].Requests.isOpen(IndicatorRequest::PRT); }, 2min));
    EXPECT_EQ(unprintedTickets().size(), 2u);
}

// The driver is sent to the office while his tickets are still on their way: they are on its list at once. A printer
// lets go those that it has not begun, a serial one as well as the indicator's, and whatever it does with the one that
// it has begun, that one stays on the list.
TEST_P(TicketSpoolTest, TheTicketsOfADriverSentToTheOfficeAreListedAndWithdrawnFromTheirPrinters)
{
    addIndicatorSetting();
    startTicketSpool();
    const Weeg serial = stored("1-SER-001");
    Weeg atIndicator = stored("2-GSE-002", "G");
    Weeg onSerial = serial;
    const Job serialJob = printSpooled(onSerial, {.unattended = true, .listsFailure = true});
    const Job indicatorJob = printSpooled(atIndicator, {.unattended = true, .listsFailure = true});
    ASSERT_TRUE(clock.advanceUntil([] { return gse[2].Requests.isOpen(IndicatorRequest::PRT); }, 10s));

    listTicketsOfGoneDriver(serial.wg_code);
    listTicketsOfGoneDriver(atIndicator.wg_code);
    EXPECT_EQ(states(), QList<int>(4, SpoolState::Unprinted));
    EXPECT_THAT(sendSerialTickets(), IsEmpty());
    EXPECT_TRUE(serialJob.isDone() && !serialJob.succeeded());

    printAtIndicator();
    EXPECT_FALSE(clock.advanceUntil([] { return gse[2].Requests.isOpen(IndicatorRequest::PRT); }, 2min))
        << "the second was withdrawn";
    EXPECT_TRUE(indicatorJob.isDone() && !indicatorJob.succeeded());
    EXPECT_EQ(states(), QList<int>(4, SpoolState::Unprinted));
    EXPECT_EQ(ticketsWaiting(1), "");
}

// While the server is away each look at what is due fails, and says that it was this one: a lost server reads the same
// in every tick, and support must learn what failed. Once the server is back what was due prints.
TEST_P(TicketSpoolTest, ALookThatFindsTheServerGoneSaysItWasTheTicketsAndTheyPrintOnceItIsBack)
{
    if (GetParam() != Engine::Server)
        GTEST_SKIP() << "an embedded dossier has no server to lose";
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    const UseDatabase use{workstation};
    stored("1-ABC-123");
    // As after a kill: what was stored is printed by the spool.
    stopTicketSpool();
    relay.cut();
    for (int tries = 0; tries < 100 && !relay.isDown(); ++tries)
        QThread::msleep(10);
    ASSERT_TRUE(relay.isDown());

    startTicketSpool();
    clock.advance(1s);
    clock.advance(30s);
    ASSERT_EQ(failures.size(), 2) << failures.join('|').toStdString();
    for (const QString& failure : failures)
        EXPECT_TRUE(failure.startsWith("Tickets die nog af te drukken zijn\nGeen verbinding met de databankserver"))
            << failure.toStdString();
    EXPECT_THAT(sendSerialTickets(), IsEmpty());

    relay.restore();
    failures.clear();
    clock.advance(30s);
    EXPECT_THAT(sendSerialTickets(), ElementsAre("in 1-ABC-123", "kopie 1-ABC-123"));
    EXPECT_THAT(failures, IsEmpty());
}

// The server goes away as a weighing's tickets are being printed, before their printer has had any of them: the driver
// is told that they wait at the office. They go on the office's list once the server is back, or as the program stops,
// and never come out on the lane's printer meanwhile.
TEST_P(TicketSpoolTest, TicketsRefusedWhileTheServerIsAwayReachTheOfficesListOnceItIsBack)
{
    if (GetParam() != Engine::Server)
        GTEST_SKIP() << "an embedded dossier has no server to lose";
    for (const bool stops : {false, true}) {
        ServerRelay relay{dossier.database().location()};
        Database workstation{relay.location(), dossier.database().schema()};
        const UseDatabase use{workstation};
        startTicketSpool();
        Weeg wg = stored(stops ? "2-ABC-123" : "1-ABC-123");
        // Printing writes the ticket's layout into the weighing, and that commit is lost.
        relay.cutAtCommit(ServerRelay::Cut::BeforeCommit, "weeg");
        const Job job = printSpooled(wg);
        ASSERT_TRUE(relay.isDown());
        EXPECT_TRUE(job.isDone());
        EXPECT_FALSE(job.succeeded());

        relay.restore();
        if (stops)
            stopTicketSpool();
        else
            clock.advance(30s);
        EXPECT_THAT(sendSerialTickets(), IsEmpty());
        EXPECT_EQ(std::ranges::count(unprintedTickets(), wg.wg_code, &Tktspool::ts_wgcode), 2)
            << (stops ? "at the stop" : "at the next sweep");
        startTicketSpool();
        clock.advance(1min);
        EXPECT_THAT(sendSerialTickets(), IsEmpty());
        stopTicketSpool();
    }
}

// The server goes away as a weighing's tickets end, and is still away when the program stops or is killed: the dossier
// cannot be told that they were printed, or that they wait at the office, where the driver was sent for them. The next
// copy of the program on this workstation tells it before it prints anything, and prints none of them.
TEST_P(TicketSpoolTest, WhatTheServerCouldNotBeToldOfATicketSurvivesAStopOrAKillWhileItIsAway)
{
    if (GetParam() != Engine::Server)
        GTEST_SKIP() << "an embedded dossier has no server to lose";
    struct Case {
        bool isPrinted; ///< else refused at once, before its printer had any of it
        bool isKilled;  ///< else stopped
        int state;      ///< what the dossier learns at the next start
    };
    for (const auto& [isPrinted, isKilled, state] :
         {Case{true, false, SpoolState::Printed}, Case{true, true, SpoolState::Printed},
          Case{false, false, SpoolState::Unprinted}, Case{false, true, SpoolState::Unprinted}}) {
        const QString plate = QString("%1%2-ABC").arg(isPrinted).arg(isKilled);
        ServerRelay relay{dossier.database().location()};
        Weeg wg = stored(plate);
        // Printing writes the first-weighing counter into the weighing; the mark follows the last byte.
        relay.cutAtCommit(ServerRelay::Cut::BeforeCommit, isPrinted ? "tktspool" : "weeg");
        const pid_t workstation = fork();
        if (workstation == 0) {
            Database own{relay.location(), dossier.database().schema()};
            const UseDatabase use{own};
            startTicketSpool();
            const Job job = printSpooled(wg);
            if (isPrinted && sendSerialTickets().size() != 2)
                _exit(2);
            // The relay that cuts the line runs in the test's own process.
            if (!job.isDone() || job.succeeded() != isPrinted)
                _exit(3);
            if (isKilled)
                raise(SIGKILL);
            stopTicketSpool();
            _exit(0);
        }
        int status = -1;
        waitpid(workstation, &status, 0);
        ASSERT_EQ(isKilled ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0, true) << status;
        ASSERT_TRUE(relay.isDown());

        relay.restore();
        // As the next start does.
        stopTicketSpool();
        startTicketSpool();
        clock.advance(1min);
        EXPECT_THAT(sendSerialTickets(), IsEmpty()) << qPrintable(plate);
        const auto ofThisOne = Cursor<Tktspool>().where(col(&Tktspool::ts_wgcode) == wg.wg_code).all();
        ASSERT_EQ(ofThisOne.size(), 2u);
        for (const Tktspool& row : ofThisOne)
            EXPECT_EQ(row.ts_status, state) << qPrintable(plate);
        stopTicketSpool();
        startTicketSpool();
        clock.advance(1min);
        EXPECT_THAT(sendSerialTickets(), IsEmpty()) << "what the dossier has been told is told once";
        stopTicketSpool();
    }
    EXPECT_THAT(failures, IsEmpty());
}

// The server goes away just after a weighing is stored, and the print that follows cannot read its tickets. A cycle
// tries again itself, so the spool leaves them to it for a while; the weighing screen does not, and they print at the
// spool's next turn once the server is back.
TEST_P(TicketSpoolTest, TicketsWhosePrintFoundTheServerGonePrintAtTheNextTurnUnlessTheirStepsTryAgain)
{
    if (GetParam() != Engine::Server)
        GTEST_SKIP() << "an embedded dossier has no server to lose";
    for (const bool isLastTry : {true, false}) {
        ServerRelay relay{dossier.database().location()};
        Database workstation{relay.location(), dossier.database().schema()};
        const UseDatabase use{workstation};
        startTicketSpool();
        Weeg wg = stored(isLastTry ? "1-ABC-123" : "2-ABC-123");
        relay.cut();
        EXPECT_THROW(printSpooled(wg, {.isLastTry = isLastTry}), ConnectionLostError);
        relay.restore();
        clock.advance(31s);
        const QStringList printed = sendSerialTickets();
        if (isLastTry)
            EXPECT_THAT(printed, ElementsAre("in 1-ABC-123", "kopie 1-ABC-123"));
        else
            EXPECT_THAT(printed, IsEmpty()) << "left to the steps that try again";
        stopTicketSpool();
    }
}

} // namespace
} // namespace quendral
