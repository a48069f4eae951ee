/*
 * Checks the work done around a project: exploding a composition into an order list, planning its
 * consumption, closing it into the register, copying a purchase order, finding a person's rate and
 * recomputing article prices. Explosion and planning multiply quantities down through nested
 * compositions and add to rows that exist, so calling them again changes the totals. Closing and
 * copying first ask the user, whose answer is put ready in user.answers before the call. The clock
 * is set where a date is stored.
 */
#include "lib/articles/cost_prices.h"
#include "lib/articles/projects.h"
#include "lib/numbering/counters.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_larpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_papx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pjreg.h"
#include "schema/f_pnpx.h"
#include "schema/f_sarpx.h"
#include "schema/f_uspx.h"
#include "schema/f_vbrpx.h"
#include "schema/klpx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct ProjectTest : DossierTest {
    static void article(const QString& code, bool stock, const QString& supplier = {})
    {
        F_arpx row;
        row.ar_grc = "GRP";
        row.ar_cod = code;
        row.ar_voorraad = stock;
        row.ar_lev = supplier;
        insert(row);
    }
    static void line(const QString& link, const QString& lnr, const QString& code, Decimal quantity,
                     const QString& nested = {}, const QString& reference = {}, Decimal price = {})
    {
        F_sarpx row;
        row.sar_cod = link;
        row.sar_lnr = lnr;
        // A line without an article gets no group either; it then stands for a nested composition
        // or a free reference.
        row.sar_grc = code.isEmpty() ? QString() : "GRP";
        row.sar_art = code;
        row.sar_omn = "Lijn " + lnr;
        row.sar_aant = quantity;
        row.sar_link = nested;
        row.sar_trefcode = reference;
        row.sar_akp = price;
        insert(row);
    }
    static F_pjhpx project(const QString& customer = {})
    {
        F_pjhpx row;
        row.ph_nr = "00000007";
        row.ph_oms = "Nieuwbouw school met sporthal en parking aan de Kerkstraat";
        row.ph_klt = customer;
        // Differs from the customer's street, so a test can tell which address ended up in the
        // register.
        row.ph_klstraat = "Oude straat 1";
        insert(row);
        return row;
    }
    static std::vector<F_papx> orderList(const QString& number) { return Cursor(F_papx::code).prefix({number}).all(); }
};

// Stock articles and references are ordered, and a line with a nested composition is followed
// downwards. An article that is not in stock gives no row itself, but its composition does.
TEST_F(ProjectTest, AnExplosionOrdersStockArticlesAndReferencesThroughNestedCompositionsAndGrowsOnRepeat)
{
    article("A", true, "000012");
    article("B", true);
    article("C", false);
    line("KAST", "000020", "A", 2);
    line("KAST", "000040", "", 1, "DEUR");
    line("KAST", "000060", "C", 1, "SLOT"); // no stock article: its own composition is ordered
    line("KAST", "000080", "C", 1);         // neither ordered nor exploded
    line("DEUR", "000020", "B", 3);
    line("SLOT", "000020", "", 2, {}, "SL-9");
    const F_pjhpx school = project();

    int counter = 0;
    Bestel(school, "KAST", counter, 5);
    // The second call finds the rows of the first and adds to them. It needs no new numbers, so
    // the counter stays where three rows in steps of 20 left it.
    Bestel(school, "KAST", counter, 5);

    std::vector<std::tuple<QString, QString, QString, Decimal, QString, QString>> rows;
    for (const F_papx& row : orderList("00000007"))
        rows.emplace_back(row.pa_code, row.pa_grc, row.pa_art, row.pa_aant, row.pa_lev1, row.pa_omspj);
    const QString shortName = "Nieuwbouw school met sporthal"; // 30 characters, without the blank at the end
    // For two calls of 5 pieces: A is 2 * 5 * 2 = 20, B is 1 * 3 * 5 * 2 = 30 through DEUR, and
    // SL-9 is 1 * 2 * 5 * 2 = 20 through SLOT. The supplier comes from the article, so B and the
    // reference have none.
    EXPECT_EQ(rows, (decltype(rows){{"000020", "GRP", "A", 20, "000012", shortName},
                                    {"000040", "GRP", "B", 30, "", shortName},
                                    {"000060", "", "SL-9", 20, "", shortName}}));
    EXPECT_EQ(counter, 60);

    // An offer has a list of its own, and the counter goes on where the caller says.
    F_ofhpx offer;
    offer.oh_nr = "00000031";
    offer.oh_oms = "Offerte kast";
    insert(offer);
    counter = 100;
    OffBestel(offer, "DEUR", counter, 1);
    ASSERT_EQ(orderList("00000031").size(), 1u);
    // The counter is raised by 20 before it is used: 100 gives 000120.
    EXPECT_EQ(orderList("00000031")[0].pa_code, "000120");
}

