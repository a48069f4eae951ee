/*
 * Checks the stock page of a product, which adds the movements since a counted stock to that
 * count. The fixture switches the page on through an edition and inserts TARWE as an incoming and
 * an outgoing product with three complete weighings. The tests read the total from a label and
 * change it by a new count, by sharing the stock between both products or by a correction.
 */
#include "masterdata/products/product_places.h"
#include "schema/codes/weighing.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"
#include "support/lib/test_edition.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/grid_driver.h"
#include "weighing/rules/stock/stock.h"
#include "weighing/screen/register_screen.h"

namespace quendral {
namespace {

struct StockPageTest : MasterdataTest {
    // As a member the edition is in place before the constructor body runs, and it lasts as long
    // as the test.
    const ScopedEdition grain{"Olvaq", [](Extensions& places) {
                                  ScopedEdition::put(places, places::productStockPage, true);
                                  places.form(FormRole::Card, FormRef(u"olvaq_weeg_fiche"));
                              }};

    StockPageTest()
    {
        registerWeighingScreen();
        sysvar.weeg_versie = "Olvaq";
        Praanv wheat;
        wheat.av_code = "TARWE";
        wheat.av_eh = "TON";
        wheat.av_voorraad_datum = today() - 5;
        wheat.av_voorraad = 1'000'000;
        insert(wheat);
        Prafvoer sold;
        sold.av_code = "TARWE";
        insert(sold);

        // On top of the 1,000,000 counted five days ago, the incoming 20,000 and 3,000 make
        // 1,023,000. The outgoing 500 counts for TARWE as an outgoing product, and here only once
        // the stock is shared.
        weigh("1", Soort::Aanvoer, today() - 1, 20'000);
        weigh("2", Soort::Aanvoer, today(), 3'000);
        weigh("3", Soort::Afvoer, today(), 500);
    }

    static void weigh(const QString& code, int soort, Date day, Decimal net)
    {
        Weeg wg;
        wg.wg_code = code;
        wg.wg_soort = soort;
        wg.wg_prod = "TARWE";
        wg.wg_datum = day;
        wg.wg_netto = net;
        wg.wg_status = WeegStatus::Complete;
        insert(wg);
    }

    FormDriver editWheat() { return open("aanvoer").press(keys::edit).click("pageVoorraad"); }
    // Keeps what follows the first " : " in the label: the amount, a space and the unit.
    static QString stock(const FormDriver& form) { return form.text("lblVoorraad").section(" : ", 1); }
    QString stockAfterAnswering(const FormDriver& form, const QString& typed)
    {
        // The answer is set up before the click, because the click is what opens the input box.
        onDialog("tmqinputbox", [typed](const FormDriver& box) { box.type(typed); });
        return stock(form.click("btnInstellen"));
    }
};

TEST_F(StockPageTest, AcceptingTheOfferedStockLeavesItAsItWas)
{
    const FormDriver form = editWheat();
    EXPECT_EQ(form.text("lblVoorraad"), "Huidige voorraad : 1,023,000 TON");
    EXPECT_EQ(stockAfterAnswering(form, "\n"), "1,023,000 TON");
    // Accepting a second time shows that today's 3,000 is not added once more at each acceptance.
    // A negative count and Escape change nothing either.
    EXPECT_EQ(stockAfterAnswering(form, "\n"), "1,023,000 TON");
    EXPECT_EQ(stockAfterAnswering(form, "-1\n"), "1,023,000 TON");
    onDialog("tmqinputbox", [](const FormDriver& box) { box.press(Qt::Key_Escape); });
    EXPECT_EQ(stock(form.click("btnInstellen")), "1,023,000 TON");

    // Today's 3,000 still comes on top of the new count, but yesterday's 20,000 no longer does:
    // 700 + 3,000 = 3,700. The record stores the bare 700.
    EXPECT_EQ(stockAfterAnswering(form, "700\n"), "3,700 TON");
    form.press(keys::save);
    EXPECT_EQ(find(Praanv::code, "TARWE").value().av_voorraad, 700);
}

TEST_F(StockPageTest, ASharedStockIsShownOnTheIncomingProductOnly)
{
    const FormDriver outgoing = open("afvoer").click("pageVoorraad");
    // The outgoing record has no unit, so nothing follows the space.
    EXPECT_EQ(stock(outgoing), "-500 ");
    EXPECT_EQ(stock(editWheat().click("av_voorraad_afvoer").press(keys::save)), "1,022,500 TON");
    // This form was open before the sharing was saved, so it moves to a record before the grid is
    // checked. The visible description rules out that the whole form is hidden.
    outgoing.press(keys::first);
    EXPECT_FALSE(outgoing.control("grdVoorraad").widget()->isVisible());
    EXPECT_TRUE(outgoing.control("av_oms").widget()->isVisible());
}

TEST_F(StockPageTest, ACorrectionOutlivesAnUndo)
{
    const FormDriver form = editWheat().enter("av_voorraad", "0");
    EXPECT_EQ(stock(form), "23,000 TON");
    onDialog("tmqvoorraad_beweging", [](const FormDriver& dialog) { dialog.enter("Aantal", "-40").click("btOk"); });
    user.answers = {Answer::Yes};
    // Undo brings back the count of 1,000,000 in place of the typed 0, but the correction has
    // already been stored: 1,023,000 - 40 = 1,022,960.
    EXPECT_EQ(stock(form.click("btnCorrectie").press(keys::undo)), "1,022,960 TON");
}

TEST_F(StockPageTest, OpensAWeighingAndTheList)
{
    // Simple forms with an OK button take the place of the card and the list, so that the test can
    // read the parameters they are opened with.
    for (const char* name : {"olvaq_weeg_fiche", "voorraadbewegingen_print"})
        standIn(FormRef::fromData(name),
                [] { return adHoc([](tmqform& other) -> Layout { return other.okButton(); }); });
    addStockCorrection(Soort::Aanvoer, "TARWE", {today() - 2, 10, "Telling"});

    const FormDriver form = open("aanvoer").click("pageVoorraad");
    const GridDriver movements(form, "grdVoorraad");
    // Movements stand in order of date, so the correction of two days ago is row 0. It has no
    // weighing behind it, and a double click on it opens no card.
    EXPECT_EQ(movements.doubleClick(0).texts(), (QStringList{"--", "WG", "WG"}));
    EXPECT_FALSE(opened("olvaq_weeg_fiche").isOpen());
    movements.doubleClick(2);
    EXPECT_EQ(opened("olvaq_weeg_fiche").form().parameter(1), Value("2"));

    form.click("btnAfdrukken");
    // The list receives the count with its date and the current stock: 1,000,000 + 20,000 + 3,000
    // + 10 = 1,023,010.
    EXPECT_EQ(opened("voorraadbewegingen_print").form().parameters(),
              (FormArguments{1, "TARWE", today() - 5, 1'000'000, 1'023'010, "TON"}));
}

} // namespace
} // namespace quendral
