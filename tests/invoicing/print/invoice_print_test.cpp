/*
 * Prints one small invoice to a PDF file and to a scripted printer, and checks its amounts, its
 * language and the mark that printing leaves on its header. The fixture fills the VAT settings, a
 * customer and an invoice with three lines. The file tests read the text back from the PDF, while
 * the paper tests look at the stored header or at the job the desk received. No language is set on
 * the header, so changing the customer's is enough to turn the invoice French.
 */
#include "invoicing/print/invoice_print.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/paths.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "support/printing/scripted_printing.h"

namespace quendral {
namespace {

struct InvoicePrintTest : DossierTest {
    InvoicePrintTest()
    {
        // The index is the VAT code that the lines store, so these rates must agree with the texts
        // in tbtw: 1 is 6 %, 3 is 21 %.
        ms_btwN[1] = 6;
        ms_btwN[3] = 21;
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}};
        ms_fnaam = "RECYCLAGE DE BRUG";
        addRow("ldpx", {{"ld_cod", "000020"}, {"ld_oms", "België"}}); // as a new dossier has it
        addRow("klpx", {{"kl_cod", "000001"},
                        {"kl_nam", "JANSSENS"},
                        {"kl_str", "KERKSTRAAT 1"},
                        {"kl_lnd", "000020"},
                        {"kl_t", "N"}});
        // Postage raises the amount and the cash already received lowers what is due: 447.00 net
        // plus 87.87 VAT is 534.87, less 50 leaves 484.87.
        addRow("f_hfpx", {{"hf_doc", "F"},
                          {"hf_nr", "00000001"},
                          {"hf_klt", "000001"},
                          {"hf_dat", Date(2026, 12, 31)},
                          {"hf_port", 10},
                          {"hf_kas", 50}});
        // The caller passes a different det for each line, since the other key values are fixed
        // here.
        const auto line = [](const char* det, const char* text, Decimal quantity, Decimal price, const char* vat) {
            addRow("f_dfpx", {{"df_doc", "F"},
                              {"df_nr", "00000001"},
                              {"df_rnr", "000020"},
                              {"df_det", det},
                              {"df_oms", text},
                              {"df_aant", quantity},
                              {"df_vkp", price},
                              {"df_btw", vat}});
        };
        // With quantity and price zero this line adds nothing to the 21 % group, which stays at
        // 20.35 x 20 = 407.00.
        line("000020", "[AFVOER]", 0, 0, "3");
        line("000040", "Zand", 20.35_d, 20, "3");
        line("000060", "Huur container", 2, 15, "1");
        // Puts the postage under VAT code 1, so its 10 joins the rent of 30 and the 6 % group
        // shows 40,00.
        sysvar.btwport = "1";
    }

    ScriptedPrinting desk;
};

TEST_F(InvoicePrintTest, ThePrintShowsEachVatGroupAndWhatIsToBePaid)
{
    const QString pdf = QDir::temp().filePath("factuur-test.pdf");
    ASSERT_TRUE(printInvoice("F", "00000001", ToFile{.path = pdf, .silent = true}));
    const QString text = textOfPdf(pdf);
    // 407.00 at 21 % is 85.47; rent 30 and postage 10 at 6 % are 2.40.
    for (const QString& expected : {"Factuur 00000001", "JANSSENS", "België", "Zand", "407,00", "21.00 %", "85,47",
                                    " 6.00 %", "40,00", "2,40", "447,00", "87,87", "Ontvangen", "Te betalen", "484,87"})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Read again from the table, because the mark is kept in the stored header and not in the
    // result of the print.
    EXPECT_EQ(find(F_hfpx::code, "F", "00000001")->hf_afd, "") << "a file is no print on paper";
}

TEST_F(InvoicePrintTest, PaperMarksTheDocumentPrinted)
{
    ASSERT_TRUE(printInvoice("F", "00000001", ToPrinter{}));
    EXPECT_EQ(find(F_hfpx::code, "F", "00000001")->hf_afd, "*");
    // Only an invoice has this number here, so the kind must take part in the lookup for the
    // outcome to be NoData.
    EXPECT_EQ(printInvoice("K", "00000001", ToPrinter{}).outcome, Printed::NoData) << "a credit note of that number";
}

TEST_F(InvoicePrintTest, TheInvoiceSpeaksItsCustomersLanguage)
{
    // The customer is changed before printing, and the row must exist, as the result of find is
    // used without a test.
    auto customer = find(Klpx::code, "000001");
    customer->kl_t = "F";
    update(*customer);
    const QString pdf = QDir::temp().filePath("facture-test.pdf");
    ASSERT_TRUE(printInvoice("F", "00000001", ToFile{.path = pdf, .silent = true}));
    const QString text = textOfPdf(pdf);
    EXPECT_TRUE(text.contains("Facture 00000001")) << text.toStdString();
    EXPECT_TRUE(text.contains("À payer")) << text.toStdString();
    EXPECT_TRUE(text.contains("Belgique")) << "the country of the shipped table, " << text.toStdString();

    // On paper, as the automatic run prints it, the PDF printer's file is named after the document too.
    ASSERT_TRUE(printInvoice("F", "00000001", ToPrinter{}));
    // Stops the test here if nothing was printed, since back() on an empty list is undefined.
    ASSERT_FALSE(desk.prints.empty());
    EXPECT_EQ(desk.prints.back().job.pdfName, "Facture 00000001");
}

} // namespace
} // namespace quendral
