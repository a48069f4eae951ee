/*
 * Drives the form that invoices weighings in one run, with the dialog in which prices are filled
 * in beforehand. The fixture sets the clock, the settings and one weighing without a price; each
 * test then opens the form, prepares the answers to its dialogs and presses OK. What counts is
 * what the run leaves in the database and which messages the user gets.
 */
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

struct AutomaticRunFormTest : FormTest {
    AutomaticRunFormTest()
    {
        registerInvoicing();
        // The form proposes its period from this clock, and the invoice description takes its date
        // from it.
        clock.setNow(DateTime(Date(2026, 12, 28), 10, 0));
        sysvar.stfactbtw = "3";
        sysvar.factgandrum = true; // the price stored on the weighing
        sysvar.factupdprz = true;
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_t", "N"}, {"kl_wggroep", true}});
        addRow("prafvoer", {{"av_code", "ZAND"}, {"av_oms", "Zand"}, {"av_eh", "TON"}});
        addRow("weeg", {{"wg_code", "1"},
                        {"wg_nr", "000101"},
                        {"wg_status", "V"},
                        {"wg_soort", 2},
                        {"wg_klt", "000001"},
                        {"wg_klnam", "JANSSENS"},
                        {"wg_prod", "ZAND"},
                        {"wg_prnam", "Zand"},
                        {"wg_eh", "TON"},
                        {"wg_netto", 10'000},
                        {"wg_datum", Date(2026, 12, 20)}});
    }

    // Both settings are globals, so they are switched off again for the tests that follow.
    ~AutomaticRunFormTest() override { sysvar.factgandrum = sysvar.factupdprz = false; }
};

TEST_F(AutomaticRunFormTest, ThePricesGivenBeforeTheRunAreInvoicedAndTheRunIsListed)
{
    const FormDriver run = open("factuur_facturatie_wegingen");
    // The proposed period is the month up to today, which holds the weighing of 20 December.
    EXPECT_EQ(run.text("txtVanDatum") + " - " + run.text("txtTotDatum"), "28/11/26 - 28/12/26");
    run.click("chkDirectPrint");
    // The handlers are set before the click on OK, because the dialogs open while that click is
    // being handled.
    onDialog("weegfactupdprz", [&](const FormDriver& prices) {
        EXPECT_EQ(prices.title(), "Aanpassen prijzen wegingen");
        const GridDriver grid(prices, "data");
        EXPECT_EQ(grid.headings(), (QStringList{"Weegnr", "Datum", "Klant", "Produktcode", "Produkt", "Prijs"}));
        grid.click(0, 5);
        // The line break ends the entry in the price cell before the dialog is confirmed.
        prices.type("15\n");
        prices.click("btOk");
    });
    onDialog("factuur_facturatie_wegingen_print_globaal", [&](const FormDriver& list) { list.click("btCancel"); });
    run.click("btOk");

    EXPECT_FALSE(run.isOpen());
    EXPECT_EQ(user.messages, QStringList{"1 factuur aangemaakt"});
    // The price typed in the dialog is also stored on the weighing, not just on the invoice.
    EXPECT_EQ(find(Weeg::code, "1")->wg_prijs, 15);
    EXPECT_TRUE(find(Weeg::code, "1")->wg_gefact);
    const auto lines = Cursor(F_dfpx::code).prefix({"F", "00000001"}).all();
    ASSERT_EQ(lines.size(), 3u);
    // The weighing is the third line. Its net of 10,000 is billed as 10 TON, and its number loses
    // the leading zeros.
    EXPECT_EQ(std::tie(lines[2].df_oms, lines[2].df_aant, lines[2].df_vkp),
              std::tuple("weging : 101 van 20/12/26", Decimal(10), Decimal(15)));
    EXPECT_EQ(find(F_hfpx::code, "F", "00000001")->hf_oms, "AUTOMATISCHE FACTURATIE 28/12/26");
}

TEST_F(AutomaticRunFormTest, ACancelledPriceDialogMakesNothing)
{
    const FormDriver run = open("factuur_facturatie_wegingen");
    onDialog("weegfactupdprz", [&](const FormDriver& prices) { prices.click("btCancel"); });
    run.click("btOk");
    EXPECT_FALSE(run.isOpen());
    // Cancelling stops the run before an invoice is made, and the form closes without telling the
    // user anything.
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(Cursor<F_hfpx>().isEmpty());
}

} // namespace
} // namespace quendral