TEST_F(ProjectTest, PlannedConsumptionKeepsARunningAveragePrice)
{
    line("KAST", "000020", "A", 10, {}, {}, 4);
    line("NOG", "000020", "A", 10, {}, {}, 6);
    line("NOG", "000040", "", 1, "DIEP");
    line("DIEP", "000020", "", 0.5_d, {}, "REF", 8);
    BerVerbr("KAST", 1, "00000007");
    BerVerbr("NOG", 1, "00000007");
    // The key is group and code in one. Ten at 4 and ten at 6 make 100 / 20 = 5.
    const F_vbrpx a = *find(F_vbrpx::code, "00000007", "GRPA");
    EXPECT_EQ(std::tie(a.vb_voorzien, a.vb_akppj), std::tuple(20, 5));

    // Less than one planned in all divides by one: (8 * 0.5 + 8 * 0.5) / 1.
    BerVerbr("DIEP", 1, "00000007");
    // A line without an article is planned under its reference. DIEP was reached once through NOG
    // and once directly, each time for 0.5.
    const F_vbrpx ref = *find(F_vbrpx::code, "00000007", "REF");
    EXPECT_EQ(std::tie(ref.vb_voorzien, ref.vb_akppj), std::tuple(1, 8));
}

TEST_F(ProjectTest, ClosingMovesTheProjectToTheRegisterWithTheCustomersAddressUnlessRefused)
{
    Klpx customer;
    customer.kl_cod = "000004";
    customer.kl_str = "Dorpstraat 9";
    customer.kl_pnr = "9000";
    customer.kl_wpl = "Gent";
    insert(customer);
    clock.setNow(DateTime(Date(2026, 12, 29)));

    // Answering no leaves the project where it is.
    user.answers = {Answer::No};
    project("000004");
    EXPECT_FALSE(PjAfSluit("00000007"));
    EXPECT_TRUE(exists(F_pjhpx::code, "00000007"));

    {
        // The lock lives until the end of this block. The closing further down would be refused as
        // well if it were still held.
        const Lock elsewhere(*find(F_pjhpx::code, "00000007"));
        user.answers = {Answer::Yes};
        EXPECT_FALSE(PjAfSluit("00000007"));
        EXPECT_EQ(user.messages.last(), "Project is momenteel in gebruik");
        EXPECT_TRUE(exists(F_pjhpx::code, "00000007"));
    }

    user.answers = {Answer::Yes};
    EXPECT_TRUE(PjAfSluit("00000007"));
    EXPECT_FALSE(exists(F_pjhpx::code, "00000007"));
    // The register takes the address from the customer's record, not the old street on the
    // project, and the day of the clock as closing date.
    const F_pjreg closed = *find(F_pjreg::code, "00000007");
    EXPECT_EQ(std::tie(closed.ph_klstraat, closed.ph_klpnr, closed.ph_klwpl, closed.ph_datsluit),
              std::tuple("Dorpstraat 9", "9000", "Gent", Date(2026, 12, 29)));

    // A customer that is gone leaves the address that the project had.
    Klpx gone = *find(Klpx::code, "000004");
    remove(gone);
    project("000004");
    user.answers = {Answer::Yes};
    EXPECT_TRUE(PjAfSluit("00000007"));
    // Two closed projects now have this number, so the last row is read; a plain find could return
    // the first one, with Dorpstraat 9.
    EXPECT_EQ(Cursor(F_pjreg::code).prefix({"00000007"}).lastRecord()->ph_klstraat, "Oude straat 1");
}

