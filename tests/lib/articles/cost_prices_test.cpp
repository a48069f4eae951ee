/*
 * Checks how cost prices are built up from supplier prices and from compositions, which are sets
 * of lines under one link code. A line names an article or, through its nested link, another
 * composition, so the calculation, copying and deletion all walk down the same tree. Price,
 * accessories and labour minutes are added up separately and come together in the article's price.
 * Recalculating also writes to the lines, so the order of the calls in a test matters.
 */
#include "lib/articles/cost_prices.h"
#include "lib/settings/ms_sys.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"
#include "schema/f_lnpx.h"
#include "schema/f_sarpx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct CostPriceTest : DossierTest {
    static void article(const QString& code, Decimal accessories = {}, Decimal labour = {}, const QString& link = {})
    {
        F_arpx row;
        row.ar_grc = "GRP";
        row.ar_cod = code;
        row.ar_prtoe = accessories;
        row.ar_mont = labour;
        row.ar_link = link;
        // An article with a link is flagged as a composition as well.
        row.ar_bvkp = !link.isEmpty();
        insert(row);
    }
    static void supplierPrice(const QString& code, const QString& det, Decimal gross, Decimal discount,
                              bool counts = true)
    {
        F_larpx row;
        row.lar_grc = "GRP";
        row.lar_cod = code;
        row.lar_det = det;
        row.lar_btp = gross;
        row.lar_kor = discount;
        row.lar_gem = counts;
        insert(row);
    }
    static void line(const QString& link, const QString& lnr, const QString& code, Decimal quantity, Decimal price,
                     Decimal accessories = {}, Decimal minutes = {}, bool asAccessories = false,
                     const QString& nested = {})
    {
        F_sarpx row;
        row.sar_cod = link;
        row.sar_lnr = lnr;
        row.sar_grc = "GRP";
        row.sar_art = code;
        row.sar_aant = quantity;
        row.sar_akp = price;
        row.sar_toeb = accessories;
        row.sar_mon = minutes;
        row.sar_prtoeb = asAccessories;
        row.sar_link = nested;
        insert(row);
    }
    static std::vector<F_sarpx> lines(const QString& link) { return Cursor(F_sarpx::code).prefix({link}).all(); }
};

TEST_F(CostPriceTest, SupplierPricesAveragedOrTheLowestThatIsFilledIn)
{
    // The third supplier price does not count. The others give 10 and 20 less 30 %, which is 14:
    // on average (10 + 14) / 2 = 12, and without discounts (10 + 20) / 2 = 15.
    article("A");
    supplierPrice("A", "000020", 10, 0);
    supplierPrice("A", "000040", 20, 30);
    supplierPrice("A", "000060", 99, 0, false);
    EXPECT_EQ(LinkPrijs("GRPA", {}).price, 12);
    EXPECT_EQ(LinkPrijs("GRPA", {}, {.lowest = true}).price, 10);
    EXPECT_EQ(LinkPrijs("GRPA", {}, {.gross = true}).price, 15) << "discounts left out";
    EXPECT_EQ(LinkPrijs("GRPX", {}).price, -1) << "no such article";

    // A supplier price of 0 is no price, wherever it stands.
    const struct {
        // The 0 stands in the middle, at the end and everywhere, because a search for the lowest
        // could take it as the minimum or start from it. With nothing but zeros the answer is 0,
        // not the -1 of an unknown article.
        std::vector<int> prices;
        int lowest;
    } cases[] = {{{5, 0, 3}, 3}, {{5, 3, 0}, 3}, {{0, 0}, 0}};
    for (const auto& c : cases) {
        for (F_larpx& row : Cursor<F_larpx>().all())
            remove(row);
        int det = 0;
        for (int price : c.prices)
            supplierPrice("A", QString::number(det += 20).rightJustified(6, u'0'), price, 0);
        EXPECT_EQ(LinkPrijs("GRPA", {}, {.lowest = true}).price, c.lowest) << c.prices.size();
    }
}

