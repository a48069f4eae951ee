/*
 * Checks the product side of weighing: which table describes a product, which price applies, how
 * quantities and surcharges are calculated and how stored weighings are refreshed. The fixture
 * stores product X in three tables with different data, so a result reveals which table was read.
 * Many rules are reached through expression texts, which valueOf evaluates against a weighing or
 * an empty scope; others are called directly. Within a test, rows are often added between calls,
 * and each new row is meant to override the previous result.
 */
#include "lib/register_lib.h"
#include "platform/db/lock.h"
#include "platform/db/memory_table.h"
#include "platform/expr/expression.h"
#include "platform/expr/filter.h"
#include "platform/expr/script.h"
#include "schema/bestem.h"
#include "schema/factuur_toeslagen.h"
#include "schema/grond.h"
#include "schema/grond_produkt.h"
#include "schema/herkomst.h"
#include "schema/klant_prijzen_afvoer.h"
#include "schema/klkort.h"
#include "schema/klprz.h"
#include "schema/klpx.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/produkt_categorie.h"
#include "schema/produkt_selecties.h"
#include "schema/silo.h"
#include "schema/weeg.h"
#include "schema/weeg_produkten.h"
#include "schema/weeg_toeslag.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/expressions/functions.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/products/surcharges.h"
#include "weighing/rules/records/parties.h"
#include "weighing/rules/records/refresh.h"

namespace quendral {
namespace {

// Incoming products are in Praanv, outgoing ones in Prafvoer and the others in Produkt. Their
// descriptions Puin, Zand and Pallet tell them apart.
struct ProductsTest : DossierTest {
    ProductsTest()
    {
        registerLib();
        registerWeighingFunctions();
        addRow<Praanv>({{"av_code", "X"},
                        {"av_oms", "Puin"},
                        {"av_categorie", "C"},
                        {"av_beton", true},
                        {"av_qerna_gekeurd", true},
                        {"av_selectie", "S"}});
        addRow<Prafvoer>({{"av_code", "X"},
                          {"av_oms", "Zand"},
                          {"av_prijs", 10},
                          {"av_eh", "TON"},
                          {"av_beton", true},
                          {"av_silo", "000001"},
                          {"av_toeslag", "T"}});
        addRow<Produkt>(
            {{"pro_cod", "X"}, {"pro_naam", "Pallet"}, {"pro_logo", true}, {"pro_geenfact", true}, {"pro_prijs", 3}});
    }

