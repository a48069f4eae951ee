/*
 * Books stock movements through UpdVrr and packaging through UpdLG, then reads back the article's
 * counters and the rows of the movement journal. The fixture inserts one article before each test,
 * and its starting figures are the base of the expected sums. Tests add what they need, such as
 * components, a customer or a crate, before they book. The counters and the journal are two
 * separate results of one booking, and a movement may change one and leave the other as it was.
 */
#include "lib/settings/sysvar.h"
#include "lib/stock/stock_movements.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_lgklpx.h"
#include "schema/f_lgpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct StockMovementTest : DossierTest {
    StockMovementTest()
    {
        // ar_vor, ar_ilb and ar_ibo start at 100, 20 and 30. Changing one of them shifts the
        // expected values of nearly every test below.
        F_arpx article;
        article.ar_grc = "GRP";
        article.ar_cod = "BOLT";
        article.ar_omn = "Bolt M8";
        article.ar_nve = "ST";
        article.ar_vor = 100;
        article.ar_ilb = 20;
        article.ar_ibo = 30;
        insert(article);
    }

    // Returns a copy as the row stands at this moment, so it must be called again after each
    // booking. The result of find is dereferenced unchecked, hence the article has to exist.
    static F_arpx article(const QString& code = "BOLT") { return *find(F_arpx::code, "GRP", code); }
    // Tests with several rows index into this result, so they depend on the order in which this
    // cursor gives them.
    static std::vector<F_bvpx> journal() { return Cursor(F_bvpx::artikel).all(); }
    static StockMove move(const QString& type, Decimal quantity)
    {
        // The article is named by its group and its code written together: GRP and BOLT make
        // GRPBOLT.
        return {.article = "GRPBOLT", .quantity = quantity, .type = type, .document = "00000007"};
    }
};

// Holds the three counters after the booking and the one journal row expected. A journalled of 0
// means that no row may appear, and direction is then not looked at.
struct Expected {
    const char* type;
    int onHand, fromSuppliers, byCustomers;
    const char* direction;
    int journalled;
};

// The journal's sign does not follow from the change in stock: G and KA both bring 100 down to 96,
// yet journal plus 4. A lowers the supplier orders by ordered and cancelled together, 20 - 6 - 4 =
// 10. ZZ stands for a type that is not known and changes nothing.
TEST_F(StockMovementTest, EachTypeChangesItsCountersAndJournal)
{
    // From 100 on hand, 20 from suppliers and 30 by customers, a movement of 4 with 4 settled and 6 ordered.
    const Expected cases[] = {
        {"L", 96, 20, 26, "O", -4},  {"F", 96, 20, 26, "O", -4}, {"FL", 96, 20, 26, "K", -4},
        {"G", 96, 20, 26, "O", 4},   {"K", 104, 20, 30, "O", 4}, {"R", 104, 20, 30, "I", 4},
        {"KK", 96, 20, 30, "O", -4}, {"A", 104, 10, 30, "I", 4}, {"HA", 104, 20, 30, "I", 4},
        {"KA", 96, 28, 30, "O", 4},  {"B", 100, 24, 30, "", 0},  {"KB", 100, 16, 30, "", 0},
        {"O", 100, 20, 34, "", 0},   {"KO", 100, 20, 26, "", 0}, {"ZZ", 100, 20, 30, "", 0},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.type);
        // A type local to the loop, so that EXPECT_THROW cannot mistake an Error from the booking
        // for the intended end of the transaction.
        struct Undo {};
        // Each case runs in a transaction that is abandoned, which puts the counters back to 100,
        // 20 and 30 and empties the journal for the next type.
        EXPECT_THROW(transaction([&] {
                         StockMove one = move(expected.type, 4);
                         one.cancelled = 4;
                         one.ordered = 6;
                         UpdVrr(one);
                         const F_arpx booked = article();
                         EXPECT_EQ(booked.ar_vor, Decimal(expected.onHand));
                         EXPECT_EQ(booked.ar_ilb, Decimal(expected.fromSuppliers));
                         EXPECT_EQ(booked.ar_ibo, Decimal(expected.byCustomers));
                         const auto rows = journal();
                         // Stops before rows[0] is read from an empty list. A failure here leaves
                         // the lambda without throwing Undo, so EXPECT_THROW reports the same case
                         // as well.
                         ASSERT_EQ(rows.size(), expected.journalled ? 1u : 0u);
                         if (expected.journalled) {
                             EXPECT_EQ(rows[0].bv_bew, expected.direction);
                             EXPECT_EQ(rows[0].bv_aant, Decimal(expected.journalled));
                             EXPECT_EQ(rows[0].bv_ehc, "ST");
                             EXPECT_EQ(rows[0].bv_oms, "Bolt M8");
                             EXPECT_EQ(rows[0].bv_inf, "TST");
                             EXPECT_EQ(rows[0].bv_dat, clock.today());
                         }
                         throw Undo();
                     }),
                     Undo);
    }
}