TEST_F(CostPriceTest, ACompositionCostsItsComponentsWithTheirAccessoriesAndLabour)
{
    ms_uurkost = 60;
    ms_prtdec = 2;
    article("A");
    article("B");
    article("KAST", 0, 0, "L1");
    line("L1", "000020", "A", 2, 5, 1, 0);
    line("L1", "000040", "B", 1, 3, 0, 30, true);
    // Line A gives 2 * 5 = 10 as price and 2 * 1 = 2 as accessories. Line B is marked as
    // accessories, so its 3 goes there, making 5, and it adds 30 minutes.
    const LinkCost cost = LinkPrijs("GRPKAST", "L1");
    EXPECT_EQ(std::tie(cost.price, cost.accessories, cost.labour), std::tuple(10, 5, 30));
    // (10 + 5 + 30 minutes at 60 an hour) and 10 % margin.
    EXPECT_EQ(ArtPrijs({}, "GRPKAST", Decimal(10)), 49.5_d);

    // Nested: the outer line stands for the inner composition and takes its figures.
    article("KASTEN", 0, 0, "L2");
    // The line has no price of its own, so the three figures must come from L1, times 3.
    line("L2", "000020", "", 3, 0, 0, 0, false, "L1");
    const LinkCost outer = LinkPrijs("GRPKASTEN", "L2");
    EXPECT_EQ(std::tie(outer.price, outer.accessories, outer.labour), std::tuple(30, 15, 90));
    // What is stored is the cost of one inner composition, not that of the three.
    EXPECT_EQ(lines("L2")[0].sar_akp, 10) << "stored on the nested line";
    EXPECT_EQ(lines("L2")[0].sar_mon, 30);

    // Recalculating takes the components' supplier prices and stores them.
    supplierPrice("A", "000020", 8, 0);
    // A now costs 8 instead of the stored 5, so the price is 2 * 8 = 16.
    EXPECT_EQ(LinkPrijs("GRPKAST", "L1", {.recalculate = true}).price, 16);
    EXPECT_EQ(lines("L1")[0].sar_akp, 8);
    EXPECT_EQ(lines("L1")[1].sar_akp, 3) << "B has no supplier price: its own stays";

    EXPECT_EQ(StLinkPrijs("GRPKAST", "L1").price, 16);
    EXPECT_EQ(ArtikelPrijs("GRPKAST"), 16) << "twice A's supplier price; B has none";
}

TEST_F(CostPriceTest, SalesLinesCopiesAndDeletionFollowNestedCompositions)
{
    F_lnpx sale;
    sale.ln_cod = "S1";
    sale.ln_lnr = "000020";
    sale.ln_evv = 10;
    sale.ln_kort = 10;
    insert(sale);
    // 1 * 10 less 10 % is 9.
    EXPECT_EQ(LinkVkp("S1"), 9) << "a quantity of 0 counts as 1";

    article("A");
    line("IN", "000020", "A", 1, 4);
    line("OUT", "000020", "", 2, 0, 0, 0, false, "IN");
    // The copy goes all the way down. If it shared IN with the original, deleting the copy would
    // take the lines of OUT's nested composition along.
    const QString copy = LinkCopy("OUT");
    ASSERT_NE(copy, "OUT");
    const auto copied = lines(copy);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_NE(copied[0].sar_link, "IN") << "a nested composition of its own";
    EXPECT_EQ(lines(copied[0].sar_link).size(), 1u);
    EXPECT_EQ(lines("OUT")[0].sar_link, "IN");

    LinkDel(copy);
    EXPECT_TRUE(lines(copy).empty());
    // Uses the link remembered in copied, because the row that held it is gone by now.
    EXPECT_TRUE(lines(copied[0].sar_link).empty());
    EXPECT_EQ(lines("IN").size(), 1u);
}

TEST_F(CostPriceTest, ACompositionThatHoldsItselfIsRefused)
{
    // The line's nested link is its own composition, the shortest possible circle. Without a check
    // the walk would never end.
    line("LOOP", "000020", "", 1, 0, 0, 0, false, "LOOP");
    EXPECT_THROW(LinkPrijs("GRPX", "LOOP"), Error);
    EXPECT_THROW(LinkDel("LOOP"), Error);
    // The refusal has to come before the first removal, or half a composition would be left.
    EXPECT_EQ(lines("LOOP").size(), 1u) << "nothing deleted";
}

} // namespace
} // namespace quendral
