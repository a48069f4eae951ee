/*
 * Checks how many decimals the printed amounts get, which depends on the document's currency and
 * on separate settings for amounts, totals and the second currency. Rows are added straight to the
 * tables, a document is printed through its dialog, and the lines caught by desk are compared as
 * text. The settings and vwpDoc live outside the fixture, so a test sets the ones it relies on
 * before it opens the print dialog.
 */
#include "invoicing/invoices/document_kind.h"
#include "invoicing/register_invoicing.h"
#include "lib/settings/ms_sys.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

#include <QRegularExpression>

namespace quendral {
namespace {

using testing::Contains;

/// The demo and a customer whose documents of each kind hold one line at 21 %, in the currency of the case.
struct DocumentAmountsTest : FormTest {
    DocumentAmountsTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        // The franc is added next to the demo's currencies as code 000009, with 40.3399 as its
        // euro rate.
        addRow("mntpx",
               {{"mt_cod", "000009"}, {"mt_munt", "BEF"}, {"mt_oms", "Belgische frank"}, {"mt_euro", 40.3399_d}});
        addRow("klpx", {{"kl_cod", "000090"}, {"kl_nam", "AANNEMER DECIMALEN"}, {"kl_t", "N"}, {"kl_vznpr", "B"}});
        // Keeps the second currency's block off the prints; the last test turns it on for itself.
        ms_fk2munt = false;
    }

    // One row of the table: the settings and price that go in, and the texts that must come out.
    struct Case {
        const char* currency; ///< its code in mntpx
        int amountDecimals;   ///< ms_prtdechoofd
        int totalDecimals;    ///< ms_prtdectot
        // The quantity is 1 on the lines made from it, so the price is also the line amount before
        // rounding.
        Decimal price;
        const char* lineAmount; ///< at the end of the document's line
        QStringList printed;    ///< lines of its VAT summary
    };

    // Adds an invoice row set for kinds F and K, an order and an f_hlpx document, all under the
    // same number and with the same line, so one set of expected texts serves the four prints. The
    // decimal settings are changed here too, so a case must be printed before the next one is
    // made.
    void makeDocuments(const Case& c, const QString& nr)
    {
        ms_prtdechoofd = c.amountDecimals;
        ms_prtdectot = c.totalDecimals;
        // Both kinds share one number; hf_doc and df_doc keep their rows apart.
        for (const char* kind : {"F", "K"}) {
            addRow("f_hfpx", {{"hf_doc", kind}, {"hf_nr", nr}, {"hf_klt", "000090"}, {"hf_mnt", c.currency}});
            addRow("f_dfpx", {{"df_doc", kind},
                              {"df_nr", nr},
                              {"df_rnr", "000020"},
                              {"df_det", "000020"},
                              {"df_oms", "Zeefzand"},
                              {"df_aant", 1},
                              {"df_vkp", c.price},
                              {"df_btw", "3"}});
        }
        addRow("f_hopx", {{"ho_nr", nr}, {"ho_klt", "000090"}, {"ho_mnt", c.currency}});
        // The order's line refers to this row through do_rnr, as the f_dlpx line below does to its
        // f_rlpx row through dl_rub.
        addRow("f_ropx", {{"ro_nr", nr}, {"ro_rnr", "000020"}, {"ro_oms", "Standaardrubriek"}});
        addRow("f_dopx", {{"do_nr", nr},
                          {"do_rnr", "000020"},
                          {"do_det", "000020"},
                          {"do_oms", "Zeefzand"},
                          {"do_aant", 1},
                          {"do_vkp", c.price},
                          {"do_btw", "3"}});
        addRow("f_hlpx", {{"hl_nrl", nr}, {"hl_klt", "000090"}, {"hl_mnt", c.currency}, {"hl_taal", "N"}});
        addRow("f_rlpx", {{"rl_lnr", nr}, {"rl_rnr", "000020"}, {"rl_oms", "Rubriek"}, {"rl_afdpr", true}});
        addRow("f_dlpx", {{"dl_nrl", nr},
                          {"dl_rub", "000020"},
                          {"dl_det", "000020"},
                          {"dl_oms", "Zeefzand"},
                          {"dl_aant", 1},
                          {"dl_vkp", c.price},
                          {"dl_btw", "3"}});
    }

    /// Prints the document from its print dialog, as its form's print key opens it, and gives its lines.
    QStringList print(const QString& form, const QString& nr, const QString& kind = {})
    {
        // The dialog is opened with a number alone, so the kind of invoice is handed over through
        // vwpDoc. Without a kind the variable stays as it was.
        if (!kind.isEmpty())
            vwpDoc = kind;
        open(form, {nr}).click("btOk");
        return desk.lastLines();
    }

