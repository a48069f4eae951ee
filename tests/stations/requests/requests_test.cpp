/*
 * Puts requests in an indicator's slot and checks what the simulated indicator displays, reads
 * back or prints, and what answer returns. The first fixture has lane 1 on the default protocol,
 * the second on TCP. Tickets get the closest look: they are counted apart as sent, printed and in
 * doubt, and several tests end with a weighing to show that the line was let go.
 */
#include "support/stations/site_test.h"

namespace quendral {
namespace {

using enum IndicatorRequest;

struct RequestsTest : SiteTest {
    // The lane is added here, before a test body starts the site. This refers to the lane's own
    // settings, so a change made after the start counts as well.
    Aanduid& map = site.addLane(1).Regs;

    sim::ModbusIndicator& indicator() { return site.indicator(1); }
    bool slotIsFree() const { return gse[1].Requests.code == None; }
    // The question goes out before the keys are pressed, as the keys belong to the request that is
    // open. The answer comes back as text, with any padding it was given.
    QString typed(IndicatorRequest code, const QString& keys)
    {
        gse.setrequest(1, code, "Nummer ?", map.ad_istm3, map.ad_adipm3, map.ad_ipm3bt);
        site.keyIn(1, keys);
        return site.answer(1).answer.text();
    }
};

TEST_F(RequestsTest, DisplayAndPhotocells)
{
    site.start();
    gse.setrequest(1, DSP, " Rij verder naar de slagboom", 5);
    clock.advance(2s);
    EXPECT_EQ(indicator().displayLine(2), "Rij verder naar de s");
    EXPECT_TRUE(slotIsFree());

    indicator().blockPhotocell(3, true);
    clock.advance(1s);
    EXPECT_EQ(site.ask(1, FCL).answer, "1101");
}

// Each kind of request gives its answer a form of its own: RPR drops leading zeros, RAN fills up
// to six characters, RBD puts zeros in front up to six but leaves seven digits whole. 70000 does
// not fit in 16 bits and must still come back complete.
TEST_F(RequestsTest, KeypadInputs)
{
    site.start();
    EXPECT_EQ(typed(RPR, "0042"), "42");
    EXPECT_EQ(site.station(1).view.gseinput, "42");
    EXPECT_EQ(typed(ROR, "70000"), "70000");
    EXPECT_EQ(typed(RAN, "12.5"), "12.5  ");
    EXPECT_EQ(typed(RBD, "1234567"), "1234567");
    EXPECT_EQ(typed(RBD, "42"), "000042");
    // A badge number is masked in the view. 42 is 2A in hexadecimal, and that must not be readable
    // in the shown answer either.
    EXPECT_EQ(site.station(1).view.gseinput, "******");
    EXPECT_FALSE(site.station(1).view.answer.contains("2A"));
    clock.advance(2s);
    EXPECT_EQ(indicator().displayLine(3), "");
    EXPECT_FALSE(indicator().coil(map.ad_istinput));
}

// With letters allowed the answer is filled up to 15 characters. With ad_badgeip on as well it
// becomes six: zeros go in front of AB12, and of 1234567 the last six stay.
TEST_F(RequestsTest, AlphanumericIdentification)
{
    map.ad_alfainput = true;
    site.start();
    EXPECT_EQ(typed(RBD, "1-ABC-123"), "1-ABC-123      ");
    map.ad_badgeip = true;
    EXPECT_EQ(typed(RBD, "AB12"), "00AB12");
    EXPECT_EQ(typed(RBD, "1234567"), "234567");
}

TEST_F(RequestsTest, ALateStatusNeverPassesForTheInput)
{
    site.start();
    // Sixteen combinations of when the line goes silent and for how long. Pass 7 waits 3 * 130 =
    // 390ms after the keys and is then silent for 1s + 1400ms; the longest silence is 4s.
    for (int silence = 0; silence < 16; ++silence) {
        gse.setrequest(1, RPR, "Produkt ?");
        site.keyIn(1, "77");
        clock.advance(silence % 4 * 130ms);
        site.faults(1).silent = true;
        clock.advance(1s + silence * 200ms);
        site.faults(1).silent = false;
        EXPECT_EQ(site.answer(1).answer, "77") << silence;
    }
}

TEST_F(RequestsTest, AnInputTimesOutOrIsWithdrawnAndThePollGoesOn)
{
    sysvar.timeoutgsekeyboard = 20;
    site.start();
    gse.setrequest(1, RBD, "Badge ?");
    // With a limit of 20s the question still stands after 15s, and after 30s it has been answered
    // with "-1" and wiped from the display.
    clock.advance(15s);
    EXPECT_EQ(indicator().displayLine(3), "Badge ?");
    clock.advance(15s);
    EXPECT_EQ(site.answer(1).answer, "-1");
    EXPECT_FALSE(indicator().asksInput());
    EXPECT_EQ(indicator().displayLine(3), "");

    gse.setrequest(1, RPR, "Produkt ?");
    site.keyIn(1, "5");
    // The 5 was typed for a request that is withdrawn; the next one must answer with its own 6.
    gse.clearrequest(1);
    EXPECT_EQ(typed(RPR, "6"), "6");
    site.standOn(1, 1000);
}

TEST_F(RequestsTest, RegisterReads)
{
    site.addLane(2, IndicatorProtocol::Rtu);
    site.start();
    // The length is given because the bytes contain a zero, at which a plain literal would end. FF
    // FE 00 01 as one signed 32-bit number is -131071; FF FE alone as 16 bits is -2. The text
    // starts two registers further on, at 40102.
    for (const int lane : {1, 2})
        site.indicator(lane).setRegisters(40100, QByteArray("\xFF\xFE\x00\x01SILO", 8));
    EXPECT_EQ(site.ask(1, RRG, "40100").answer, -131071);
    EXPECT_EQ(site.ask(2, RRG, 40100).answer, -2);
    EXPECT_EQ(site.ask(1, RGA, 40102, 3).answer, "SIL");

    // A refused read answers -1 instead of leaving the slot taken, and weighing goes on
    // afterwards.
    indicator().refusedRegister = 40100;
    EXPECT_EQ(site.ask(1, RRG, 40100).answer, -1);
    site.standOn(1, 1000);
}

// The number is the count of copies, and 0 still prints one. Copies are joined by a line break and
// only the last ends in \x01, so a stray byte from the other lane's ticket would show. Two copies
// count as one ticket.
TEST_F(RequestsTest, ATicketHasTheLineToItself)
{
    site.addLane(2);
    site.start();
    gse.setrequest(1, PRT, QByteArray("Netto: 1|2"), 2);
    gse.setrequest(2, PRT, QByteArray("Tweede"), 0);
    clock.advance(30s);
    EXPECT_EQ(indicator().printed, QByteArrayList{"Netto: 1|2\r\nNetto: 1|2\x01"});
    EXPECT_EQ(site.indicator(2).printed, QByteArrayList{"Tweede\x01"});
    EXPECT_EQ(gse[1].ticketsPrinted, 1);
    site.standOn(1, 1000);
    site.standOn(2, 2000);
}

/// Advances until the station counts the ticket printed, and gives what was on paper at that moment.
QByteArrayList paperWhenCounted(TestClock& clock, const sim::ModbusIndicator& indicator, int n)
{
    // Steps of 10ms, so that the paper is read right when the count changes. It waits for a count
    // above zero, so it suits the first ticket of an indicator.
    for (Milliseconds passed{}; passed < 2min; passed += 10ms) {
        if (gse[n].ticketsPrinted > 0)
            return indicator.printed;
        clock.advance(10ms);
    }
    ADD_FAILURE() << "the ticket was never counted";
    // ADD_FAILURE does not leave the function, so something has to be returned.
    return {};
}

TEST_F(RequestsTest, ATicketCountsAsPrintedOnlyOnceItIsOnPaper)
{
    site.addLane(2);
    site.start();
    // Another indicator's ticket holds the line first.
    gse.setrequest(2, PRT, QByteArray("Eerst"), 1);
    gse.setrequest(1, PRT, QByteArray("Ticket"), 2);
    EXPECT_EQ(paperWhenCounted(clock, indicator(), 1), QByteArrayList{"Ticket\r\nTicket\x01"});
    EXPECT_EQ(paperWhenCounted(clock, site.indicator(2), 2), QByteArrayList{"Eerst\x01"});

    // The line stops at the write: the copies never reach the printer, and the ticket is not counted.
    indicator().printed.clear();
    gse.setrequest(1, PRT, QByteArray("Ticket"), 1);
    site.waitUntil("the printer", [&] { return indicator().coil(map.ad_iptk); });
    site.faults(1).silent = true;
    clock.advance(1min);
    // Both counters include the first ticket: the second was sent, but did not get printed.
    EXPECT_EQ(gse[1].ticketsSent, 2);
    EXPECT_EQ(gse[1].ticketsPrinted, 1);
    EXPECT_TRUE(indicator().printed.isEmpty());
    EXPECT_TRUE(slotIsFree() || gse[1].OffLine);
}

// The printer is already engaged when the line goes silent, so nobody can tell whether the copy
// arrived. Such a ticket is counted as in doubt and not as printed, and the silence of 8s does not
// put the indicator off-line.
TEST_F(RequestsTest, ATicketWhoseIndicatorFellSilentUnderItIsNotCountedPrinted)
{
    site.start();
    gse.setrequest(1, PRT, QByteArray("Ticket"), 1);
    site.waitUntil("the printer", [&] { return indicator().coil(map.ad_iptk); });
    // Deaf to the copy; it hears the release again when that is sent anew.
    site.faults(1).silent = true;
    clock.advance(8s);
    site.faults(1).silent = false;
    site.waitUntil("the release", [&] { return !indicator().coil(map.ad_iptk); });
    clock.advance(2s);
    EXPECT_EQ(gse[1].ticketsSent, 1);
    EXPECT_EQ(gse[1].ticketsInDoubt, 1);
    EXPECT_EQ(gse[1].ticketsPrinted, 0);
    EXPECT_FALSE(gse[1].OffLine);
}

// The queue is cleared at the moment the ticket is counted. Both copies must be on paper all the
// same, and lane 2 must be able to weigh, which it could not if the line were still held.
TEST_F(RequestsTest, ClearingTheQueueNeitherLosesATicketNorKeepsTheLineForIt)
{
    site.addLane(2);
    site.start();
    gse.setrequest(1, PRT, QByteArray("Ticket"), 2);
    site.waitUntil("the hand-over", [] { return gse[1].ticketsPrinted == 1; });
    gse.clearbuffer(1);
    site.standOn(2, 2000);
    EXPECT_EQ(indicator().printed, QByteArrayList{"Ticket\r\nTicket\x01"});
}

// Two ways for a ticket to end without paper. Withdrawn while the printer coil is set, it must
// have the coil released; with no printer coil configured, the request is dropped with a notice.
// Either way the next weighing succeeds.
TEST_F(RequestsTest, ATicketThatIsWithdrawnOrHasNoPrinterFreesTheLine)
{
    site.start();
    gse.setrequest(1, PRT, QByteArray("Ticket"), 1);
    clock.advance(2s);
    ASSERT_TRUE(indicator().coil(map.ad_iptk));
    gse.clearrequest(1);
    site.standOn(1, 1000);
    EXPECT_FALSE(indicator().coil(map.ad_iptk));

    map.ad_iptk = 0;
    gse.setrequest(1, PRT, QByteArray("Ticket"), 1);
    site.standOn(1, 2000);
    EXPECT_TRUE(slotIsFree());
    EXPECT_EQ(gse[1].ticketsPrinted, 0);
    EXPECT_THAT(user.notices, testing::Contains("Ticket niet afgedrukt op Weegbrug 1"));
    EXPECT_TRUE(indicator().printed.isEmpty());
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

using enum IndicatorRequest;

struct TcpRequestsTest : SiteTest {
    Aanduid& map = site.addLane(1, IndicatorProtocol::Tcp).Regs;

    sim::ModbusIndicator& indicator() { return site.indicator(1); }
};

TEST_F(TcpRequestsTest, ATicketGoesOutAfterAPauseAndWhatWasQueuedMeanwhileFollows)
{
    site.start();
    for (const auto& [copies, paper] : {std::pair(3, "Ticket\r\nTicket\r\nTicket\x01"), std::pair(0, "Ticket\x01")}) {
        gse.setrequest(1, PRT, QByteArray("Ticket"), copies);
        clock.advance(1s);
        EXPECT_EQ(site.station(1).view.statusstring, "Wait Printer");
        // Queued while the ticket waits for the printer. The coil must be set afterwards, which
        // shows that the command was held back and not lost.
        gse.setcommand(CodeFunc(1).SCL(map.ad_ilichtiv));
        // Each copy holds the line for the printer, and the ticket counts once the printer is let go after them.
        site.waitUntil("the ticket", [printed = gse[1].ticketsPrinted] { return gse[1].ticketsPrinted > printed; });
        clock.advance(1s);
        ASSERT_FALSE(indicator().printed.isEmpty());
        EXPECT_EQ(indicator().printed.takeLast(), paper);
        EXPECT_TRUE(indicator().coil(map.ad_ilichtiv));
        // Cleared again, so that the next pass cannot pass on the coil set in this one.
        gse.setcommand(CodeFunc(1).DCL(map.ad_ilichtiv));
    }
    EXPECT_EQ(gse[1].ticketsPrinted, 2);
}

TEST_F(TcpRequestsTest, ATicketCountsAsPrintedOnlyOnceItIsOnPaper)
{
    site.start();
    gse.setrequest(1, PRT, QByteArray("Ticket"), 2);
    EXPECT_EQ(paperWhenCounted(clock, indicator(), 1), QByteArrayList{"Ticket\r\nTicket\x01"});
}

// The ticket stays in the slot, uncounted, for as long as the indicator is off-line. After
// InitComm() it is sent by itself, and the paper shows it once and not twice.
TEST_F(TcpRequestsTest, ATicketWaitsForTheIndicatorThatWentOffLine)
{
    site.start();
    gse.setrequest(1, PRT, QByteArray("Ticket"), 1);
    clock.advance(1s);
    site.connection().fail(TcpPort::ConnectionAborted);
    clock.advance(20s);
    EXPECT_TRUE(gse[1].OffLine);
    EXPECT_EQ(gse[1].Requests.code, PRT);
    EXPECT_EQ(gse[1].ticketsPrinted, 0);

    gse.Commcent->InitComm();
    site.waitUntil("the ticket", [] { return gse[1].ticketsPrinted == 1; });
    clock.advance(3s);
    EXPECT_EQ(indicator().printed, QByteArrayList{"Ticket\x01"});
}

} // namespace
} // namespace quendral
