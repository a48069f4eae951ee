/*
 * Runs the ticket printing rules against a test dossier whose constructor stores two ticket
 * templates, six printers and one print setting. A request becomes a Job, and where its bytes go
 * depends on the printer's port: a COM port queues in prt.serialTickets, LPT1 is written by
 * background work, and GSE ports hand the ticket to an indicator through its request slot. Jobs
 * waiting on those routes move on when a test takes the queue, advances the clock or finishes the
 * background work, so the order of these calls matters. The queue, sysvar and the failures list
 * are shared with the rules under test.
 */
#include "devices/hubs/gse.h"
#include "devices/hubs/prt.h"
#include "devices/lines/printer_line.h"
#include "lib/numbering/counters.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/io/ports/port_map.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prcodes.h"
#include "schema/printers.h"
#include "schema/prttkt.h"
#include "schema/tickets.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/expressions/weighing_scope.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/ticket.h"
#include "weighing/rules/tickets/ticket_template.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct TicketsTest : DossierTest {
    TicketsTest()
    {
        // The texts for type 1 and type 2 differ, so the output shows which type was printed: "in"
        // with the weighing's number, "uit" with wg_wg1anr.
        addRow<Tickets>({{"tk_code", "A"},
                         {"tk_tkwg1", "in [.wg_nr]"},
                         {"tk_tkwg2", "uit [.wg_wg1anr]"},
                         {"tk_tkrap3", true},
                         {"tk_tkrapnam3", "bon"}});
        // Type 3 has no text here, which the test of refused tickets uses as its empty template.
        addRow<Tickets>({{"tk_code", "B"}, {"tk_tkwg1", "kopie"}, {"tk_tkwg2", "kopie"}});
        // Code and port are equal, so a test can name a port where a printer code is expected.
        // COM0 and USB1 have a row like the others and are still refused as unknown ports.
        for (const char* port : {"COM3", "LPT1", "GSE", "GSE2", "COM0", "USB1"})
            addRow<Printers>({{"prt_code", port}, {"prt_poort", port}, {"prt_init", "9600,n,8,1"}});
        // The first entry asks for two copies of A and the third for one of B. The second has no
        // copy count, and no ticket from it appears in the expected output.
        addRow<Prttkt>({{"pt_code", "S"},
                        {"pt_wg1acode", "WCE"},
                        {"pt_m3", true},
                        {"pt_avprttk1", true},
                        {"pt_avprttk2", true},
                        {"pt_avtk1", "A"},
                        {"pt_avprt1", "COM3"},
                        {"pt_avaant1", 2},
                        {"pt_avtk2", "A"},
                        {"pt_avprt2", "COM3"},
                        {"pt_avtk3", "B"},
                        {"pt_avprt3", "COM3"},
                        {"pt_avaant3", 1}});
    }
    // The queue outlives the fixture, so tickets that a test leaves behind would turn up in the
    // next one.
    ~TicketsTest() override { dropQueuedTickets(); }

    // Empties the queue as it reads it, so a second call returns just what was queued since. A
    // ticket of two copies reads "2x in 000123"; trimming removes the line break that starts each
    // expanded text.
    static QStringList takeSerialTickets()
    {
        QStringList texts;
        for (const SerialTicket& ticket : std::exchange(prt.serialTickets, {}))
            texts << QString::number(ticket.TicketSerialAant) + "x " + ticket.TicketSerial.trimmed();
        return texts;
    }

    /// Does what a station does with the request in its slot.
    QByteArray printOnIndicator(int n)
    {
        // The request may still be waiting for the slot, so test time runs for up to a second
        // until it is there.
        EXPECT_TRUE(clock.advanceUntil([n] { return gse[n].Requests.isOpen(IndicatorRequest::PRT); }, 1s));
        // The bytes are copied before the slot is cleared for the next request.
        const QByteArray bytes = gse[n].Requests.data1.bytes();
        gse.clearrequest(n);
        // This count is what tells a printed ticket from a dropped one: a slot that is cleared
        // without it makes the job fail.
        ++gse[n].ticketsPrinted;
        return bytes.trimmed();
    }

    TestDevices devices;
    Weeg wg = addRow<Weeg>(
        {{"wg_code", "1"}, {"wg_nr", "000123"}, {"wg_soort", 1}, {"wg_type", 1}, {"wg_netto", 1500}, {"wg_firma", 2}});
};