TEST_F(StockMovementTest, AReceiptForTheManualCustomerLeavesSupplierOrders)
{
    // A receipt lowers the supplier orders by what was ordered, not by what came in: 20 - 12 = 8,
    // while the stock grows by 10.
    StockMove receipt = move("A", 10);
    receipt.ordered = 12;
    UpdVrr(receipt);
    EXPECT_EQ(article().ar_ilb, Decimal(8));
    // The same receipt for MAN still adds 10 to the stock, 110 + 10 = 120, but leaves the supplier
    // orders at 8. The journal row keeps its customer empty.
    receipt.customer = "MAN";
    UpdVrr(receipt);
    EXPECT_EQ(article().ar_ilb, Decimal(8));
    EXPECT_EQ(article().ar_vor, Decimal(120));
    EXPECT_EQ(journal().back().bv_klt, "");
}

TEST_F(StockMovementTest, CustomerCrewPricesAndCurrencyInTheJournal)
{
    Klpx customer;
    customer.kl_cod = "000012";
    customer.kl_mnt = "EUR";
    insert(customer);

    StockMove sale = move("L", 2);
    sale.customer = "000012";
    // The scaled value 1250 with two decimals is 12.50.
    sale.salesPrice = Decimal::fromScaled(1250, 2);
    UpdVrr(sale);
    // A customer of the form PL07 is journalled as crew 07 in bv_ploeg, with bv_klt left empty.
    sale.customer = "PL07";
    sale.salesPrice = {};
    UpdVrr(sale);

    const auto rows = journal();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bv_klt, "000012");
    EXPECT_EQ(rows[0].bv_munt, "EUR");
    EXPECT_EQ(rows[0].bv_vkp, Decimal::fromScaled(1250, 2));
    EXPECT_TRUE(rows[0].bv_akp.isZero());
    EXPECT_EQ(rows[1].bv_klt, "");
    EXPECT_EQ(rows[1].bv_ploeg, "07");
}

TEST_F(StockMovementTest, ArticlesThatKeepNoStockAndMovementsWithoutCounters)
{
    F_arpx bolt = article();
    // With ar_updstock off, a sale of 5 leaves the stock at 100, but the customer orders still
    // drop to 30 - 5 = 25 and the journal still gets its row.
    bolt.ar_updstock = false;
    update(bolt);
    StockMove sale = move("L", 5);
    sale.cancelled = 5;
    UpdVrr(sale);
    EXPECT_EQ(article().ar_vor, Decimal(100));
    EXPECT_EQ(article().ar_ibo, Decimal(25));
    EXPECT_EQ(journal().size(), 1u);

    // Without stock counters a composed article that follows its components journals each of them.
    sysvar.updvoor = false;
    // The set starts as a copy of BOLT, so it also has ar_updstock off. Its ar_link equals the
    // sar_cod of the part below, which is what ties the component to it.
    F_arpx set = article();
    set.ar_cod = "SET";
    set.ar_link = "L1";
    set.ar_bvkp = true;
    insert(set);
    F_sarpx part;
    part.sar_cod = "L1";
    part.sar_lnr = "000020";
    part.sar_grc = "GRP";
    part.sar_art = "BOLT";
    part.sar_aant = 3;
    insert(part);
    UpdVrr({.article = "GRPSET", .quantity = 2, .type = "L"});
    EXPECT_EQ(article().ar_ibo, Decimal(25));
    const auto rows = journal();
    // The first row is the earlier sale of BOLT. The set adds two: its component with 2 sets x 3
    // pieces = -6, then the set itself.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].bv_art, "BOLT");
    EXPECT_EQ(rows[1].bv_aant, Decimal(-6));
    EXPECT_EQ(rows[2].bv_art, "SET");
}

TEST_F(StockMovementTest, UnknownArticlesAndZeroQuantities)
{
    // Of these three calls only the receipt leaves a row. It carries the given description and an
    // empty article code; the sale of an unknown article and the sale of quantity 0 journal
    // nothing.
    UpdVrr({.article = "GRPNONE", .quantity = 3, .type = "L", .description = "Los"});
    UpdVrr({.article = "GRPNONE", .quantity = 3, .type = "A", .description = "Los"});
    UpdVrr(move("L", 0));
    const auto rows = journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bv_art, "");
    EXPECT_EQ(rows[0].bv_oms, "Los");
    EXPECT_EQ(rows[0].bv_bew, "I");
}