    static Value valueOf(const QString& text, const Scope& scope = {})
    {
        return Expression::parse(text).evaluate(scope);
    }
};

TEST_F(ProductsTest, TheKindChoosesTheTable)
{
    addRow<Produkt_categorie>({{"pc_code", "C"}, {"pc_omschrijving", "Inert"}});
    addRow<Silo>({{"sl_nr", "000001"}, {"sl_silonr", 7}});
    // Descriptions come back padded to their field width, 50 here, which is why most cases trim
    // them. Kinds 3 and 4 both read Produkt. Question 9 is the opposite of pro_geenfact, so an
    // unknown product answers true. An unknown question gives an empty text.
    const std::pair<const char*, Value> cases[] = {
        {"TRIM(prodInfo(2, 1, 'X'))", "Puin"},
        {"TRIM(prodInfo(2, 2, 'X  '))", "Zand"},
        {"TRIM(prodInfo(2, 4, 'X'))", "Pallet"},
        {"LEN(prodInfo(2, 3, 'X'))", 50},
        {"prodInfo(4, 3, 'X')", true},
        {"prodInfo(6, 1, 'X')", false},
        {"prodInfo(6, 2, 'X')", true},
        {"prodInfo(9, 3, 'X')", false},
        {"prodInfo(9, 1, 'NONE')", true},
        {"TRIM(prodInfo(12, 1, 'X'))", "Inert"},
        {"prodInfo(28, 2, 'X')", 7},
        {"prodInfo(28, 3, 'X')", 0},
        {"prodInfo(31, 1, 'X')", ""},
        {"QernaGekeurd(3, 'X')", false},
        {"prodPrijs(1, 3, 'X')", 3},
        {"prodPrijs(2, 2, 'X')", "TON"},
        {"prodPrijs(5, 2, 'X')", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(valueOf(text), expected) << text;
}

TEST_F(ProductsTest, WithoutAProductFunctionsReadTheRowInFiltersAndScriptsToo)
{
    // The three rows share code X and differ in kind, so a filter that ignored the kind would keep
    // more than the incoming one.
    addRow<Weeg>({{"wg_code", "1"}, {"wg_soort", 2}, {"wg_prod", "X"}});
    const Weeg incoming = addRow<Weeg>({{"wg_code", "2"}, {"wg_soort", 1}, {"wg_prod", "X"}, {"wg_selectie3", true}});
    addRow<Weeg>({{"wg_code", "3"}, {"wg_soort", 3}, {"wg_prod", "X"}});
    for (const char* filter : {"prodInfo(10)", "prodInfo(2) = 'Puin'", "QernaGekeurd(wg_soort, wg_prod)"}) {
        // Without kind and product arguments the function takes both from the row being tested, so
        // the answer has to be worked out again for each row.
        Cursor<Weeg> rows;
        applyFilter(rows, filter);
        ASSERT_EQ(rows.all().size(), 1u) << filter;
        EXPECT_EQ(rows.firstRecord()->wg_code, "2");
    }

    addRow<Produkt_selecties>({{"ps_code", "S"}, {"ps_selectie1_oms", "Droog"}, {"ps_selectie3_oms", "Zuiver"}});
    Script script;
    script.bindRecord("weeg", incoming);
    // The choice list is found through the incoming product's av_selectie. Choice 2 has no
    // description and gives no line; choice 3 is the one ticked on the weighing.
    EXPECT_EQ(script.run("return ProduktSelecties()", "test"), "Droog : NOK\r\nZuiver : OK\r\n");
}

TEST_F(ProductsTest, TheMostSpecificPriceWins)
{
    PriceQuery query{2, "X", "000001", "000005"};
    // An empty site makes the line apply to all sites. The two amounts are for goods collected by
    // the customer and goods delivered.
    const auto special = [](const char* line, const char* site, int collected, int delivered) {
        addRow<Klant_prijzen_afvoer>({{"kpa_klant", "000001"},
                                      {"kpa_det", line},
                                      {"kpa_produkt", "X"},
                                      {"kpa_werf", site},
                                      {"kpa_prijs1", collected},
                                      {"kpa_prijs2", delivered}});
    };
    // With no agreement stored the price is the 10 of the product itself.
    EXPECT_EQ(prodPrijs(query).goods.amount, 10);
    addRow<Klprz>({{"kp_type", "F"},
                   {"kp_prod", "X"},
                   {"kp_klt", "000001"},
                   {"kp_prijs", 100},
                   {"kp_eh", "VRA"},
                   {"kp_kort", 2}});
    addRow<Klkort>({{"kk_type", "F"}, {"kk_prod", "X"}, {"kk_werf", "000005"}, {"kk_kort", 4}});
    // The customer's 100 replaces the 10, and the site's discount of 4 brings it to 96. The
    // customer's own discount of 2 is returned separately and not taken off here.
    EXPECT_EQ(prodPrijs(query).goods.amount, 96);
    EXPECT_EQ(prodPrijs(query).customerDiscount, 2);
    EXPECT_FALSE(KlantSpecialePrijs(query));

    special("000090", "", 90, 95);
    EXPECT_EQ(prodPrijs(query).goods.amount, 90) << "no site discount on a special price";
    // The special price has no unit of its own, so the one of the customer's ordinary price still
    // applies.
    EXPECT_EQ(prodPrijs(query).goods.unit, "VRA");
    EXPECT_TRUE(KlantSpecialePrijs(query));
    special("000040", "000005", 0, 85);
    special("000020", "000005", 70, 75);
    // Lines for the site go before the general 90. Of those two, 000040 beats 000020, and its
    // collected price of 0 is a real price, not a missing one.
    EXPECT_EQ(prodPrijs(query).goods.amount, 0) << "the highest line at the site, also when it is 0";

    addRow<Grond>({{"gr_code", "G"}, {"gr_transport_prijs", 5}});
    query.delivered = true;
    query.soilProject = "G";
    // Delivery switches to the second amount of the same line, 85. The soil project adds only a
    // transport price until it has a row for the product, which then replaces both amounts.
    EXPECT_EQ(prodPrijs(query).goods.amount, 85);
    EXPECT_EQ(prodPrijs(query).transport.amount, 5);
    addRow<Grond_produkt>({{"gp_grond", "G"}, {"gp_produkt", "X"}, {"gp_prijs", 60}, {"gp_transport_prijs", 8}});
    EXPECT_EQ(prodPrijs(query).goods.amount, 60);
    EXPECT_EQ(prodPrijs(query).transport.amount, 8);
    // For incoming goods the project's product row does not count, so the transport falls back
    // from 8 to the project's general 5.
    query.soort = 1;
    EXPECT_EQ(prodPrijs(query).transport.amount, 5);
    query.soort = 3;
    EXPECT_EQ(prodPrijsKlant(query).amount, std::nullopt);
    EXPECT_TRUE(KlantSpecialePrijs(query));
}

TEST_F(ProductsTest, AWeighingIsCountedInItsUnitAndItsTransportOncePerHourOrLoad)
{
    // Net 17,965 kg and 12.5 m³; the units as a weighing stores them, cubic metres with their blank.
    const struct {
        const char* unit;
        Decimal quantity, transport;
    } cases[] = {{"TON", 17.97_d, 1401.27_d}, {"", 17.97_d, 1401.27_d},   {"UUR", 1, 78}, {"VRA", 1, 78},
                 {"M3 ", 12.5_d, 975},        {"ST ", 17.97_d, 1401.27_d}};
    // An empty unit and ST are counted in tonnes. Transport uses the unrounded weight: 17.965 * 78
    // = 1401.27, where the rounded 17.97 would give 1401.66. Cubic metres give 12.5 * 78 = 975,
    // and an hour or a load counts once.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.unit);
        EXPECT_EQ(billedQuantity(each.unit, 17'965, 12.5_d), each.quantity);
        EXPECT_EQ(billedTransport(each.unit, 17'965, 12.5_d, 78), each.transport);
    }
}

TEST_F(ProductsTest, AmountsAndFormats)
{
    addRow<Weeg_produkten>({{"wp_id", "A"}, {"wp_produkt", "X"}, {"wp_aantal", 2.5_d}});
    addRow<Weeg_produkten>({{"wp_id", "A"}, {"wp_produkt", "Y"}, {"wp_aantal", 1}});
    // An hour counts as quantity 1, yet its price follows the weight: 12.5 tonnes at 10 is 125.
    // The load price adds 15 once to 80. Tonnes are priced before rounding, so 12.345 * 10 is
    // 123.45 although the quantity shows 12.35. The unknown product Y keeps its empty line, so
    // descriptions and quantities stay next to each other. UniNum drops the decimal point, so 12.5
    // with two decimals becomes 1250 before it is filled with zeros.
    const std::pair<const char*, Value> cases[] = {
        {"WegingAantal('UUR', 12500, 0)", 1},
        {"WegingPrijs('UUR', 12500, 0, 10)", 125},
        {"WegingPrijs('VRA', 12500, 0, 80, 15)", 95},
        {"WegingAantal('TON', 12345, 0)", 12.35_d},
        {"WegingPrijs('TON', 12345, 0, 10)", 123.45_d},
        {"TransportPrijs('M3 ', 1, 2.5, 3)", 7.5_d},
        {"WeegProdukten('A', 3)", "2.5\r\n1"},
        {"WeegProdukten('A', 2)", "Pallet\r\n"},
        {"WeegProdukten('A', 5)", ""},
        {"prodSort('123  ')", "00000000000000000123"},
        {"prodSort('12A')", "12A"},
        {"WeegSoort(2, 'F')", "Sortie"},
        {"WeegSoort(2, 2)", "-"},
        {"WeegSoort(3, 'N', 2)", "I"},
        {"WeegSoort(9, 2)", ""},
        {"UniNum(12.5, 8)", "00001250"},
        {"UniNum(12.5, 8, 0)", "00000013"},
        {"UniNum(-12.5, 8)", "000-1250"},
        {"UniDat({^2024-03-05}) + UniTime('07:45:30')", "2403050745"},
        {"RemoveLeadingZeros('000120') + RemoveLeadingZeros('000')", "120"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(valueOf(text), expected) << text;
}

TEST_F(ProductsTest, SiteTexts)
{
    addRow<Herkomst>({{"hk_code", "1"}, {"hk_werf", "OUDE KAAI"}, {"hk_pnr", "9000"}, {"hk_wpl", "GENT"}});
    addRow<Bestem>({{"bs_code", "2"}, {"bs_werf", "DOK"}, {"bs_straat", "LANGE STRAAT"}});
    Weeg wg = recordOf<Weeg>({{"wg_soort", 3}, {"wg_herkomst", "1"}, {"wg_bestem", "2"}});
    // Kind 3 takes its site from the origin, although a destination is filled in too. The missing
    // street keeps its comma here, whereas WerfAdres leaves it out. The postcode is padded to ten
    // characters in both.
    EXPECT_EQ(valueOf("Werf(4)", wg), "Oude Kaai, , 9000      GENT");
    EXPECT_EQ(valueOf("WerfAdres(1, 'Weeg')", wg), "Oude Kaai, 9000      Gent");
    wg.wg_soort = 2;
    EXPECT_EQ(Werf(wg, SiteInfo::Address), "Dok,Lange Straat");
}

TEST_F(ProductsTest, SurchargeLinesFollowTheWeighingsLine)
{
    // Keeps the lines in memory. The reference from last() is valid only until the next write,
    // because the vector may then move its lines.
    struct Lines final : LineWriter {
        std::vector<DocumentLine> written;
        const DocumentLine& last() const override { return written.back(); }
        void write(const DocumentLine& line) override { written.push_back(line); }
    } lines;
    const DocumentLine weighingLine{.art = "X",
                                    .oms = "Zand",
                                    .aant = 3,
                                    .vke = "TON",
                                    .vkp = 10,
                                    .kort = 5,
                                    .transport = 25,
                                    .btw = "3",
                                    .imp = "700000"};
    lines.write(weighingLine);
    addRow<Weeg>({{"wg_code", "1"}, {"wg_netres", 12'340}});
    addRow<Weeg_toeslag>({{"wt_code", "NAT"}, {"wt_startkost", 10}, {"wt_bedrag", 2.5_d}, {"wt_eenheid", "TON"}});
    addRow<Weeg_toeslag>({{"wt_code", "BONUS"}, {"wt_bedrag", -5}, {"wt_eenheid", "VRA"}});
    addRow<Factuur_toeslagen>({{"ft_code", "T"}, {"ft_type", 2}, {"ft_bedrag", 50}});

    // NAT costs 10 + 12.34 * 2.5 = 40.85 and BONUS takes off 5, which makes 35.85. The empty and
    // unknown codes add nothing.
    EXPECT_EQ(facturatie_toeslag_detail("1", {"NAT", "", "BONUS", "NONE"}, &lines), 35.85_d);
    // The product's surcharge T sets a minimum of 50. The weighing's line comes to 3 * 10 = 30,
    // without its discount or transport, so 20 is added.
    EXPECT_EQ(facturatie_toeslag(2, "X", weighingLine, lines), 20)
        << "tops up the weighing's line, not the surcharge's";
    EXPECT_EQ(facturatie_toeslag_detail("1", {"NAT"}), 40.85_d) << "without a writer it only computes";
    ASSERT_EQ(lines.written.size(), 3u);
    // A surcharge line takes only the VAT code and ledger account from the weighing's line.
    // Article, unit, discount and transport are cleared so that they are not charged twice.
    for (const DocumentLine& line : std::span(lines.written).subspan(1)) {
        EXPECT_EQ(std::tie(line.art, line.aant, line.vke, line.kort, line.transport, line.btw, line.imp),
                  std::tuple("", 1, "", 0, 0, "3", "700000"));
    }
    // The bonus counts in the returned total but has no line of its own, so this line shows the
    // full 40.85.
    EXPECT_EQ(lines.written[1].vkp, 40.85_d);
    EXPECT_EQ(lines.written[2].vkp, 20);
}

TEST_F(ProductsTest, RefreshingKeepsAPriceUnlessToldAndSkipsWhatIsInUse)
{
    addRow<Klpx>({{"kl_cod", "000001"}, {"kl_nam", "Peeters"}, {"kl_extnr", "E1"}});
    Weeg wg = addRow<Weeg>({{"wg_code", "1"},
                            {"wg_soort", 2},
                            {"wg_prod", "X"},
                            {"wg_klt", "000001"},
                            {"wg_prijs", 12},
                            {"wg_m3", 800},
                            {"wg_netres", 600}});
    Weeg busy = addRow<Weeg>({{"wg_code", "2"}, {"wg_soort", 2}, {"wg_prod", "X"}});
    // The lock needs a name to last until the end of the test; a temporary would be released
    // before weegCorrect runs.
    const Lock lock(busy);
    weegCorrect();
    // weegCorrect works on the stored rows, so both copies in memory are stale until they are read
    // again.
    reread(wg);
    reread(busy);
    // The names and external number are filled in from their tables, and 600 / 800 gives the 0.75.
    // The price stays 12 although the product's own is 10.
    EXPECT_EQ(std::tie(wg.wg_prnam, wg.wg_klnam, wg.wg_extklnr, wg.wg_gwm3, wg.wg_prijs),
              std::tuple("Zand", "Peeters", "E1", 0.75_d, 12));
    EXPECT_EQ(busy.wg_prnam, "");
    EXPECT_THAT(user.messages, testing::ElementsAre("Voltooid, 1 record werd overgeslagen omdat het in gebruik is"));

    sysvar.qernaalwuppr = sysvar.wgprijsnupd = true;
    // Even with both settings on, this call keeps the price; only WeegProdRepl below replaces it
    // with the product's 10.
    WeegProdReplRec(wg);
    EXPECT_EQ(wg.wg_prijs, 12);
    WeegProdRepl(wg);
    EXPECT_EQ(wg.wg_prijs, 10);
}

} // namespace

} // namespace quendral
