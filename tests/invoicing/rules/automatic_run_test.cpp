/*
 * Checks how runInvoicing turns the weighings of a period into invoices per customer, with their
 * lines, transport and accounts. The fixture seeds customers, a product, weighings and a run over
 * December; tests adjust these rows, the global sysvar settings and the run before starting it.
 * sysvar.factwerf and sysvar.factgandrum select the layout, and kl_wggroep chooses a line per
 * weighing over a summed period line. A run marks what it bills in wg_gefact, so a test that bills
 * the same weighings twice must clear that mark or switch off run.controlegefact.
 */
#include "invoicing/rules/automatic_run.h"
#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_rfpx.h"
#include "schema/klpx.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

#include <QScopeGuard>

namespace quendral {
namespace {

struct AutomaticRunTest : DossierTest {
    AutomaticRunTest()
    {
        // The automatic description of an invoice carries this date, 28/12/26, whereas hf_dat
        // comes from run.facturatieDatum.
        clock.setNow(DateTime(Date(2026, 12, 28), 10, 0));
        sysvar.stfactbtw = "3";
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_t", "N"}});
        // AERTS differs from JANSSENS in two ways that the expected lines depend on: French texts
        // and a line per weighing.
        addRow("klpx", {{"kl_cod", "000002"}, {"kl_nam", "AERTS"}, {"kl_t", "F"}, {"kl_wggroep", true}});
        // kl_geenfact keeps BOS off the invoices, so weighing 5 has to stay unmarked.
        addRow("klpx", {{"kl_cod", "000003"}, {"kl_nam", "BOS"}, {"kl_geenfact", true}});
        addRow("prafvoer", {{"av_code", "ZAND"}, {"av_oms", "Zand"}, {"av_prijs", 12}, {"av_eh", "TON"}});
        // A price for this customer alone goes before the list price: AERTS pays 10 per tonne
        // where JANSSENS pays 12.
        addRow("klprz", {{"kp_type", "F"}, {"kp_prod", "ZAND"}, {"kp_klt", "000002"}, {"kp_prijs", 10}});
        // The three weighings of JANSSENS come to 10,000 + 5,500 + 2,000 kg, which a single period
        // line bills as 17.5 t.
        addWeighing("1", "000101", "000001", Date(2026, 12, 2), 10'000);
        addWeighing("2", "000102", "000001", Date(2026, 12, 9), 5'500);
        addWeighing("3", "000103", "000001", Date(2026, 12, 5), 2'000);
        addWeighing("4", "000104", "000002", Date(2026, 12, 6), 1'234);
        addWeighing("5", "000105", "000003", Date(2026, 12, 6), 1'000);
        run = {.vandatum = Date(2026, 12, 1), .totdatum = Date(2026, 12, 31), .facturatieDatum = Date(2026, 12, 31)};
    }

    // Stores a weighing of sand with its net weight in kilograms. It sets neither a price nor a
    // transport, so tests that need those add them to the row afterwards.
    static void addWeighing(const QString& code, const QString& nr, const QString& customer, Date date, Decimal net)
    {
        addRow("weeg", {{"wg_code", code},
                        {"wg_nr", nr},
                        {"wg_status", "V"},
                        {"wg_soort", 2},
                        {"wg_klt", customer},
                        {"wg_prod", "ZAND"},
                        {"wg_prnam", "Zand"},
                        {"wg_eh", "TON"},
                        {"wg_netto", net},
                        {"wg_datum", date}});
    }

    // Renders each invoice line as description, quantity, unit, price and VAT code, so that one
    // comparison covers content and order. Heading lines show up with a quantity and a price of
    // zero.
    static QStringList linesOf(const QString& number)
    {
        QStringList lines;
        for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", number}))
            lines << line.df_oms + "|" + line.df_aant.toString(4) + "|" + line.df_vke + "|" + line.df_vkp.toString(2) +
                         "|" + line.df_btw;
        return lines;
    }

    AutomaticRun run;
};

TEST_F(AutomaticRunTest, AnInvoicePerCustomerIsCommittedBeforeItIsPrinted)
{
    QStringList printed;
    // Invoice 00000001 is for AERTS, who has weighing 4, and the next one for JANSSENS, who has
    // weighing 1. The lookup inside the callback proves that the mark is already stored when
    // printing starts.
    const RunOutcome outcome = runInvoicing(run, [&](const QString& number) {
        EXPECT_TRUE(find(Weeg::code, number == "00000001" ? "4" : "1")->wg_gefact) << "marked before it is printed";
        printed << number;
    });
    EXPECT_EQ(outcome.numbers, (QStringList{"00000001", "00000002"})) << "by customer name; BOS is not invoiced";
    EXPECT_EQ(printed, outcome.numbers);
    // Four of the five weighings are billed; the fifth belongs to BOS.
    EXPECT_EQ(outcome.invoiced.size(), 4u);
    EXPECT_FALSE(find(Weeg::code, "5")->wg_gefact);

    // 1,234 kg is 1.23 t, as every other route bills it.
    EXPECT_EQ(linesOf("00000001"), (QStringList{"[SORTIE]|0.0000||0.00|3", "ZAND                 Zand|0.0000||0.00|3",
                                                "pesage : 104 de 06/12/26|1.2300|TON|10.00|3"}));
    // A month of one product is a period line of its tonnes, at the product's list price.
    EXPECT_EQ(linesOf("00000002"), (QStringList{"[AFVOER]|0.0000||0.00|3", "ZAND                 Zand|0.0000||0.00|3",
                                                "Periode  02/12/26 tot 09/12/26|17.5000|TON|12.00|3"}));
    EXPECT_EQ(find(F_rfpx::code, "F", "00000002", "000020")->rf_oms, "STANDAARD RUBRIEK");
    EXPECT_EQ(find(F_hfpx::code, "F", "00000002")->hf_dat, Date(2026, 12, 31));

    EXPECT_TRUE(runInvoicing(run).numbers.isEmpty()) << "what is marked is not invoiced again";
}

TEST_F(AutomaticRunTest, OnlyTheLayoutPerStoredPriceDescribesItsInvoicesInTheUsersLanguage)
{
    appl.taal = "F";
    // Language and layout are global, so the guard puts them back even when an ASSERT leaves the
    // test early; otherwise later tests would inherit them.
    const auto restore = qScopeGuard([] {
        appl.taal = "N";
        sysvar.factwerf = sysvar.factgandrum = false;
    });
    for (const char* code : {"1", "2", "3", "4"})
        saveWith(*find(Weeg::code, code), {{"wg_prijs", 10}}); // a price of its own, for the layout per stored price
    for (const auto& [layout, perSite, perPrice, described] :
         {std::tuple("plain", false, false, "AUTOMATISCHE FACTURATIE 28/12/26"),
          {"per site", true, false, "AUTOMATISCHE FACTURATIE 28/12/26"},
          {"per price", false, true, "FACTURATION AUTOMATIQUE 28/12/26"}}) {
        SCOPED_TRACE(layout);
        sysvar.factwerf = perSite;
        sysvar.factgandrum = perPrice;
        // Lets each pass bill the weighings that the pass before has marked; with the check on,
        // the second layout would find nothing to invoice.
        run.controlegefact = false;
        const RunOutcome outcome = runInvoicing(run);
        ASSERT_FALSE(outcome.numbers.isEmpty());
        // The first two layouts stay in Dutch although the user works in French; only the layout
        // per stored price follows appl.taal.
        EXPECT_EQ(find(F_hfpx::code, "F", outcome.numbers[0])->hf_oms, described);
    }
}

TEST_F(AutomaticRunTest, PerPriceMakesAGroupPerStoredPriceAndAddsTheMinimum)
{
    sysvar.factgandrum = true;
    // The goods come to 15.5 t at 20 plus 2 t at 30, or 370. That is short of 500, so an empty
    // line and the charge of 25 are added.
    sysvar.factmin = 500;
    sysvar.factadmintekst = "Administratiekost";
    sysvar.factadminkost = 25;
    // Weighings 1 and 2 share a price and are summed to 15.5 t. Weighing 3 has another price and
    // gets its own group, although the product is the same and its date lies between theirs.
    for (const auto& [code, price] : {std::pair("1", 20), {"2", 20}, {"3", 30}}) {
        Weeg wg = *find(Weeg::code, code);
        wg.wg_prijs = price;
        update(wg);
    }
    run.klant = "000001";
    // Limited to JANSSENS, the run has only weighings with a stored price, so none is reported as
    // unpriced.
    EXPECT_EQ(unpricedWeighings(run).size(), 0u);
    const RunOutcome outcome = runInvoicing(run);
    ASSERT_EQ(outcome.numbers.size(), 1);
    EXPECT_EQ(
        linesOf(outcome.numbers[0]),
        (QStringList{"[AFVOER]|0.0000||0.00|3", "ZAND                 Zand|0.0000||0.00|3",
                     "Periode  02/12/26 tot 09/12/26|15.5000|TON|20.00|3", "ZAND                 Zand|0.0000||0.00|3",
                     "Periode  05/12/26 tot 05/12/26|2.0000|TON|30.00|3", "|0.0000||0.00|",
                     "Administratiekost|1.0000||25.00|3"}));
    // The layout per stored price writes no rubric, unlike the plain layout, which adds STANDAARD
    // RUBRIEK.
    EXPECT_TRUE(Cursor<F_rfpx>().isEmpty());
}

TEST_F(AutomaticRunTest, EachLineCarriesTheTransportOfItsWeighingsInEveryLayout)
{
    // As on the invoicing screen, an hour or a load of transport is billed once and a transport by the tonne by its
    // tonnes. JANSSENS's weighings are summed on a period line, AERTS has a line per weighing. No weighing has a
    // stored price, so that in the layout per stored price the transport alone makes each invoice.
    for (const auto& [code, unit, price] : {std::tuple("1", "UUR", 78), {"2", "TON", 3}, {"4", "VRA", 40}})
        saveWith(*find(Weeg::code, code), {{"wg_transport_eh", unit}, {"wg_prijs_transport", price}});
    // Headings have a quantity of zero and are skipped, which leaves the billed lines with their
    // transport. For JANSSENS that is 78 once plus 5.5 x 3 = 16.50, together 94.50; weighing 3
    // adds nothing, as it has no transport.
    const auto transports = [](const QString& number) {
        QStringList lines;
        for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", number}))
            if (line.df_aant != 0)
                lines << line.df_aant.toString(4) + "|" + line.df_transport.toString(2);
        return lines;
    };
    // The three layouts bill the same weighings in turn, so the marks of the previous pass must
    // not hold them back.
    run.controlegefact = false;
    for (const auto& [layout, perSite, perPrice] :
         {std::tuple("plain", false, false), {"per site", true, false}, {"per price", false, true}}) {
        SCOPED_TRACE(layout);
        sysvar.factwerf = perSite;
        sysvar.factgandrum = perPrice;
        const RunOutcome outcome = runInvoicing(run);
        ASSERT_EQ(outcome.numbers.size(), 2);
        EXPECT_EQ(transports(outcome.numbers[0]), QStringList{"1.2300|40.00"}) << "AERTS";
        EXPECT_EQ(transports(outcome.numbers[1]), QStringList{"17.5000|94.50"}) << "JANSSENS: 78.00 and 5.5 t at 3.00";
        // The outcome also reports what was billed per weighing, and the transport must be found
        // there under the weighing's own code. The check against end() comes first because the
        // iterator is dereferenced after it.
        const auto aerts = std::ranges::find_if(outcome.billed, [](const RunBilled& each) { return each.code == "4"; });
        ASSERT_NE(aerts, outcome.billed.end());
        EXPECT_EQ(aerts->transport, 40);
    }

    // The minimum charge looks at the goods alone, as the invoicing screen's does: 1.23 t at 10.00 is short of 50.
    sysvar.factwerf = sysvar.factgandrum = false;
    // The goods of AERTS are 1.23 x 10 = 12.30. With the transport of 40 they would reach 52.30
    // and escape the charge, so this minimum of 50 shows that transport is left out of the
    // comparison.
    sysvar.factmin = 50;
    sysvar.factadminkost = 5;
    run.klant = "000002";
    const RunOutcome charged = runInvoicing(run);
    ASSERT_EQ(charged.numbers.size(), 1);
    // The second entry is the charge itself, with a quantity of one and no transport.
    EXPECT_EQ(transports(charged.numbers[0]), (QStringList{"1.2300|40.00", "1.0000|0.00"}));
}

TEST_F(AutomaticRunTest, EveryLineHasTheAccountThatTheInvoicingScreenGivesItsWeighing)
{
    sysvar.facturatie_rekening_verkopen = "700000";
    // High enough for both customers to fall short, AERTS with 12.30 and JANSSENS with 17.5 x 12 =
    // 210, so that each invoice ends with the charge line.
    sysvar.factmin = 500;
    sysvar.factadmintekst = "Administratiekost";
    sysvar.factadminkost = 25;
    // Gives the product an account other than the general sales account; with equal accounts the
    // test could not tell which one a line took.
    Prafvoer sand = *find(Prafvoer::code, "ZAND");
    sand.av_imp = "700100";
    update(sand);
    const RunOutcome outcome = runInvoicing(run);
    ASSERT_EQ(outcome.numbers.size(), 2);
    for (const QString& number : outcome.numbers) {
        // The texts of the kind heading and of the weighing line differ per customer. The
        // comparison below therefore takes their first six characters from the result itself and
        // really tests only the accounts of those lines.
        QStringList accounts;
        for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({"F", number}))
            accounts << line.df_oms.left(6) + "|" + line.df_imp;
        SCOPED_TRACE(qPrintable(number));
        // The kind heading and the charge take the sales account; the product, its weighings and periods the product's.
        EXPECT_EQ(accounts.mid(0, 3),
                  (QStringList{accounts[0].left(6) + "|700000", "ZAND  |700100", accounts[2].left(6) + "|700100"}));
        EXPECT_EQ(accounts.last(), "Admini|700000");
    }
}

TEST_F(AutomaticRunTest, AnHourOrALoadIsBilledOnceAndCubicMetresByVolumeAsOnTheInvoicingScreen)
{
    // The invoicing screen bills an hour of transport and a weighing for others once, whatever the truck weighed.
    addRow("prafvoer", {{"av_code", "TRANSPORT"}, {"av_oms", "Transport"}, {"av_prijs", 78}, {"av_eh", "UUR"}});
    addRow("prafvoer", {{"av_code", "WEGING"}, {"av_oms", "Weging"}, {"av_prijs", 12.5_d}, {"av_eh", "VRA"}});
    addRow("prafvoer", {{"av_code", "COMPOST"}, {"av_oms", "Compost"}, {"av_prijs", 20}, {"av_eh", "M3"}});
    // Stores a weighing with its own product, unit and volume. The customer is fixed at 000002
    // here and replaced further down.
    const auto weighing = [](const QString& code, const QString& product, const QString& unit, Decimal net,
                             Decimal volume, Date date) {
        addRow("weeg", {{"wg_code", code},
                        {"wg_nr", "0002" + code},
                        {"wg_status", "V"},
                        {"wg_soort", 2},
                        {"wg_klt", "000002"},
                        {"wg_prod", product},
                        {"wg_prnam", product},
                        {"wg_eh", unit},
                        {"wg_netto", net},
                        {"wg_gwm3", volume},
                        {"wg_datum", date}});
    };
    weighing("21", "TRANSPORT", "UUR", 8'680, 0, Date(2026, 12, 17));
    weighing("22", "WEGING", "VRA", 19'720, 0, Date(2026, 12, 4));
    weighing("23", "WEGING", "VRA", 20'180, 0, Date(2026, 12, 16));
    // Cubic metres are billed from the volume of 7.5, not from the net weight of 6,000 kg.
    weighing("24", "COMPOST", "M3", 6'000, 7.5_d, Date(2026, 12, 21));
    addRow("klpx", {{"kl_cod", "000004"}, {"kl_nam", "DELVIGNE"}, {"kl_t", "N"}});
    // Moves the weighings to DELVIGNE, who has no kl_wggroep, so that the first run sums them on
    // period lines.
    for (const QString code : {"21", "22", "23", "24"}) {
        Weeg wg = *find(Weeg::code, code);
        wg.wg_klt = "000004";
        update(wg);
    }
    run.klant = "000004";
    const RunOutcome outcome = runInvoicing(run);
    ASSERT_EQ(outcome.numbers.size(), 1);
    // Products come in order of their code. The two loads of WEGING count as 2 at 12.50 whatever
    // their net weights, and the hour of transport counts as 1.
    EXPECT_EQ(linesOf(outcome.numbers[0]),
              (QStringList{
                  "[AFVOER]|0.0000||0.00|3", "COMPOST              COMPOST|0.0000||0.00|3",
                  "Periode  21/12/26 tot 21/12/26|7.5000|M3|20.00|3", "TRANSPORT            TRANSPORT|0.0000||0.00|3",
                  "Periode  17/12/26 tot 17/12/26|1.0000|UUR|78.00|3", "WEGING               WEGING|0.0000||0.00|3",
                  "Periode  04/12/26 tot 16/12/26|2.0000|VRA|12.50|3"}));

    // One line per weighing gives each its own count.
    Klpx grouped = *find(Klpx::code, "000004");
    grouped.kl_wggroep = true;
    update(grouped);
    // The first run has marked these weighings and the check on marks is still on, so the marks
    // are cleared to let the second run bill them again.
    for (const QString code : {"21", "22", "23", "24"}) {
        Weeg wg = *find(Weeg::code, code);
        wg.wg_gefact = false;
        update(wg);
    }
    const RunOutcome perWeighing = runInvoicing(run);
    ASSERT_EQ(perWeighing.numbers.size(), 1);
    // The period line of 2 loads falls apart into two lines of 1 each. Weighing numbers lose their
    // leading zeros: 000224 is printed as 224.
    EXPECT_EQ(
        linesOf(perWeighing.numbers[0]),
        (QStringList{"[AFVOER]|0.0000||0.00|3", "COMPOST              COMPOST|0.0000||0.00|3",
                     "weging : 224 van 21/12/26|7.5000|M3|20.00|3", "TRANSPORT            TRANSPORT|0.0000||0.00|3",
                     "weging : 221 van 17/12/26|1.0000|UUR|78.00|3", "WEGING               WEGING|0.0000||0.00|3",
                     "weging : 222 van 04/12/26|1.0000|VRA|12.50|3", "weging : 223 van 16/12/26|1.0000|VRA|12.50|3"}));
}

} // namespace
} // namespace quendral
