/*
 * Presses the keys and buttons of the delivery note's print forms and checks what comes out: the
 * printed text, the archive id kept on the note and the address in the tooltip of the output
 * choice. The fixture stores one customer and two notes with a single line apiece. A printing test
 * opens a form on a note number, clicks btOk, then reads `desk` for the prints and the tables for
 * what was stored.
 */
#include "invoicing/register_invoicing.h"
#include "lib/appl/code_lists.h"
#include "schema/archief_log.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/report/printed.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

using testing::HasSubstr;

struct NotePrintFormTest : FormTest {
    NotePrintFormTest()
    {
        registerInvoicing();
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}};
        addRow("klpx", {{"kl_cod", "000042"}, {"kl_nam", "BOUWBEDRIJF PEETERS"}, {"kl_t", "N"}, {"kl_vznpr", "B"}});
        // Two numbers with a gap: were the form to turn the range 3 to 1 round, both notes would
        // print and the count of one in the first test would fail.
        for (const char* number : {"00000001", "00000003"}) {
            addRow("f_hlpx",
                   {{"hl_nrl", number}, {"hl_klt", "000042"}, {"hl_dat", Date(2026, 12, 28)}, {"hl_taal", "N"}});
            addRow("f_rlpx",
                   {{"rl_lnr", number}, {"rl_rnr", "000020"}, {"rl_oms", "STANDAARD RUBRIEK"}, {"rl_afdpr", true}});
            addRow("f_dlpx", {{"dl_nrl", number},
                              {"dl_rub", "000020"},
                              {"dl_det", "000020"},
                              {"dl_oms", "Gebroken puin 0/40"},
                              {"dl_aant", 12},
                              {"dl_vke", "TON"},
                              {"dl_vkp", 9},
                              {"dl_btw", "3"}});
        }
    }

    ScriptedPrinting desk;
};

TEST_F(NotePrintFormTest, ARangePrintsEachNoteOnceAndTheArchiveKeepsOneIdPerNote)
{
    const FormDriver print = open("prtlvb", {"00000003"});
    EXPECT_EQ(print.text("chkPrijzen"), "1") << "the customer wants net prices";
    // Ctrl+A selects what the field already holds, so that the 1 replaces it instead of being
    // added to it.
    print.press(Qt::Key_Tab).press(Qt::CTRL | Qt::Key_A).type("1\t").click("btOk");
    ASSERT_EQ(desk.prints.size(), 1u) << "from 3 down to 1 is 3 alone";
    EXPECT_THAT(printedText(desk.last()), HasSubstr("Gebroken puin 0/40"));

    const QString id = find(F_hlpx::code, "00000003")->hl_archief_id;
    EXPECT_FALSE(id.isEmpty());
    open("prtlvb", {"00000003"}).click("btOk");
    EXPECT_EQ(find(F_hlpx::code, "00000003")->hl_archief_id, id) << "a reprint keeps its id";
    // The second print found the row of the first; a row for each print would make two.
    EXPECT_EQ(Cursor<Archief_log>().all().size(), 1u);
    saveReportInGallery(desk.last(), "levbon");
}

TEST_F(NotePrintFormTest, TheOutputChoiceNamesTheAddressThatAMailWouldGoTo)
{
    const auto tip = [](const FormDriver& print) { return print.control("TmqOptionGroup1").widget()->toolTip(); };
    EXPECT_EQ(tip(open("prtlvb", {"00000001"})), "GEEN mailadres ingesteld");
    changeRow("klpx", {{"kl_email", " info@peeters.be "}});
    EXPECT_EQ(tip(open("prtlvb", {"00000001"})), "info@peeters.be");
    // kl_email stays filled, so the answer shows which of the two fields wins.
    changeRow("klpx", {{"kl_email_rappels", "boekhouding@peeters.be"}});
    EXPECT_EQ(tip(open("prtlvb", {"00000001"})), "boekhouding@peeters.be") << "reminders go first";
}

TEST_F(NotePrintFormTest, TheOlderPrintArchivesNothing)
{
    open("prtlvb_old", {"00000001"}).click("btOk");
    ASSERT_EQ(desk.prints.size(), 1u);
    EXPECT_TRUE(find(F_hlpx::code, "00000001")->hl_archief_id.isEmpty());
}

} // namespace
} // namespace quendral