    ScriptedPrinting desk;
};

TEST_F(DocumentAmountsTest, EveryDocumentPrintsItsAmountsWithItsCurrencysDecimals)
{
    const Case cases[] = {
        // The home currency with two decimals: 121 is 121,00.
        {"000001", 2, 2, 100, " | 100,00", {"21.00 % | 100,00 | 100,00 | 21,00", "Totaal | 100,00 | 100,00 | 21,00"}},
        // Its totals may have fewer decimals than its amounts.
        {"000001", 2, 0, 108.76_d, " | 108,76", {"21.00 % | 108,76 | 108,76 | 22,84", "Totaal | 109 | 109 | 23"}},
        // The Belgian franc has none.
        {"000009", 2, 2, 100.4_d, " | 100", {"21.00 % | 100 | 100 | 21", "Totaal | 100 | 100 | 21"}},
    };
    // Counting up gives the cases the numbers 00000901 to 00000903, so their rows don't collide in
    // the tables.
    int number = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.toString().toStdString() + " in " + c.currency);
        const QString nr = QString::number(++number).rightJustified(8, '0');
        makeDocuments(c, nr);
        // The two prtfak entries open the same form on the same number and differ in the kind
        // alone.
        for (const auto& [form, kind] :
             {std::pair("prtfak", "F"), std::pair("prtfak", "K"), std::pair("prtord", ""), std::pair("prtlvb", "")}) {
            SCOPED_TRACE(std::string(form) + " " + kind);
            const QStringList lines = print(form, nr, kind);
            for (const QString& line : c.printed)
                EXPECT_THAT(lines, Contains(line)) << lines.join('\n').toStdString();
            const auto line = std::ranges::find_if(lines, [](const QString& l) { return l.startsWith("Zeefzand"); });
            // Stops the test before the iterator is dereferenced when the line was not printed.
            ASSERT_NE(line, lines.end());
            // The expected text starts with the column separator, so 100,00 can't match the tail
            // of a longer amount such as 2100,00.
            EXPECT_TRUE(line->endsWith(c.lineAmount)) << line->toStdString();
        }
    }
}

TEST_F(DocumentAmountsTest, TheAmountToPayHasTheDecimalsOfTheTotal)
{
    struct Payable {
        const char* currency;
        int totalDecimals;
        Decimal price;
        const char* printed;
    };
    int number = 0;
    // Price plus 21 % VAT: 108.76 + 22.84 = 131.60, shown as 131,60 with two total decimals and as
    // 132 with none. The franc case asks for two decimals and still gets 121.
    for (const Payable& p :
         {Payable{"000001", 2, 100, "Te betalen | 121,00 EUR"},
          Payable{"000001", 2, 108.76_d, "Te betalen | 131,60 EUR"},
          Payable{"000001", 0, 108.76_d, "Te betalen | 132 EUR"}, Payable{"000009", 2, 100, "Te betalen | 121 BEF"}}) {
        // Held at two decimals throughout, so a change in the amount to pay comes from the total's
        // setting or the currency.
        ms_prtdechoofd = 2;
        ms_prtdectot = p.totalDecimals;
        const QString nr = QString::number(++number).rightJustified(8, '0');
        addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", nr}, {"hf_klt", "000090"}, {"hf_mnt", p.currency}});
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", nr},
                          {"df_rnr", "000020"},
                          {"df_det", "000020"},
                          {"df_oms", "Zeefzand"},
                          {"df_aant", 1},
                          {"df_vkp", p.price},
                          {"df_btw", "3"}});
        vwpDoc = "F";
        open("prtfak", {nr}).click("btOk");
        EXPECT_THAT(desk.lastLines(), Contains(p.printed)) << desk.lastLines().join('\n').toStdString();
    }
    // After the loop the last print is the franc invoice, and that is the one saved.
    saveReportInGallery(desk.last(), "factuur-bedragen");
}

TEST_F(DocumentAmountsTest, TheSecondCurrencyHasDecimalsOfItsOwn)
{
    // Zero decimals for the first currency against two for the second: a block that used the wrong
    // setting would show in the text.
    ms_prtdechoofd = ms_prtdectot = 0;
    ms_prtdechoofd2 = 2;
    ms_fk2munt = true;
    addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", "00000950"}, {"hf_klt", "000090"}, {"hf_mnt", "000001"}});
    addRow("f_dfpx", {{"df_doc", "F"},
                      {"df_nr", "00000950"},
                      {"df_rnr", "000020"},
                      {"df_det", "000020"},
                      {"df_oms", "Zeefzand"},
                      {"df_aant", 1},
                      {"df_vkp", 108.76_d},
                      {"df_btw", "3"}});
    vwpDoc = "F";
    open("prtfak", {"00000950"}).click("btOk");
    const QStringList lines = desk.lastLines();
    // The first currency's summary must stay rounded, 108.76 to 109 and 22.84 to 23, with the
    // second currency switched on.
    EXPECT_THAT(lines, Contains("21.00 % | 109 | 109 | 23")) << lines.join('\n').toStdString();
    const auto second = std::ranges::find(lines, "Bedragen in GBP");
    ASSERT_NE(second, lines.end()) << lines.join('\n').toStdString();
    // The rate line is expected right under the heading, so there must be a next line before
    // second[1] is read.
    ASSERT_NE(second + 1, lines.end());
    // Only the shape is checked, three amounts with two decimals each, because the figures depend
    // on an exchange rate this test doesn't set.
    EXPECT_TRUE(QRegularExpression(R"(^21\.00 % \| \d+,\d\d \| \d+,\d\d \| \d+,\d\d$)").match(second[1]).hasMatch())
        << second[1].toStdString();
}

} // namespace
} // namespace quendral
