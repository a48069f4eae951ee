/*
 * Runs the stock, deduction and maintenance rules against a real dossier on both database engines
 * and compares their results with hand-worked numbers. Each test first adds the master rows and
 * weighings it needs, since the rules find products, lots, orders, badges and containers by the
 * codes in those rows. Some rules take a weighing record straight from memory, others query what
 * was stored, so it matters whether a test inserts its record. The last test reaches the
 * maintenance routines through a script, as bound functions.
 */
#include "platform/db/engine/connection.h"
#include "platform/db/lock.h"
#include "platform/expr/script.h"
#include "schema/badges.h"
#include "schema/grond_lot.h"
#include "schema/order_beton.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/produktie.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "schema/weeg2.h"
#include "schema/weeg_containers.h"
#include "schema/weeg_produkten.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/maintenance.h"
#include "weighing/rules/records/deductions.h"
#include "weighing/rules/stock/soil.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

struct StockTest : BothEnginesTest {
    int codes = 0;

    // The fields in more are filled in first and the four assignments follow, so a wg_code,
    // wg_soort or wg_netto passed in more is overwritten. Codes count up from "1" in each test,
    // and rows that refer to a weighing by code rely on the order of these calls.
    Weeg addWeighing(int soort, int net, Fields more = {})
    {
        Weeg wg = recordOf<Weeg>(more);
        wg.wg_code = QString::number(++codes);
        wg.wg_soort = soort;
        wg.wg_netto = net;
        insert(wg);
        return wg;
    }
};
ON_BOTH_ENGINES(StockTest);