TEST_F(TicketsTest, ATemplateIsExpandedInOnePass)
{
    addRow<Prcodes>({{"pr_printer", "D"},
                     {"pr_det", "1"},
                     {"pr_code", "BIG"},
                     {"pr_code1", '['},
                     {"pr_code2", -1},
                     {"pr_code4", ']'}});
    addRow<Prcodes>({{"pr_printer", "D"}, {"pr_det", "2"}, {"pr_code", "B"}, {"pr_code1", 27}, {"pr_code2", 69}});
    addRow<Klpx>({{"kl_cod", "000001"}, {"kl_nam", "Peeters"}});
    // The plate holds text that looks like placeholders. It has to come out literally, which shows
    // that inserted values are not expanded again.
    wg.wg_nrplaat = "[.wg_nr][B]";
    wg.wg_klt = "000001";
    const QString longWord(195, 'x');
    // STR pads 1500 to six characters, so two spaces follow the template's own one. An unknown
    // name and a division by zero both give the same marker. The length of 3 is needed because the
    // expected text holds a zero byte. In the last case 195 characters and a space come before the
    // value ab, and a line break is put in front of it.
    const std::pair<QString, QString> cases[] = {
        {"[.wg_nrplaat]|", "[.wg_nr][B]         |"},
        {"a\r\n\r\n[B]b\n", "a\r\n\r\n\033Eb"},
        {"[BI]", QString::fromLatin1("[\0]", 3)},
        {"] [. STR(.wg_netto, 6)] [.wg_netto] [", "]   1500 1500 ["},
        {"[.TRIM(klpx.kl_nam)]", "Peeters"},
        {"[X] [.geen] [.1/0]", "{VAR NOT FOUND} {VAR NOT FOUND} {VAR NOT FOUND}"},
        {longWord + " [.'a' + 'b'] c", longWord + " \r\nab c"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expandTicket(text, "D", WeighingScope(wg)), "\r\n" + expected);
}

TEST_F(TicketsTest, ASettingDecidesWhatIsPrintedAndNumbersOnce)
{
    // Copied before printing, so this copy does not know the number that the first ticket gives
    // the weighing.
    Weeg otherCopy = wg;
    // Changed in memory only. Printing stores the number and layout, and must neither store this
    // field nor lose the change.
    wg.wg_info1 = "not stored yet";
    const Job job = prtTickets("S", wg);
    // A serial ticket is done once the line has sent its last byte.
    EXPECT_FALSE(job.isDone());
    EXPECT_THAT(takeSerialTickets(), ElementsAre("2x in 000123", "1x kopie"));
    EXPECT_TRUE(job.succeeded());
    const Weeg stored = find(Weeg::code, "1").value();
    EXPECT_EQ(std::tie(stored.wg_wg1anr, stored.wg_layout, stored.wg_info1), std::tuple("000001", "B", ""));
    EXPECT_THAT(wg.changedFields(), ElementsAre(&fieldOf(&Weeg::wg_info1)));

    // The stale copy has no number yet but prints 000001, and the counter stays at 1: the number
    // comes from the stored weighing instead of being drawn twice.
    prtTickets("S", otherCopy, {.type = 2});
    EXPECT_THAT(takeSerialTickets(), ElementsAre("2x uit 000001", "1x kopie"));
    EXPECT_EQ(lastNumber("WCE"), 1);
    // Setting S yields nothing for type 3 and NONE does not exist. Neither prints, and neither
    // counts as a failure.
    prtTickets("S", wg, {.type = 3});
    prtTickets("NONE", wg);
    EXPECT_THAT(takeSerialTickets(), ElementsAre());
    EXPECT_THAT(failures, ElementsAre());
}

TEST_F(TicketsTest, TheOperatorIsAskedForEachPrintButNeverInsideATick)
{
    sysvar.asktoprint = true;
    // The answers are used in order: No for ticket A, Yes for ticket B.
    user.answers = {Answer::No, Answer::Yes};
    // An unattended call returns before any question is put; the questions follow once the clock
    // advances.
    const Job job = prtTickets("S", wg, {.unattended = true});
    EXPECT_THAT(user.messages, ElementsAre());
    EXPECT_FALSE(job.isDone());
    EXPECT_TRUE(clock.advanceUntil([&] { return user.messages.size() == 2; }));
    EXPECT_EQ(user.messages, QStringList(2, "Ticket afdrukken ? [ N = 1500 kg ]"));
    EXPECT_THAT(takeSerialTickets(), ElementsAre("1x kopie"));
    EXPECT_TRUE(job.isDone());
    // The weighing keeps its number although its first ticket was declined.
    EXPECT_EQ(find(Weeg::code, "1")->wg_wg1anr, "000001");
}

TEST_F(TicketsTest, AWeighingTakesItsPrinterFromTheSettingOrTheProduct)
{
    addRow<Praanv>({{"av_code", "X"}, {"av_instprt", "S"}, {"av_ticket", "B"}});
    EXPECT_FALSE(setPrinterProd("X", wg));
    sysvar.prtinstprod = sysvar.newinstprt = true;
    EXPECT_FALSE(setPrinterProd("X", wg));
    // The copy count 2 is pt_avaant1, wg_tick2 and wg_tick3 follow the second and third print
    // flags, and wg_wgm3 follows pt_m3. The firm was 2 already and must survive.
    EXPECT_EQ(std::tie(wg.wg_instprt, wg.wg_layout, wg.wg_aanttick, wg.wg_tick2, wg.wg_tick3, wg.wg_firma, wg.wg_wgm3),
              std::tuple("S", "A", 2, true, false, 2, true));
    sysvar.newinstprt = false;
    // With newinstprt off, the product's own ticket B replaces the setting's A, while the printer
    // is still COM3. Repeating the call returns false.
    EXPECT_TRUE(setPrinterProd("X", wg));
    EXPECT_FALSE(setPrinterProd("X", wg));
    EXPECT_EQ(wg.wg_layout + wg.wg_printer, "BCOM3");
    // The setting has no entry for type 7, so the printer is cleared rather than left at its old
    // value.
    setPrt("S", wg, 7);
    EXPECT_EQ(wg.wg_printer, "");
}

TEST_F(TicketsTest, WhatCannotBePrintedIsReportedAndReleasesTheCaller)
{
    // X exists neither as ticket nor as printer, and type 4 is out of range. LPT1 has no device
    // until setDeviceOfPort gives it one. Type 3 of A is marked as a report in its row, and COM3
    // refuses it.
    const std::pair<Ticket, const char*> cases[] = {
        {{"X", "COM3", 1}, "Ongeldig ticket"}, {{"A", "COM3", 4}, "Ongeldig ticket type !"},
        {{"A", "X", 1}, "Ongeldige printer"},  {{"A", "COM0", 1}, "onbekende poort"},
        {{"A", "USB1", 1}, "onbekende poort"}, {{"A", "LPT1", 1}, "ports.ini"},
        {{"A", "COM3", 3}, "past niet"},
    };
    for (const auto& [ticket, reason] : cases) {
        const Job job = printticket(ticket, wg);
        // A refused job is done at once and TicketOK is true, so a caller that waits for either
        // goes on.
        EXPECT_TRUE(job.isDone() && prt.TicketOK);
        EXPECT_TRUE(job.failures().join("").contains(reason)) << reason;
    }
    EXPECT_EQ(failures.size(), std::ssize(cases));
    EXPECT_TRUE(printticket({"B", "COM3", 3}, wg).succeeded()) << "an empty template";
    EXPECT_THAT(user.messages, ElementsAre());
}

TEST_F(TicketsTest, ASerialPrinterGetsEveryCopyOfEveryTicket)
{
    ScriptedDevice printer(devices.ports, "COM3");
    PrinterLine line;
    line.start();
    prtTickets("S", wg);
    clock.advance(10s);
    EXPECT_EQ(printer.heard.join(), "\r\nin 000123\r\nin 000123\r\nkopie");
}

TEST_F(TicketsTest, AParallelPrinterIsWrittenInTheBackground)
{
    // The result of background work is taken in by finishBackgroundWork, so it runs before every
    // look at the job.
    const auto finish = [&](const Job& job) {
        return clock.advanceUntil([&] { return finishBackgroundWork(), job.isDone(); });
    };
    const QString device = dossier.writeFile("lp0", "");
    setDeviceOfPort("LPT1", device);
    // The inner call is an argument and so runs first: A is queued before B. Its job is passed on,
    // which makes the outer job cover both tickets.
    const Job both = printticket({"B", "LPT1", 1}, wg, printticket({"A", "LPT1", 1, 2}, wg));
    EXPECT_TRUE(finish(both) && both.succeeded());
    EXPECT_EQ(readFile(device), "\r\nin 000123\r\nin 000123\r\nkopie");

    // Opening a plain file for writing could create it again; a port that is gone must be reported
    // instead.
    QFile::remove(device);
    const Job unplugged = printticket({"B", "LPT1", 1}, wg);
    EXPECT_TRUE(finish(unplugged) && !unplugged.succeeded());
    EXPECT_EQ(unplugged.failures(), QStringList{device + ": poort bestaat niet"}) << "in the user's words";

    const QString folder = QFileInfo(device).absolutePath();
    setDeviceOfPort("LPT1", folder);
    const Job toFolder = printticket({"B", "LPT1", 1}, wg);
    EXPECT_TRUE(finish(toFolder) && !toFolder.succeeded());
    EXPECT_EQ(toFolder.failures(), QStringList{folder + ": is geen printerpoort"});
}

TEST_F(TicketsTest, TicketsWaitTheirTurnAtAnIndicator)
{
    // Another request occupies the slot of indicator 1, so the tickets for that lane have to wait.
    ASSERT_TRUE(gse.setrequest(1, IndicatorRequest::RGW));
    const Job first = printticket({"A", "GSE", 1}, wg), second = printticket({"B", "GSE", 1}, wg);
    // The printer GSE2 decides the lane, although the ticket names indicator 1.
    const Job otherLane = printticket({.layout = "B", .printer = "GSE2", .type = 1, .indicator = 1}, wg);
    EXPECT_EQ(printOnIndicator(2), "kopie");
    clock.advance(2s);
    EXPECT_TRUE(otherLane.succeeded());
    EXPECT_FALSE(first.isDone() || prt.TicketOK);

    gse.clearrequest(1);
    EXPECT_EQ(printOnIndicator(1), "in 000123");
    EXPECT_EQ(printOnIndicator(1), "kopie");
    clock.advance(1s);
    EXPECT_TRUE(first.succeeded() && second.succeeded() && prt.TicketOK);
}

TEST_F(TicketsTest, AnIndicatorThatDoesNotPrintIsGivenUp)
{
    // The first request loses its slot without a print being counted; the second is left
    // unanswered until it is given up.
    const Job cleared = printticket({"A", "GSE", 1}, wg), ignored = printticket({"A", "GSE", 1}, wg);
    clock.advance(1s);
    gse.clearrequest(1);
    clock.advance(1s);
    EXPECT_EQ(cleared.failures(), QStringList{"Aanduider 1 heeft het ticket niet afgedrukt"});
    EXPECT_TRUE(clock.advanceUntil([&] { return ignored.isDone(); }));
    EXPECT_FALSE(ignored.succeeded());
    EXPECT_TRUE(gse.setrequest(1, IndicatorRequest::RGW)) << "the slot is free again";
}

} // namespace

} // namespace quendral
