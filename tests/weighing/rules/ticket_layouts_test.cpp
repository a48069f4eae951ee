/*
 * Prints the ticket layouts of a new dossier and inspects what comes out: report pages, the bytes
 * for a serial receipt printer, PDF files and previews. The fixture loads the demo rows and
 * registers the forms, and every test prints the same weighing from memory. Report jobs go to a
 * scripted printing desk and are driven to their end by advancing the test clock, while receipts
 * are read from the serial queue without being sent. Printer settings are changed in the database
 * before printing.
 */
#include "devices/hubs/prt.h"
#include "lib/register_lib.h"
#include "lib/translation/shipped_texts.h"
#include "platform/base/background.h"
#include "platform/base/text.h"
#include "schema/printers.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"
#include "support/printing/scripted_printing.h"
#include "ui/form/form_registry.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// The layouts, printers and print settings that a new dossier has.
struct TicketLayoutsTest : DossierTest {
    TicketLayoutsTest() : DossierTest(ShippedRows::Demo)
    {
        registerLib();
        registerWeighing();
    }
    // The queue lives outside the fixture, so tickets that a test leaves waiting have to be
    // dropped before the next one starts.
    ~TicketLayoutsTest() override
    {
        dropQueuedTickets();
        // The program registers its forms once; each test does so anew.
        clearFormRegistry();
    }

    // Each poll first completes the background work and then looks at the job. False can mean that
    // the job failed or that it never ended, so a test that expects a failure also checks isDone.
    bool finish(const Job& job)
    {
        return clock.advanceUntil([&] { return finishBackgroundWork(), job.isDone(); }) && job.succeeded();
    }

    // Works on printer 000001 alone and stores the change, so it affects prints that start
    // afterwards.
    void changePrinter(const char* field, const Value& value)
    {
        Printers printer = find(Printers::code, "000001").value();
        printer.set(field, value);
        update(printer);
    }

