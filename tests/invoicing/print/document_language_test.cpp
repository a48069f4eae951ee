// Each document of a French customer prints in French: its fixed texts and the descriptions of its codes.

#include "invoicing/print/invoice_print.h"
#include "invoicing/register_invoicing.h"
#include "lib/appl/code_lists.h"
#include "support/db/rows.h"
#include "support/printing/language_check.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

// Sets up an invoice, a credit note, a delivery note and an order for one French customer, all
// numbered 00000001 and with the same gravel line. Google Test builds a new fixture for each test,
// so the count of prints on the desk starts afresh and the test can follow it.
struct DocumentLanguageTest : FormTest {
    DocumentLanguageTest()
    {
        registerInvoicing();
        // Pairs the printed rate with the code that the rows store: "3" in df_btw, dl_btw and
        // do_btw belongs to 21.00 %.
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}};
        // One payment term holds both a Dutch and a French text, so a document that takes bw_oms
        // instead of bw_omsf shows Dutch words and fails.
        addRow("bwpx", {{"bw_cod", "000030"},
                        {"bw_oms", "30 dagen einde maand"},
                        {"bw_omsf", "30 jours fin de mois"},
                        {"bw_periode", "E"},
                        {"bw_dagen", 30}});
        addRow("klpx", {{"kl_cod", "000042"},
                        {"kl_nam", "CARRIERES DU HAINAUT"},
                        {"kl_str", "RUE DE LA GARE 4"},
                        {"kl_t", "F"},
                        {"kl_bvw", "000030"}});
        // Invoice and credit note may share a number because the kind, F or K, goes with it in the
        // header and in the lines.
        for (const char* kind : {"F", "K"}) {
            addRow("f_hfpx", {{"hf_doc", kind},
                              {"hf_nr", "00000001"},
                              {"hf_klt", "000042"},
                              {"hf_taal", "F"},
                              {"hf_bvw", "000030"},
                              {"hf_ref", "CHANTIER MONS"},
                              {"hf_dat", Date(2026, 12, 28)}});
            addRow("f_dfpx", {{"df_doc", kind},
                              {"df_nr", "00000001"},
                              {"df_rnr", "000020"},
                              {"df_det", "000020"},
                              {"df_oms", "Gravier 0/40"},
                              {"df_aant", 12},
                              {"df_vkp", 9},
                              {"df_btw", "3"}});
        }
        addRow("f_hlpx", {{"hl_nrl", "00000001"},
                          {"hl_klt", "000042"},
                          {"hl_taal", "F"},
                          {"hl_bvw", "000030"},
                          {"hl_dat", Date(2026, 12, 28)}});
        // The line below carries the same section number in dl_rub, 000020; the order repeats this
        // pairing with ro_rnr and do_rnr.
        addRow("f_rlpx", {{"rl_lnr", "00000001"}, {"rl_rnr", "000020"}, {"rl_oms", "RUBRIQUE"}, {"rl_afdpr", true}});
        addRow("f_dlpx", {{"dl_nrl", "00000001"},
                          {"dl_rub", "000020"},
                          {"dl_det", "000020"},
                          {"dl_oms", "Gravier 0/40"},
                          {"dl_aant", 12},
                          {"dl_vkp", 9},
                          {"dl_btw", "3"}});
        addRow("f_hopx", {{"ho_nr", "00000001"},
                          {"ho_klt", "000042"},
                          {"ho_taal", "F"},
                          {"ho_bvw", "000030"},
                          {"ho_dat", Date(2026, 12, 28)}});
        addRow("f_ropx", {{"ro_nr", "00000001"}, {"ro_rnr", "000020"}, {"ro_oms", "RUBRIQUE"}, {"ro_afdpr", true}});
        addRow("f_dopx", {{"do_nr", "00000001"},
                          {"do_rnr", "000020"},
                          {"do_det", "000020"},
                          {"do_oms", "Gravier 0/40"},
                          {"do_inhoud", 12},
                          {"do_aant", 12},
                          {"do_nulev", 12},
                          {"do_vkp", 9},
                          {"do_btw", "3"}});
    }

    ScriptedPrinting desk;
};

TEST_F(DocumentLanguageTest, EachDocumentOfAFrenchCustomerIsPrintedInFrench)
{
    ASSERT_TRUE(printInvoice("F", "00000001", ToPrinter{}));
    // Comparing with an empty list, rather than testing for emptiness, makes a failure name the
    // Dutch texts that were found.
    EXPECT_EQ(dutchLeftIn(desk.last()), QStringList()) << "the invoice\n" << printedText(desk.last());
    // Finding no Dutch would also be true of a term left out altogether, so the French text is
    // looked for as well.
    EXPECT_THAT(printedText(desk.last()), testing::HasSubstr("30 jours fin de mois"));
    ASSERT_TRUE(printInvoice("K", "00000001", ToPrinter{}));
    EXPECT_EQ(dutchLeftIn(desk.last()), QStringList()) << "the credit note\n" << printedText(desk.last());

    open("prtlvb", {"00000001"}).click("btOk");
    // The form returns no outcome, so the count shows that something was printed. Without this
    // stop, last() would still give the credit note, and the language check would pass on the
    // wrong document.
    ASSERT_EQ(desk.prints.size(), 3u);
    EXPECT_EQ(dutchLeftIn(desk.last()), QStringList()) << "the delivery note\n" << printedText(desk.last());

    open("prtord", {"00000001"}).click("btOk");
    // The order has to be the fourth print, after the invoice, the credit note and the delivery
    // note, so the order of these steps matters.
    ASSERT_EQ(desk.prints.size(), 4u);
    EXPECT_EQ(dutchLeftIn(desk.last()), QStringList()) << "the order\n" << printedText(desk.last());
    EXPECT_THAT(printedText(desk.last()), testing::HasSubstr("30 jours fin de mois"));
}

} // namespace
} // namespace quendral
