/*
 * Prints warehouse notes from the prtmag dialog and checks the picking order, the data gathered
 * from related rows and the mark left on the note. The fixture builds note 00000003 from three
 * lines of order 00000007, linked through do_magnr. The tests count the prints in desk to see
 * which notes came out.
 */
#include "invoicing/register_invoicing.h"
#include "schema/f_magpx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/report/printed.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

using testing::HasSubstr;

struct WarehouseNotePrintTest : FormTest {
    WarehouseNotePrintTest()
    {
        registerInvoicing();
        addRow("klpx", {{"kl_cod", "000042"}, {"kl_nam", "BOUWBEDRIJF PEETERS"}, {"kl_t", "N"}});
        addRow("f_kapx", {{"ka_ref", "000042"}, {"ka_cod", "000020"}, {"ka_nam", "WERF GENT"}, {"ka_gem", "GENT"}});
        // BOUT alone gets an article row here; its ar_vor of 120 is the number looked for in the
        // print.
        addRow("f_arpx", {{"ar_grc", "GRP"}, {"ar_cod", "BOUT"}, {"ar_vor", 120}});
        addRow("f_magpx", {{"mg_code", "00000003"}, {"mg_klt", "000042"}, {"mg_dat", Date(2026, 12, 28)}});
        // ho_levad points to address 000020 of customer 000042, which is how WERF GENT gets on the
        // note.
        addRow("f_hopx", {{"ho_nr", "00000007"}, {"ho_klt", "000042"}, {"ho_levad", "000020"}});
        const auto line = [](const char* detail, const char* location, const char* article, const char* text) {
            addRow("f_dopx", {{"do_nr", "00000007"},
                              {"do_rnr", "000020"},
                              {"do_det", detail},
                              {"do_grc", "GRP"},
                              {"do_art", article},
                              {"do_oms", text},
                              {"do_magazijn", location},
                              {"do_nulev", 4},
                              {"do_vke", "ST"},
                              {"do_magnr", "00000003"}});
        };
        // The locations run against the line numbers: entered as B-02, A-11, B-01, they must print
        // as Bout, Ring, Moer. Sorting by article code would give Bout, Moer, Ring, so the test
        // can tell the two sorts apart.
        line("000020", "B-02", "MOER", "Moer M8");
        line("000040", "A-11", "BOUT", "Bout M8");
        line("000060", "B-01", "RING", "Ring M8");
    }

    ScriptedPrinting desk;
};

TEST_F(WarehouseNotePrintTest, PrintsSortedForPickingAndMarksAPaperPrint)
{
    open("prtmag", {"00000003"}).click("btOk");
    ASSERT_EQ(desk.prints.size(), 1u);
    const std::string text = printedText(desk.last());
    EXPECT_LT(text.find("Bout M8"), text.find("Ring M8"));
    EXPECT_LT(text.find("Ring M8"), text.find("Moer M8"));
    EXPECT_THAT(text, HasSubstr("WERF GENT"));
    EXPECT_THAT(text, HasSubstr("120"));
    // The row is read again from the database, since the mark is written there by the print.
    EXPECT_EQ(find(F_magpx::code, "00000003")->mg_afd, "*");
    EXPECT_EQ(desk.prints[0].pages.title(), "Magazijnbon 00000003") << "the print job is named as its title";
    saveReportInGallery(desk.last(), "magbon");
}

TEST_F(WarehouseNotePrintTest, ARangeDownwardsPrintsTheFirstAndUnknownNotesAreSkipped)
{
    // A second existing note makes the range 3 down to 1 one that could have printed something
    // else as well.
    addRow("f_magpx", {{"mg_code", "00000001"}, {"mg_klt", "000042"}});
    const FormDriver print = open("prtmag", {"00000003"});
    // Tab goes on to the end of the range, Ctrl+A selects what it holds so that typing replaces
    // it, and the closing tab leaves the field before OK is clicked.
    print.press(Qt::Key_Tab).press(Qt::CTRL | Qt::Key_A).type("1\t").click("btOk");
    EXPECT_EQ(desk.prints.size(), 1u);
    open("prtmag", {"00000004"}).click("btOk");
    // Note 00000004 has no row, so the count stays at the one print made above.
    EXPECT_EQ(desk.prints.size(), 1u);
}

} // namespace
} // namespace quendral