TEST_P(StockTest, ASiloIsBookedAlsoWhileItsCardIsOpen)
{
    // Product X points to the silo from both Praanv and Prafvoer, so a weighing in either
    // direction can find it.
    Silo silo = addRow<Silo>({{"sl_nr", "000001"}, {"sl_voorr", 100'000}});
    addRow<Praanv>({{"av_code", "X"}, {"av_silo", "000001"}});
    addRow<Prafvoer>({{"av_code", "X"}, {"av_silo", "000001"}});
    // Held until the test ends, so every booking below has to get through while the silo's row is
    // locked.
    const Lock openCard(silo);
    const auto stockAfter = [&](int soort, const char* status) {
        // The weighing is never inserted: UpdateSilo works from the record it is given. The silo
        // in memory does not follow the booking, hence the reread.
        UpdateSilo(recordOf<Weeg>({{"wg_soort", soort},
                                   {"wg_status", status},
                                   {"wg_prod", "X"},
                                   {"wg_bruto", 30'000},
                                   {"wg_tarra", 12'000},
                                   {"wg_netto", 17'000}}));
        reread(silo);
        return silo.sl_voorr;
    };
    // The booking uses gross less tare, 30,000 - 12,000 = 18,000, and not the 17,000 of wg_netto.
    // Status G and wg_soort 3 leave the stock at 82,000, and wg_soort 1 puts the 18,000 back.
    EXPECT_EQ(stockAfter(2, "V"), 82'000);
    EXPECT_EQ(stockAfter(2, "G"), 82'000);
    EXPECT_EQ(stockAfter(3, "V"), 82'000);
    EXPECT_EQ(stockAfter(1, "V"), 100'000);
}

TEST_P(StockTest, MovementsComeByDateFromWeighingsLinesAndCorrections)
{
    const Date day = today();
    addWeighing(3, 500, {{"wg_prod", "X"}, {"wg_status", "V"}, {"wg_datum", day}});
    addWeighing(3, 900, {{"wg_prod", "X"}, {"wg_status", "G"}, {"wg_datum", day}});
    addWeighing(3, 900, {{"wg_prod", "X"}, {"wg_status", "V"}, {"wg_datum", day - 6}});
    addWeighing(1, 70, {{"wg_prod", "X"}, {"wg_status", "V"}, {"wg_datum", day - 5}, {"wg_produkten_id", "L"}});
    // Two identical lines must both count: a query that merged duplicates would lose one of them.
    for (int twin = 0; twin < 2; ++twin)
        addRow<Weeg_produkten>({{"wp_id", "L"}, {"wp_produkt", "X"}, {"wp_aantal", 2}});
    addStockCorrection(3, "X", {day - 1, -25, "Telling"});
    addStockCorrection(2, "X", {day - 1, -7, "Telling"});

    const StockMovements general = GetProduktVoorraadbewegingen(3, "X", day - 5, 1000);
    QStringList rows;
    for (const Row& row : Cursor(general.list.table()))
        rows << row.get("type").text() + ' ' + row.get("netto").toString();
    // Oldest first: both lines from day - 5, the correction of day - 1, then today's weighing. The
    // one with status G and the one of day - 6 are absent.
    EXPECT_EQ(rows, (QStringList{"WP 2", "WP 2", "-- -25", "WG -500"}));
    // 1000 + 2 + 2 - 25 - 500 = 479. With day - 1 as the last day the 500 drops out, which gives
    // 979.
    EXPECT_EQ(general.stock, 479);
    EXPECT_EQ(GetProduktVoorraadbewegingen(3, "X", day - 5, 1000, day - 1).stock, 979);
    // For 0 the weighing's own net of 70 counts, with the correction booked under 2: 70 - 7 = 63.
    // The product lines and the correction under 3 stay out.
    EXPECT_EQ(GetProduktVoorraadbewegingen(0, "X", day - 5, 0).stock, 63);
}

TEST_P(StockTest, WhatIsLeftOfLotsOrdersAndLoads)
{
    addRow<Grond_lot>({{"gl_code", "L"}, {"gl_hoeveelheid", 100}, {"gl_aftrek", 1}});
    addRow<Order_beton>({{"od_code", "O"}, {"od_besteld", 20}});
    addWeighing(2, 35'250, {{"wg_grond_lot", "L"}, {"wg_order", "O"}, {"wg_wgm3", true}, {"wg_gwm3", 7.5_d}});
    addWeighing(1, 10'000, {{"wg_grond_lot", "L"}, {"wg_order", "O"}, {"wg_gwm3", 3}});
    // 100 t less the 35,250 kg of the first weighing. With the setting on, the second weighing's
    // 10 t come back less the 1 of gl_aftrek: 64.75 + 10 - 1 = 73.75.
    EXPECT_EQ(Grond_lot_beschikbaar("L").tonnes, 64.75_d);
    sysvar.versie_morandeel = true;
    EXPECT_EQ(Grond_lot_beschikbaar("L").tonnes, 73.75_d);
    // Only the weighing with wg_wgm3 set adds its wg_gwm3; the 3 of the other is left out.
    EXPECT_EQ(GetOrderTotaal("O").weighed, 7.5_d);
    EXPECT_EQ(GetOrderTotaal("O").ordered, 20);

    addRow<Badges>({{"bd_code", "1"}, {"bd_badgenr", "000077"}, {"bd_maxbrut", 40'000}});
    addRow<Weeg2>(
        {{"wg_code", "1"}, {"wg_nr", "000001"}, {"wg_badge", "000077"}, {"wg_wg1a", 14'000}, {"wg_info3", "30000"}});
    // The badge's limit less the first weight, 40,000 - 14,000. The 30000 in wg_info3 does not act
    // as the limit, which would have given 16,000.
    EXPECT_EQ(TirveskTeBeladen("000001"), 26'000);
}

TEST_P(StockTest, ContainersAndDensityAreDeducted)
{
    Weeg wg = addWeighing(1, 0, {{"wg_wg1a", 20'000}, {"wg_wg2a", 9000}});
    addRow<Weeg_containers>(
        {{"wc_weegcode", "1"}, {"wc_type", 1}, {"wc_concode", "BAK"}, {"wc_aantal", 2}, {"wc_gewicht", 500}});
    // Two containers of 500 make 1000, negative while the first weight is the larger. With equal
    // weights the sign is already positive, and the change to wg counts without being stored.
    EXPECT_EQ(ContainerGewicht(wg).correction(), -1000);
    wg.wg_wg2a = 20'000;
    EXPECT_EQ(ContainerGewicht(wg).correction(), 1000);
    EXPECT_EQ(ContainerInfo("1"), "1 - 2 x BAK (500kg )");

    addRow<Tarra>({{"tar_nrplaat", "A"}, {"tar_hoogte", 2.5_d}, {"tar_breedte", 2}, {"tar_lengte", 10}});
    sysvar.osterwijn_controlekgm3 = 300;
    EXPECT_EQ(berekenAftrek(1, "A", 14'000, "50"), 0);
    appl.progname = "Osterwijn";
    // Numbers that fit: (2.5 - 0.50) x 2 x 10 = 40 m³, at 300 kg/m³ 12,000 kg, and 14,000 - 12,000
    // = 2000. Under another program name, or for a plate without a Tarra row, the result is 0.
    EXPECT_EQ(berekenAftrek(1, "A", 14'000, "50"), 2000);
    EXPECT_EQ(berekenAftrek(1, "B", 14'000, "50"), 0);
}

TEST_P(StockTest, TheMaintenanceRoutinesRunFromAScript)
{
    addRow<Produkt>({{"pro_cod", "X"}, {"pro_naam", "Pallet"}});
    addRow<Praanv>({{"av_code", "X"}, {"av_oms", "Puin"}});
    addRow<Transp>({{"tr_cod", "000012"}});
    addRow<Produktie>({{"pd_code", "P"}, {"pd_datum", today()}, {"pd_balen", 4}});
    addWeighing(1, 70, {{"wg_nr", "000001"}, {"wg_wg1adat", today()}, {"wg_info0", "12.5 euro"}});
    addWeighing(1, 70, {{"wg_nr", "000002"}, {"wg_info0", "gratis"}});
    user.files = {dossier.writeFile("badges.txt", "12;3;1-ABC-123\r\n12;3;OTHER\r\n")};
    dossier.writeFile(dossier.homePath("commlog.txt"), "AD> 08:00:00 a\r\nAD> 08:30:00 b\r\nAD< 09:10:00 c\r\n");

    Script script;
    bindWeighingMaintenance(script);
    // The view is created twice on purpose: a second call has to cope with the view that is
    // already there.
    script.run("CopyProd() LesVarnol() createviewlfs100() createviewlfs100() read_log('09:00:00')", "test");
    EXPECT_EQ(find(Praanv::code, "X")->av_oms, "Puin");
    EXPECT_EQ(find(Prafvoer::code, "X")->av_oms, "Pallet");
    // 12 and 3 become the key 0012 + 03, and 12 padded to six digits is the carrier. The second
    // line of the file has the same key but does not replace the plate.
    const Badges made = find(Badges::code, "001203").value();
    EXPECT_EQ(made.bd_nrplaat + made.bd_trsp, "1-ABC-123000012");
    Connection& sql = currentDatabase().connection();
    // The number at the start of wg_info0 is the price, and text without one gives 0. The
    // production row comes last with its 4 bales.
    EXPECT_EQ(sql.readTexts(sql.sql() << "SELECT preis FROM lfs100 ORDER BY lnummer"), (QStringList{"12.5", "0", "4"}));
    // Each log line is 14 characters plus CR LF, so 32 bytes are two lines, as many as are stamped
    // before 09:00:00.
    EXPECT_EQ(QFileInfo(dossier.homePath("log2.txt")).size(), 32);
    // The checksum is the two's complement of the byte sum: 01 + 03 + 02 = 06 gives FA. The same
    // frame in lower case hex is refused.
    EXPECT_EQ(script.run(R"(return ModbusOK(":010300000002FA\r\n") and not ModbusOK(":010300000002fa\r\n"))", "test"),
              true);
}

} // namespace

} // namespace quendral
