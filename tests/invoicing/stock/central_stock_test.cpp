/*
 * Checks that dossiers sharing stock read and change one central figure. The fixture fills two
 * dossiers with the same article code under different groups, both tied to central group CEN, and
 * names a third dossier as keeper of the stock. Movements go in through UpdVrr or update_voorraad,
 * after which the tests read back figures, journal rows and the list of participants. Tests that
 * alter the settings or the group do so before the central stock is initialised.
 */
#include "invoicing/stock/central_stock.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/stock/stock_movements.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

/// Two dossiers, TEST and OTHER, that share the stock kept in STOCK.
struct CentralStockTest : DossierTest {
    CentralStockTest()
    {
        makeDossierFolders("STOCK");
        makeDossierFolders("OTHER");
        other = std::make_unique<Database>(dossierLocation("OTHER"), currentDatabase().schema());
        other->migrate();
        appl.voorraad_dossiers = "test.dos; STOCK.DOS:2;OTHER.DOS";
        appl.voorraad_dossier_stock = "STOCK.DOS";
        // The stocks differ, 40 here and 70 in OTHER, so a central figure shows which dossier it
        // started from. Rows go to the current database, hence the switch before the second call.
        setUp(currentDatabase(), "ART", 40);
        UseDatabase use(*other);
        setUp(*other, "OAR", 70);
    }
    ~CentralStockTest() override
    {
        // The settings in appl and the central stock object outlive the fixture, so they would
        // otherwise carry over into the next test.
        stopCentralStock();
        appl.voorraad_dossiers.clear();
        appl.voorraad_dossier_stock.clear();
    }

    /// A group shared under "CEN", an article of it with its own stock, and an open order of 3 of it.
    static void setUp(Database&, const QString& group, int stock)
    {
        F_grpx shared;
        shared.gr_cod = group;
        shared.gr_voorraad_centraal = true;
        shared.gr_voorraad_centraal_groep = "CEN";
        insert(shared);
        F_arpx article;
        article.ar_grc = group;
        article.ar_cod = "SCREW";
        article.ar_omn = "Screw";
        article.ar_vor = stock;
        insert(article);
        F_hopx order;
        order.ho_nr = "00000001";
        insert(order);
        F_dopx line;
        line.do_nr = order.ho_nr;
        line.do_det = "000020";
        line.do_grc = group;
        line.do_art = "SCREW";
        line.do_aant = 3;
        insert(line);
    }

    std::unique_ptr<Database> other;
};

TEST_F(CentralStockTest, TwoDossiersSeeOneFigure)
{
    startCentralStock();
    ASSERT_TRUE(oVoorraad());
    EXPECT_TRUE(oVoorraad()->voorraad_centraal);
    EXPECT_FALSE(oVoorraad()->voorraad_is_stockdossier);
    EXPECT_TRUE(oVoorraad()->is_artikel_centraal("ART", "SCREW"));

    // The first movement makes the central article from this dossier's, with its stock.
    UpdVrr({.article = "ARTSCREW", .quantity = 5, .type = "L", .document = "00000009"});
    EXPECT_EQ(oVoorraad()->get_invoorraad("ART", "SCREW"), Decimal(35));
    // K adds 2 to the 35 and gives 37; the O movement of 4 leaves that figure alone.
    UpdVrr({.article = "ARTSCREW", .quantity = 2, .type = "K"});
    UpdVrr({.article = "ARTSCREW", .quantity = 4, .type = "O"});
    EXPECT_EQ(oVoorraad()->get_voorraad("V", "ART", "SCREW"), Decimal(37));

    // TEST and OTHER count customer orders; STOCK counts purchases only.
    EXPECT_EQ(oVoorraad()->get_voorraad("O", "ART", "SCREW"), Decimal(6));

    {
        UseDatabase use(*other);
        // Acting as OTHER takes both its database and its name in appl, which is put back by hand
        // below. OAR then reads 37 and not its own 70, because it maps to CEN too.
        const QString dossier = std::exchange(appl.dossier, "OTHER.DOS");
        tmqvoorraad fromOther;
        fromOther.init_voorraaddossiers();
        EXPECT_EQ(fromOther.get_invoorraad("OAR", "SCREW"), Decimal(37));
        EXPECT_EQ(fromOther.get_inorder("OAR", "SCREW"), Decimal(6));
        appl.dossier = dossier;
    }

    Database stock(dossierLocation("STOCK"), currentDatabase().schema());
    UseDatabase use(stock);
    const auto journal = Cursor(F_bvpx::artikel).all();
    // Three movements leave two rows: L is booked as -5 and K as 2 under O, while the O movement
    // itself adds none.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].bv_grc, "CEN");
    EXPECT_EQ(journal[0].bv_aant, Decimal(-5));
    EXPECT_EQ(journal[0].bv_inf, "TST/TEST.DOS");
    EXPECT_EQ(journal[1].bv_bew, "O");
    EXPECT_EQ(journal[1].bv_aant, Decimal(2));
}

TEST_F(CentralStockTest, TheListDecidesWhoTakesPartAndWhatIsCounted)
{
    tmqvoorraad stock;
    stock.init_voorraaddossiers();
    // TEST is the current dossier and drops out, although the list spells it in lower case. STOCK
    // keeps the 2 after its colon; OTHER names no option and gets 3.
    ASSERT_EQ(stock.tVoorraad_dossiers.size(), 2u);
    EXPECT_EQ(stock.tVoorraad_dossiers[0].name, "STOCK");
    EXPECT_EQ(stock.tVoorraad_dossiers[0].options, 2);
    EXPECT_EQ(stock.tVoorraad_dossiers[1].options, 3);

    appl.voorraad_dossier_stock = "TEST.DOS";
    tmqvoorraad keeper;
    keeper.init_voorraaddossiers();
    EXPECT_TRUE(keeper.voorraad_is_stockdossier);
    keeper.update_voorraad({.article = "ARTSCREW", .quantity = 5, .type = "L"});
    EXPECT_TRUE(Cursor(F_bvpx::artikel).all().empty()) << "the stock dossier books only its own way";
    EXPECT_EQ(find(F_arpx::code, "ART", "SCREW")->ar_vor, Decimal(40));

    appl.voorraad_dossiers = "OTHER.DOS";
    appl.voorraad_dossier_stock = "STOCK.DOS";
    tmqvoorraad outside;
    outside.init_voorraaddossiers();
    EXPECT_FALSE(outside.voorraad_centraal);
    EXPECT_EQ(outside.get_artikel_voorraad_centraal("ARTSCREW"), "");
}

TEST_F(CentralStockTest, AGroupWithoutCentralGroupIsNotShared)
{
    F_grpx group = *find(F_grpx::code, "ART");
    // The shared flag stays on, so the empty central group alone ends the sharing. The movement is
    // then booked on the dossier's own article: 40 - 5 = 35.
    group.gr_voorraad_centraal_groep = "";
    update(group);
    startCentralStock();
    EXPECT_FALSE(oVoorraad()->is_artikel_centraal("ART", "SCREW"));
    UpdVrr({.article = "ARTSCREW", .quantity = 5, .type = "L"});
    EXPECT_EQ(oVoorraad()->get_invoorraad("ART", "SCREW"), Decimal(35));
}

} // namespace
} // namespace quendral
