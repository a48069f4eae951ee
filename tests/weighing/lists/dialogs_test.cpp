/*
 * Runs the print dialogs for the lists of weighings, containers, orders, prices, stock, customers
 * and badges, and checks the lines that reach the page. A test stores its rows, opens a dialog
 * with openList at a list's number, sets its choices, and prints it; print and printColumn give
 * the detail lines, while desk holds the whole report with its headings and totals. As desk.last()
 * and desk.lastLines() speak of the latest report, they are read before the next print. Amounts
 * are chosen so that a wrong price, unit or selection gives another sum.
 */
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lists_test.h"
#include "platform/base/clock.h"
#include "platform/expr/expression.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"
#include "weighing/lists/weighing_rows.h"

#include <QDir>

namespace quendral {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The dialog that most tests open. The number given to openList picks its list, such as 4 for the
// one per customer and product or 14 for one with billing data.
constexpr auto weighingLists = "weeg_lijsten_wegingen_print";

/// Ten tonnes of incoming rubble today, unless the fields say otherwise. The number is also its code.
void addWeighing(const QString& number, Fields fields = {})
{
    saveWith(recordOf<Weeg>({{"wg_code", number},
                             {"wg_nr", number},
                             {"wg_soort", 1},
                             {"wg_status", "V"},
                             {"wg_prod", "BETONPUIN"},
                             {"wg_datum", today()},
                             {"wg_wg1adat", today()},
                             {"wg_netto", 10'000}}),
             fields);
}

// Counts over the whole table, so weighings that were marked outside a list's selection show up
// too.
qint64 exportedCount()
{
    return Cursor<Weeg>().where(col(&Weeg::wg_transfer) == true).count();
}

TEST_F(ListsTest, SettingsDecideTheListsAndTheTwinsShareTheirChoices)
{
    // Saved with btnSaveChoices in one dialog, the choices are there when the other opens.
    open(weighingLists).choose("lijst", "Weeglijst per order").choose("Volgorde", "Badgecode").click("btnSaveChoices");
    const FormDriver twin = open("prtweeglsqerna");
    EXPECT_EQ(twin.text("lijst"), "Weeglijst per order");
    EXPECT_EQ(twin.text("Volgorde"), "Badgecode");
    EXPECT_EQ(twin.choices("lijst").size(), 17);

    // Switching off the orders takes one list away: 17 becomes 16.
    sysvar.lstorder = false;
    EXPECT_EQ(open(weighingLists).choices("lijst").size(), 16);
}

TEST_F(ListsTest, FilterReadsJoinedTablesAndABadOneSelectsNothing)
{
    addWeighing("1", {{"wg_klt", "000003"}});
    addWeighing("2", {{"wg_klnam", "D'HONDT (\"BIS\")"}});
    // The filter is the dialog's first argument, and each call opens a new dialog, so no choice
    // carries over.
    const auto listed = [this](const QString& filter) { return printColumn(openList(weighingLists, 1, {filter})); };
    // Both filters use columns of the customer, reached through the weighing's wg_klt 000003.
    // Weighing 2 has no such code and stays out.
    EXPECT_EQ(listed("kl_opv == 'GROENHOF' AND wg_soort = 1"), QStringList{"1"});
    EXPECT_EQ(listed("LK('TUIN*', UT(kl_nam))"), QStringList{"1"});
    // The name holds both kinds of quote, so literal has to build the text; plain quotes around it
    // would end too early.
    EXPECT_EQ(listed("wg_klnam == " + literal("D'HONDT (\"BIS\")")), QStringList{"2"});
    EXPECT_TRUE(sysvar.setonline);

    EXPECT_EQ(listed("wg_soort = 4"), QStringList());
    EXPECT_EQ(user.messages, QStringList{"Niets af te drukken"});
    EXPECT_EQ(listed("wg_soort = (1"), QStringList());
    // The selection without rows gave the one message above. The unclosed bracket adds exactly one
    // more, be it a message or a failure.
    EXPECT_EQ(user.messages.size() + failures.size(), 2);
}

TEST_F(ListsTest, GroupsFollowTheMasterDataAndOptionsStayInForce)
{
    // The mark on customer 000002 counts only when sel_klant_niet_afdrukken is clicked, which is
    // why weighing 2 is missing from the first list and counted in the second.
    saveWith(*find(Klpx::code, "000002"), {{"kl_geen_afdruk", true}});
    addWeighing("1", {{"wg_klt", "000001"}, {"wg_prod", "10"}});
    addWeighing("2", {{"wg_klt", "000002"}});
    addWeighing("3", {{"wg_klt", "000006"}, {"wg_klnam", "ZZ"}, {"wg_wgm3", true}, {"wg_gwm3", 1234.5_d}});
    addWeighing("4", {{"wg_klt", "000001"}, {"wg_prod", "9"}, {"wg_netto", 500}, {"wg_grond_lot", "L1"}});
    addWeighing("5", {{"wg_klt", "777777"}, {"wg_lev", "000001"}});

    appl.quendral_lijsten_filter_periode = "maart";
    // The ZZ on weighing 3 does not move it behind customer 000001, as the groups go by the
    // customer's master data. Weighing 5, whose customer does not exist, comes first.
    EXPECT_EQ(printColumn(openList(weighingLists, 4, {"wg_soort = 1"}).click("sel_klant_niet_afdrukken")),
              (QStringList{"5", "3", "4", "1"}));
    EXPECT_THAT(desk.lastLines(), Contains("Weeglijst per klant & produkt : maart"));
    // 10.000 of weighing 1 and 500 of weighing 4 make 10.500.
    EXPECT_THAT(desk.lastLines(), Contains("Totaal: Klant 000001 BOUWWERKEN VERHELST NV | 10.500"));
    EXPECT_THAT(desk.lastLines(), Contains("Totaal: Lot L1 (1) | 500"));

    // With buffer1 the detail lines stay away and the totals remain. Weighings 1 to 4 have no
    // supplier and share one group: three times 10.000 and 500 make 30.500. Weighing 5 has
    // supplier 000001 and falls outside it.
    EXPECT_EQ(print(openList(weighingLists, 4).choose("sel_klantleverancier", "Leverancier").click("buffer1")),
              QStringList());
    EXPECT_THAT(desk.lastLines(), Contains("Totaal: Leverancier - | 30.500"));
    // This dialog was opened without a filter, so the period text of the earlier one may not head
    // its list.
    EXPECT_THAT(printedText(desk.last()), Not(HasSubstr("maart")));

    // The option is clicked before the list is changed and must survive the change: weighing 3
    // alone has wg_wgm3 set.
    EXPECT_EQ(printColumn(openList(weighingLists, 4).click("m3").choose("lijst", "Weeglijst"), -1),
              QStringList{"1.234,50"});
}

TEST_F(ListsTest, MarksAsExportedOnlyWhatWasPutOut)
{
    // The first 120 are of kind 1 and the last 10 of kind 2. The filter below takes kind 1, so a
    // count of 130 would mean that the marking went past the selection.
    transaction([] {
        for (int n = 0; n < 130; ++n)
            addWeighing(QString::number(n), {{"wg_soort", n < 120 ? 1 : 2}});
    });
    const auto marking = [this] { return openList(weighingLists, 4, {"wg_soort = 1"}).click("setExport"); };

    print(marking().choose("TmqOptionGroup1", "Bestand").choose("cbxOutputDestination", "Bestand"));
    const FormDriver failing = marking().choose("TmqOptionGroup1", "Printer");
    // Set on the form itself, so that the run goes to a printer of this name rather than to one of
    // the choices.
    failing.as<tmqmultiprint>().pPrinter = "Weg";
    print(failing);
    EXPECT_EQ(exportedCount(), 0);

    // The list and the billing data are changed after setExport was clicked, and all 120 selected
    // weighings are still marked.
    print(marking().choose("lijst", "Weeglijst per klant, werf, produkt").click("sel_facturatie_gegevens"));
    EXPECT_EQ(exportedCount(), 120);
}

TEST_F(ListsTest, AMarkingThatIsCancelledSaysHowFarItCame)
{
    transaction([] {
        for (int n = 0; n < 130; ++n)
            addWeighing(QString::number(n));
    });
    // The marking stops at step 100 and keeps what it did: 100 weighings stay marked and 30 do
    // not, as the message says.
    user.cancelAtStep = 100;
    markExported(listedWeighings().run("sqlWeeg"));
    EXPECT_EQ(exportedCount(), 100);
    EXPECT_EQ(user.messages, QStringList{"Afgebroken na 100 van de 130 wegingen"});
}

TEST_F(ListsTest, BillsAtThePresentPriceInTheStoredUnit)
{
    // The stored price of 1 is there to be passed over. The unit M3 makes the 2.000 of wg_gwm3 the
    // quantity, and transport by the load is added once: 2.000 x 65,00 + 80,00 = 130.080,00.
    addWeighing("1", {{"wg_prod", "HOUT"},
                      {"wg_eh", "M3"},
                      {"wg_prijs", 1},
                      {"wg_wgm3", true},
                      {"wg_gwm3", 2000},
                      {"wg_transport_eh", "VRA"},
                      {"wg_prijs_transport", 80}});
    EXPECT_THAT(print(openList(weighingLists, 14).click("sel_facturatie_gegevens")).value(0).toStdString(),
                testing::EndsWith("2.000,00 | 65,00 | TON | 80,00 | 130.080,00"));

    // An hour of transport is billed once, as the invoice bills it, whatever the truck weighed: 10 t of concrete
    // rubble at 4.50 and 78.00 of transport.
    addWeighing("2", {{"wg_transport_eh", "UUR"}, {"wg_prijs_transport", 78}});
    const QStringList lines = print(openList(weighingLists, 14, {"wg_nr == '2'"}).click("sel_facturatie_gegevens"));
    // 10 x 4,50 + 78,00 = 123,00; with the transport taken per tonne it would be 825,00.
    EXPECT_THAT(lines.value(0).toStdString(), testing::EndsWith("10.000 | 10,00 | 4,50 | TON | 78,00 | 123,00"));
    // The same at the price stored on the weighing, 6.00 a tonne.
    saveWith(*find(Weeg::code, "2"), {{"wg_prijs", 6}});
    sysvar.weeglijst_prijzen = true;
    // List 7 takes the price from the weighing where list 14 took the present one: 10 x 6,00 +
    // 78,00 = 138,00.
    EXPECT_THAT(print(openList(weighingLists, 7, {"wg_nr == '2'"})).value(0).toStdString(),
                testing::EndsWith("6,00 | 10.000 | 78,00 | 138,00"));
}

TEST_F(ListsTest, ListsAnHourOrALoadOfGoodsOnceAsTheInvoiceBillsIt)
{
    // 10 t of concrete rubble priced at 45.00 an hour or a load, now and on the weighing: every list that prints an
    // amount for it prints 45.00, not 450.00.
    sysvar.weeglijst_prijzen = sysvar.lsttotkl = sysvar.lsttotpr = true;
    for (const QString unit : {"UUR", "VRA"}) {
        SCOPED_TRACE(unit.toStdString());
        // The price is set both on the product and on the weighing, since list 14 reads the first
        // and list 7 the second. The next round overwrites the product's row.
        saveWith(*find(Praanv::code, "BETONPUIN"), {{"av_prijs", 45}, {"av_eh", unit}});
        addWeighing(unit, {{"wg_klt", "000001"}, {"wg_eh", unit}, {"wg_prijs", 45}});
        // The unit serves as the weighing's number. In the second round the weighing of the first
        // is still stored, and without this filter the totals would hold both.
        const FormArguments only{"wg_nr == '" + unit + "'"};
        EXPECT_THAT(print(openList(weighingLists, 14, only).click("sel_facturatie_gegevens")).value(0).toStdString(),
                    testing::EndsWith(("10.000 | 1,00 | 45,00 | " + unit + " | 45,00").toStdString()));
        EXPECT_THAT(print(openList(weighingLists, 7, only)).value(0).toStdString(),
                    testing::EndsWith(("45,00 | " + unit + " | 10.000 | 0,00 | 45,00").toStdString()));
        // These two lists are judged by their totals: a weight of 10.000 beside an amount of
        // 45,00.
        for (const int totals : {11, 12}) {
            print(openList(weighingLists, totals, only));
            EXPECT_THAT(printedText(desk.last()), HasSubstr("10.000 | 45,00")) << totals;
        }
    }
}

TEST_F(ListsTest, CorrectionRefreshesWeighingsOutsideTheSelection)
{
    addWeighing("1");
    addWeighing("2", {{"wg_prod", "HOUT"}});
    // The filter selects weighing 1, yet weighing 2 gets its product name as well: Correct works
    // on the stored weighings and not on the list.
    print(openList(weighingLists, 1, {"wg_nr == '1'"}).click("Correct"));
    EXPECT_EQ(find(Weeg::code, "2")->wg_prnam, "Sloophout");

    addWeighing("3");
    // The separate form does the same with btOk and closes.
    EXPECT_FALSE(open("weegcor").click("btOk").isOpen());
    EXPECT_EQ(find(Weeg::code, "3")->wg_prnam, "Betonpuin");
}

TEST_F(ListsTest, WritesATicketPerWeighingAndStoresNothing)
{
    addWeighing("000001");
    // A number with a path in it. Its slash becomes an underscore in the file's name, so the
    // ticket stays inside the folder.
    addWeighing("../x");
    sysvar.newinstprtstd = "000001";
    const QDir folder(dossier.homePath("pdf"));
    const auto exportTickets = [&] {
        const FormDriver form = openList(weighingLists).click("chkExportPdf");
        form.control("txtExportFolder").setValue(folder.path());
        EXPECT_EQ(print(form).size(), 2);
    };
    // The folder does not exist yet. The list still prints its two lines, and the export does not
    // create the folder.
    exportTickets();
    EXPECT_FALSE(folder.exists());

    folder.mkpath(".");
    exportTickets();
    EXPECT_EQ(folder.entryList(QDir::Files), (QStringList{"weging_.._x.pdf", "weging_000001.pdf"}));
    // The layout used for the tickets comes from the setting and must not be written back to the
    // weighing.
    EXPECT_EQ(find(Weeg::code, "000001")->wg_layout, "");
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(ListsTest, RegistersAndTheSimpleListSelectOnTheFirstWeighing)
{
    saveWith(*find(Prafvoer::code, "COMPOST"), {{"av_qerna_gekeurd", true}});
    addWeighing("1", {{"wg_soort", 2}, {"wg_prod", "COMPOST"}, {"wg_klt", "000003"}, {"wg_nrplaat", "ONBEKEND"}});
    addWeighing("2", {{"wg_soort", 2}, {"wg_prod", "ONGEKEURD"}, {"wg_klt", "000003"}});
    // First weighed yesterday and again today. It is in none of the lists below, as these go by
    // the first date.
    addWeighing("3", {{"wg_soort", 2}, {"wg_prod", "COMPOST"}, {"wg_wg1adat", today() - 1}, {"wg_wg2adat", today()}});

    const auto exits = [this] { return openList("weeg_lijsten_qerna_print", 2); };
    EXPECT_EQ(printColumn(exits()), (QStringList{"1", "2"}));
    // Weighing 2 drops out because its product lacks the av_qerna_gekeurd that COMPOST was given
    // above.
    EXPECT_EQ(printColumn(exits().click("sel_enkel_qerna")), QStringList{"1"});
    EXPECT_EQ(print(exits().enter("sel_periode_van", (today() + 1).toString())), QStringList());
    EXPECT_FALSE(sysvar.setonline);

    // The short code 3 finds customer 000003, and the plate is found whatever its case.
    EXPECT_EQ(printColumn(openList("prtweeg").enter("klant", "3")), (QStringList{"1", "2"}));
    EXPECT_EQ(printColumn(openList("prtweeg").enter("nrplaat", "onbekend")), QStringList{"1"});
}

TEST_F(ListsTest, MixedLoadsAreSplitByTheirShares)
{
    addWeighing("1");
    // Weighing 1 names no shares, so there is nothing to split.
    EXPECT_EQ(print(openList("prtweeglsmzx", 2)), QStringList());
    addWeighing("2", {{"wg_netres", 9000}, {"wg_prod4", "HOUT"}, {"wg_prod4per", 100}});
    addWeighing("3", {{"wg_prod1", "MENGPUIN"}, {"wg_prod1per", 60}, {"wg_prod2", "ASFALT"}, {"wg_prod2per", 40}});
    // Weighing 2 has a wg_netres, and its 100 percent is taken from that 9.000 and not from the
    // net 10.000. Weighing 3 has none, so its 10.000 is split into 6.000 of MENGPUIN and 4.000 of
    // ASFALT. The lines follow the product codes: ASFALT, HOUT, MENGPUIN.
    EXPECT_EQ(printColumn(openList("prtweeglsmzx", 3), -1), (QStringList{"4.000,00", "9.000,00", "6.000,00"}));
    EXPECT_THAT(desk.lastLines(), Contains("HOUT - Sloophout"));
}

TEST_F(ListsTest, ContainersAndProduction)
{
    const auto general = [this](int list) { return openList("weeg_lijsten_algemeen_print", list); };
    // Removes the rows that are there from the start, so that the list holds just the four below.
    eraseTable(tableNamed("klant_containers"));
    addRow("klant_containers", {{"kc_code", "C10-01"}, {"kc_klant", "000001"}});
    addRow("klant_containers", {{"kc_code", "C20-01"}, {"kc_klant", "000001"}, {"kc_afgehaald", today()}});
    addRow("klant_containers", {{"kc_code", "C30-01"}, {"kc_klant", "000006"}});
    addRow("klant_containers", {{"kc_code", "LOS"}});
    EXPECT_EQ(printColumn(general(1)), (QStringList{"LOS", "C30-01", "C10-01", "C20-01"}));
    // Container C20-01 has the same customer but was collected today, so it no longer counts as
    // placed.
    EXPECT_EQ(printColumn(general(1).enter("sel_klant", "1").click("sel_enkel_geplaatst")), QStringList{"C10-01"});

    addRow("prafvoer", {{"av_code", "1 FOLIE"}});
    addWeighing("UIT", {{"wg_prod", "1 FOLIE"}, {"wg_info1", "20 balen"}, {"wg_status", "G"}});
    addWeighing("IN", {{"wg_prod", "0 FOLIE"}, {"wg_netto", 700}});
    addWeighing("GEEN", {{"wg_prod", "2 FOLIE"}});
    // Asking for 1 FOLIE brings in the 0 FOLIE of weighing IN as well, while GEEN with 2 FOLIE
    // stays out. The numbered lines are production that the test did not add.
    EXPECT_EQ(printColumn(general(2).enter("sel_produkt", "1 FOLIE"), 1),
              (QStringList{"00000002", "00000003", "IN", "UIT"}));
    // The 700 is the net weight of IN, the 10.000 that of UIT, and the 20 comes from the text "20
    // balen" in its wg_info1.
    EXPECT_THAT(desk.lastLines(), Contains("Totaal (4) | 3.420 | -480 | 700 | 10.000 | 6 | 20"));
    saveReportInGallery(desk.last(), "weeg_lijst_produktie");
    EXPECT_EQ(printColumn(general(2).click("sel_enkel_produktie"), 1),
              (QStringList{"00000002", "00000003", "00000004"}));
}

TEST_F(ListsTest, OrdersWithAndWithoutWeighings)
{
    // An order with nothing but a number; it gets no total in any of the lists below.
    addRow("orders", {{"od_nr", "99999999"}});
    for (const char* number : {"1", "2"})
        addWeighing(number, {{"wg_order", "00000001"}, {"wg_netres", 600'000}});
    const auto totals = [this](const FormDriver& form) {
        print(form);
        return printedLines(desk.last(), BandKind::GroupFooter);
    };
    // The two weighings of 600.000 make the 1.200.000 behind the first order. The second order has
    // no weighings, and its line ends without a weight.
    const QString first = "Besteld: 400.000   Gewogen: 0 | 1.200.000", second = "Besteld: 1.200.000   Gewogen: 0";
    EXPECT_EQ(totals(openList("orders_print")), (QStringList{first, second}));
    EXPECT_EQ(totals(openList("orders_print", 1, {"00000001"})), QStringList{first});
    // The periods part the two orders: the first is dated six days back or more, the second within
    // the last two days.
    EXPECT_EQ(totals(openList("orders_print").enter("sel_periode_van", (today() - 2).toString())), QStringList{second});
    EXPECT_EQ(totals(openList("orders_print").enter("sel_periode_tot", (today() - 6).toString())), QStringList{first});
}

TEST_F(ListsTest, SpecialPricesComeFromThreePlaces)
{
    // One customer gets prices by three routes: through a grond that is his, through the
    // klant_prijzen tables for either direction, and through klprz. The row of type D, with
    // product 150, is in none of the results.
    addRow("klpx", {{"kl_cod", "000099"}});
    addRow("grond", {{"gr_code", "99"}, {"gr_klt", "000099"}});
    addRow("grond_produkt", {{"gp_grond", "99"}, {"gp_produkt", "100"}});
    addRow("klant_prijzen_aanvoer", {{"kpa_klant", "000099"}, {"kpa_produkt", "0099"}});
    addRow("klant_prijzen_afvoer", {{"kpa_klant", "000099"}, {"kpa_produkt", "200"}});
    addRow("klprz", {{"kp_type", "F"}, {"kp_klt", "000099"}, {"kp_prod", "ZAND"}});
    addRow("klprz", {{"kp_type", "D"}, {"kp_klt", "000099"}, {"kp_prod", "150"}});
    const auto prices = [this] { return openList("prijslijsten").enter("sel_klant", "99"); };

    // An end without a start is ignored, and a start without an end asks for that one product.
    // With both, codes compare as numbers: 0099 is 99 and ZAND counts as 0, so 0 to 99 selects
    // these two and leaves out 100, which as text would lie between them.
    const std::tuple<QString, QString, QStringList> ranges[]{
        {"", "5", {"0099", "100", "200", "ZAND"}}, {"100", "", {"100"}},
        {"!100", "", {"0099", "200", "ZAND"}},     {"100", "200", {"100", "200"}},
        {"!100", "200", {"0099", "ZAND"}},         {"0", "99", {"0099", "ZAND"}}};
    for (const auto& [from, to, products] : ranges)
        EXPECT_EQ(printColumn(prices().enter("sel_produkt1", from).enter("sel_produkt2", to), 1), products);
    // The product of the grond and the one of klant_prijzen_aanvoer drop out; the klprz row stays.
    EXPECT_EQ(printColumn(prices().choose("selectie_soort", "Afvoer"), 1), (QStringList{"200", "ZAND"}));
}

TEST_F(ListsTest, StockIsListedPerProductAndPerMovement)
{
    // The stock of 500 was counted yesterday. Weighing 1 of today comes on top of it, which makes
    // 10.500, while weighing 2 of the day before the count is already in it.
    addRow("praanv", {{"av_code", "A"}, {"av_voorraad", 500}, {"av_voorraad_datum", today() - 1}});
    addWeighing("1", {{"wg_prod", "A"}});
    addWeighing("2", {{"wg_prod", "A"}, {"wg_datum", today() - 2}});
    EXPECT_THAT(print(openList("prtaanvoer").click("sel_voorraad")), Contains("A | 0,00 | 10.500"));

    const auto movements = [this] {
        // Passes the product, the date of its count, the stock then and the stock now, with the
        // same figures as above.
        return openList("voorraadbewegingen_print", 1, {1, "A", today() - 1, 500, 10'500, "TON"});
    };
    EXPECT_EQ(printColumn(movements(), 2), QStringList{"1"});
    EXPECT_THAT(desk.lastLines(), Contains("Huidige voorraad | 10.500,00"));
    EXPECT_EQ(print(movements().enter("sel_datum", (today() + 1).toString())), QStringList());
}

TEST_F(ListsTest, CustomersByStatusAndBadgesByPlaceOrPapers)
{
    // A customer without a status is listed among the ordinary ones, and P makes a prospect.
    addRow("klpx", {{"kl_cod", "000098"}, {"kl_klstatus", ""}});
    addRow("klpx", {{"kl_cod", "000099"}, {"kl_klstatus", "P"}});
    const QStringList ordinary = printColumn(openList("prtkltwg"));
    EXPECT_TRUE(ordinary.contains("000098") && !ordinary.contains("000099"));
    const QStringList prospects = printColumn(openList("prtkltwg").choose("soortklant", "Prospect klant"));
    EXPECT_TRUE(prospects.contains("000099") && !prospects.contains("000098"));

    eraseTable(tableNamed("badges"));
    // The trailer's papers are due in five days, and badge 1 is tied to it by its plate. The list
    // of papers is empty at its own date and shows the badge once the date asked is six days
    // ahead.
    addRow("tarra_oplegger", {{"to_code", "Q-ADR-1"}, {"to_controle_datum1", today() + 5}});
    addRow("badges", {{"bd_code", "1"}, {"bd_badgenr", "1"}, {"bd_nrplaat_oplegger", "Q-ADR-1"}});
    addRow("badges", {{"bd_code", "2"}, {"bd_badgenr", "2"}, {"bd_tcopterrein", true}});
    EXPECT_EQ(printColumn(openList("prtbadges").click("sel_op_terrein")), QStringList{"2"});
    EXPECT_EQ(print(openList("prtbadges", 2)), QStringList());
    EXPECT_EQ(printColumn(openList("prtbadges", 2).enter("sel_controledatum", (today() + 6).toString())),
              QStringList{"1"});
}

} // namespace
} // namespace quendral