    TestDevices devices;
    ScriptedPrinting desk;
    // Never inserted; the layouts read this record. The weights agree with each other: 32,460 -
    // 14,180 = 18,280, less 280 is 18,000. The customer's name has an accent and an ampersand, to
    // test the encoding and that & is not taken for an access key.
    Weeg wg = recordOf<Weeg>({{"wg_nr", "004711"},
                              {"wg_soort", 1},
                              {"wg_type", 2},
                              {"wg_datum", today()},
                              {"wg_nrplaat", "1-ABC-123"},
                              {"wg_klt", "000012"},
                              {"wg_klnam", "Bouwbedrijf André & Zonen"},
                              {"wg_trnam", "Transport De Snelle"},
                              {"wg_prnam", "Betonpuin"},
                              {"wg_hkwerf", "OUDE KAAI"},
                              {"wg_hkwpl", "GENT"},
                              {"wg_info1", "Poort 3"},
                              {"wg_wg1a", 32'460},
                              {"wg_wg1adat", today()},
                              {"wg_wg1auur", "08:15:02"},
                              {"wg_wg1anr", "009120"},
                              {"wg_wg1aalibinr", 88'120},
                              {"wg_wg2a", 14'180},
                              {"wg_wg2adat", today()},
                              {"wg_wg2auur", "08:41:37"},
                              {"wg_wg2anr", "009124"},
                              {"wg_manueel", true},
                              {"wg_bruto", 32'460},
                              {"wg_tarra", 14'180},
                              {"wg_netto", 18'280},
                              {"wg_netaft", 280},
                              {"wg_netres", 18'000}});
};

TEST_F(TicketLayoutsTest, TheReportsPrintInBothLanguages)
{
    // Empties the list of untranslated texts, so that the check at the end covers only what this
    // test printed.
    takeUntranslated();
    for (const char* taal : {"F", "N"}) {
        appl.taal = taal;
        // Type 2 comes last, and Dutch is the last language: the checks after the loops look at
        // the last print and need its Dutch texts and both weights.
        for (const int type : {3, 1, 2}) {
            ASSERT_TRUE(finish(prtTickets("000001", wg, {.type = type}))) << failures.join("\n").toStdString();
            EXPECT_EQ(desk.last().pageCount(), 1);
            EXPECT_THAT(printedText(desk.last()), HasSubstr("1-ABC-123"));
            EXPECT_EQ(std::ranges::count(printedText(desk.last()), '&'), 1) << "only the customer's, no access key";
            saveReportInGallery(desk.last(), QString("weegbon-%1-%2").arg(type).arg(taal));
        }
    }
    EXPECT_THAT(desk.lastLines(), Contains("32.460 kg | 14.180 kg | 18.280 kg"));
    EXPECT_THAT(desk.lastLines(), Contains("Netto resultaat | 18.000,00 kg"));
    EXPECT_EQ(takeUntranslated(), QStringList());
}

TEST_F(TicketLayoutsTest, TheReceiptsFitTheirRoll)
{
    // The order of the alternatives matters. ESC @ has no parameter and GS V is followed by two
    // bytes, while the last alternative takes one: tried first, it would swallow a character of
    // text or leave a stray byte.
    const QRegularExpression controlCodes("\x1b@|\x1dV..|[\x1b\x1d]..");
    QStringList lines;
    takeUntranslated();
    for (const char* taal : {"F", "N"}) {
        appl.taal = taal;
        for (const int type : {3, 1, 2}) {
            ASSERT_THAT(prtTickets("000002", wg, {.type = type}).failures(), IsEmpty());
            // Nothing is sent during this test, so the newest ticket is at the back of the queue.
            // Its bytes are Windows-1252 and must be decoded before characters are counted against
            // the 42 columns.
            lines = fromWindows1252(prt.serialTickets.back().TicketSerial).remove(controlCodes).split("\r\n");
            for (const QString& line : lines)
                EXPECT_TRUE(line.size() <= 42 && !line.contains("NOT FOUND")) << line.toStdString();
        }
    }
    EXPECT_THAT(lines, Contains("Netto                             18280 kg"));
    EXPECT_EQ(takeUntranslated(), QStringList());
}

TEST_F(TicketLayoutsTest, CopiesGoInOneJobUnlessThePrinterNeedsAPause)
{
    // Type 2 in three copies. Without a pause the printer gets a single job that carries the
    // number of copies.
    const Ticket three{"000001", "000001", 2, 3};
    ASSERT_TRUE(finish(printticket(three, wg)));
    ASSERT_EQ(desk.prints.size(), 1u);
    EXPECT_EQ(desk.prints[0].job.copies, 3);

    changePrinter("prt_timeout", 5);
    const Milliseconds start = clock.monotonic();
    const Job job = printticket(three, wg);
    // The call returns without letting time pass; the pauses take place while the job is being
    // finished.
    EXPECT_EQ(clock.monotonic(), start);
    ASSERT_TRUE(finish(job));
    // Three copies have two pauses between them, 2 x 5 s. Rounding down removes the small excess
    // from the steps in which the clock advances.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(clock.monotonic() - start), 10s);
    // The one job from before plus three single copies.
    EXPECT_EQ(desk.prints.size(), 4u);
    EXPECT_EQ(desk.prints.back().job.copies, 1);
    EXPECT_EQ(appl.printcopy, 3);
}

TEST_F(TicketLayoutsTest, AReportCanGoToAFileOrTheScreenAndAFailureIsTold)
{
    // The file name is put in lower case and its extension becomes pdf, whatever was asked for.
    // Files and previews are complete when the call returns, so no clock is needed.
    EXPECT_TRUE(prtTickets("000001", wg, {.pdfFile = appl.path("Weging_004711.txt")}).succeeded());
    EXPECT_TRUE(textOfPdf(appl.path("weging_004711.pdf")).contains("18.280 kg"));
    EXPECT_TRUE(prtTickets("000001", wg, {.preview = true}).succeeded());
    EXPECT_EQ(desk.previews.size(), 1u);
    EXPECT_TRUE(desk.prints.empty());

    // No directory can be made under /proc, so writing the file fails at once.
    EXPECT_FALSE(prtTickets("000001", wg, {.pdfFile = "/proc/none/ticket.pdf"}).succeeded());
    changePrinter("prt_winprtnam", "Verdwenen");
    const Job job = prtTickets("000001", wg);
    EXPECT_FALSE(finish(job));
    // The job has ended and did not just run out of time, and the failed report leaves TicketOK
    // true.
    EXPECT_TRUE(job.isDone() && prt.TicketOK);
    // One for the file and one for the missing printer, both reported as failures and not as
    // messages to the user.
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(user.messages, QStringList());
}

} // namespace

} // namespace quendral