TEST_F(ProjectTest, ACopiedPurchaseOrderTakesTheNextFreeNumberAndStartsUndelivered)
{
    clock.setNow(DateTime(Date(2026, 12, 29)));
    F_bshpx header;
    header.bh_nr = "00000001";
    header.bh_lev = "000012";
    header.bh_dat = Date(2026, 11, 2);
    header.bh_afroepnr = 3;
    header.bh_afboek = true;
    header.bh_opm = "Levering aan de achterpoort";
    insert(header);
    // The counter is put at 1 below, so 2 would be next. This header occupies it, and the copy has
    // to move on to 3.
    F_bshpx taken;
    taken.bh_nr = "00000002";
    insert(taken);
    F_bsdpx line;
    line.bd_nr = "00000001";
    line.bd_det = "000020";
    line.bd_art = "PLANK";
    line.bd_aant = 40;
    line.bd_gelev = 30;
    line.bd_gefact = 30;
    line.bd_annul = true;
    line.bd_faktnr = "F-77";
    line.bd_datlev = Date(2026, 11, 20);
    insert(line);
    // A line left under number 3 without a header. That number still counts as free, and the
    // leftover line must be gone from the copy.
    F_bsdpx stale;
    stale.bd_nr = "00000003";
    stale.bd_det = "000999";
    insert(stale);
    RegisterKey("BST", 1);

    user.answers = {Answer::Yes};
    const QString made = CopyBest("00000001");
    ASSERT_EQ(made, "00000003");
    const F_bshpx copy = *find(F_bshpx::bhnr, made);
    // The supplier and the remark are copied. The order date is emptied, the creation date becomes
    // today, and the call-off number and the booked flag start afresh.
    EXPECT_EQ(std::tie(copy.bh_lev, copy.bh_dat, copy.bh_datc, copy.bh_afroepnr, copy.bh_afboek, copy.bh_opm),
              std::tuple("000012", Date(), Date(2026, 12, 29), 0, false, "Levering aan de achterpoort"));
    const std::vector<F_bsdpx> lines = Cursor(F_bsdpx::code).prefix({made}).all();
    ASSERT_EQ(lines.size(), 1u);
    // The ordered quantity stays at 40, but what says something about delivery, invoicing or
    // cancellation is reset.
    EXPECT_EQ(std::tie(lines[0].bd_art, lines[0].bd_aant, lines[0].bd_gelev, lines[0].bd_gefact, lines[0].bd_annul,
                       lines[0].bd_faktnr, lines[0].bd_datlev),
              std::tuple("PLANK", 40, 0, 0, false, "", Date()));
    // The original keeps its delivered quantity, so the reset was done on the copies.
    EXPECT_EQ(find(F_bsdpx::code, "00000001", "000020")->bd_gelev, 30);

    // A refusal gives an empty number, which a caller has to tell apart from a new order.
    user.answers = {Answer::No};
    EXPECT_EQ(CopyBest("00000001"), "");
}

TEST_F(ProjectTest, ThePersonsRateFollowsTheQualificationOfTheCode)
{
    F_uspx person;
    person.us_cod = "JAN";
    person.us_kp = 30;
    person.us_kp2 = 32;
    person.us_kp3 = 35;
    person.us_kp5 = 50;
    insert(person);
    // The level of the work code picks one of the person's rates: 3 takes us_kp3 and 5 takes
    // us_kp5, while 1 and an empty level both take us_kp.
    for (const auto& [code, level] : {std::pair{"LAS", "3"}, {"HULP", "1"}, {"VEEG", ""}, {"CHEF", "5"}}) {
        F_pnpx work;
        work.pn_cod = code;
        work.pn_kwalif = level;
        insert(work);
    }
    EXPECT_EQ(PNKp("LAS", "JAN"), 35);
    EXPECT_EQ(PNKp("HULP", "JAN"), 30);
    EXPECT_EQ(PNKp("VEEG", "JAN"), 30);
    EXPECT_EQ(PNKp("CHEF", "JAN"), 50);
    // An unknown person or work code gives 0 and no exception.
    EXPECT_EQ(PNKp("LAS", "PIET"), 0);
    EXPECT_EQ(PNKp("ONBEKEND", "JAN"), 0);
}

TEST_F(ProjectTest, RecomputingAllPricesStoresCostAndSalesPriceAndStopsWhenCancelled)
{
    EXPECT_TRUE(UpdatePrijzen()); // an empty table
    for (const QString code : {"A", "B"}) {
        F_arpx row;
        row.ar_grc = "GRP";
        row.ar_cod = code;
        row.ar_gak = 10;
        row.ar_bwp = 12.5_d;
        insert(row);
        F_larpx price;
        price.lar_grc = "GRP";
        price.lar_cod = code;
        price.lar_det = "000020";
        price.lar_btp = 8;
        price.lar_gem = true;
        insert(price);
    }
    EXPECT_TRUE(UpdatePrijzen());
    const F_arpx a = *find(F_arpx::arcod, "GRP", "A");
    // The cost price is the supplier's 8. The sales price starts from ar_gak and not from that 8:
    // 10 plus 12.5 % is 11.25.
    EXPECT_EQ(std::tie(a.ar_akp, a.ar_vkp), std::tuple(8, 11.25_d));

    F_larpx price = *find(F_larpx::code, "GRP", "B", "000020");
    remove(price);
    // The run is broken off at its first step and reports false; B still has the cost price stored
    // by the full run.
    user.cancelAtStep = 1;
    EXPECT_FALSE(UpdatePrijzen());
    EXPECT_EQ(find(F_arpx::arcod, "GRP", "B")->ar_akp, 8);
}

} // namespace
} // namespace quendral