TEST_F(StockMovementTest, AGivenLinkBooksItsComponentsWithoutPrices)
{
    F_sarpx part;
    part.sar_cod = "L2";
    part.sar_lnr = "000020";
    part.sar_grc = "GRP";
    part.sar_art = "BOLT";
    part.sar_aant = 2;
    part.sar_vke = "DOOS";
    insert(part);
    // The article is unknown, but the link leads to the component: 3 x 2 = 6 pieces leave the
    // stock, 100 - 6 = 94. The unit comes from the component line instead of the article's ST, and
    // the price of 9 is not handed down to the component.
    UpdVrr({.article = "GRPNONE", .link = "L2", .quantity = 3, .type = "L", .salesPrice = 9});
    EXPECT_EQ(article().ar_vor, Decimal(94));
    const auto rows = journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bv_ehc, "DOOS");
    EXPECT_TRUE(rows[0].bv_vkp.isZero());
}

TEST_F(StockMovementTest, AnImplausibleStockStartsAgainFromZero)
{
    // 100 - 900101 = -900001, just below the limit of -900000, so the stock is set to 0 instead of
    // the sum.
    UpdVrr(move("L", 900101));
    EXPECT_TRUE(article().ar_vor.isZero());
}

// A document books all its lines at once, as one after another.
TEST_F(StockMovementTest, SeveralMovementsBookAsOneAfterAnother)
{
    F_sarpx part;
    part.sar_cod = "L2";
    part.sar_lnr = "000020";
    part.sar_grc = "GRP";
    part.sar_art = "BOLT";
    part.sar_aant = 2;
    insert(part);
    StockMove delivered = move("L", 5);
    delivered.cancelled = 5;
    // The order of the list matters. The stock goes 100, 95, 93, then 93 - 900100 = -900007 is
    // reset to 0 before the last 2 are added; with the last two swapped it would end at 0.
    UpdVrr(std::vector{delivered, move("O", 3),
                       StockMove{.article = "GRPNONE", .link = "L2", .quantity = 1, .type = "L"}, move("L", 900100),
                       move("K", 2)});
    // 100 - 5 - 2 for the link's component, then below -900000 starts again from 0, and 2 come back.
    EXPECT_EQ(article().ar_vor, Decimal(2));
    // 30 - 5 settled + 3 newly ordered = 28.
    EXPECT_EQ(article().ar_ibo, Decimal(28));
    std::vector<Decimal> journalled;
    for (const F_bvpx& row : journal())
        journalled.push_back(row.bv_aant);
    // The journal keeps the full -900100 although the stock was reset, and the order of type O
    // leaves no row.
    EXPECT_EQ(journalled, (std::vector<Decimal>{-5, -2, -900100, 2}));
}

TEST_F(StockMovementTest, CountersAndJournalTogetherOrNeither)
{
    // The error is thrown after UpdVrr has returned, so the enclosing transaction has to take back
    // both the counter and the journal row.
    const auto failing = [] {
        transaction([] {
            UpdVrr(move("L", 5));
            throw Error("stop");
        });
    };
    EXPECT_THROW(failing(), Error);
    EXPECT_EQ(article().ar_vor, Decimal(100));
    EXPECT_TRUE(journal().empty());
}

TEST_F(StockMovementTest, EmptiesBalances)
{
    F_lgpx crate;
    crate.lg_cod = "KRAT";
    crate.lg_oms = "Krat";
    crate.lg_gewicht = Decimal::fromScaled(1500, 3);
    crate.lg_voorraad = 50;
    insert(crate);
    // Without a type only the customer's balance grows, to 5. With L the crate's own stock falls
    // as well: 50 - 3 = 47, and the balance becomes 8.
    UpdLG("KRAT", "000012", 5);
    UpdLG("KRAT", "000012", 3, "L");
    EXPECT_EQ(find(F_lgpx::code, "KRAT")->lg_voorraad, Decimal(47));
    EXPECT_EQ(find(F_lgklpx::code, "KRAT", "000012")->lk_aantal, Decimal(8));
    // A balance that comes back to 0 is removed, not kept as a row with 0.
    UpdLG("KRAT", "000012", -8);
    EXPECT_FALSE(find(F_lgklpx::code, "KRAT", "000012"));

    // Spaces around the code are ignored. An unknown code gives an empty description and a weight
    // of zero instead of an error.
    EXPECT_EQ(VerpakkingOmschrijving(" KRAT "), "Krat");
    EXPECT_EQ(VerpakkingGewicht("KRAT"), Decimal::fromScaled(1500, 3));
    EXPECT_TRUE(VerpakkingGewicht("NONE").isZero());
    EXPECT_EQ(VerpakkingOmschrijving("NONE"), "");
}

} // namespace
} // namespace quendral
