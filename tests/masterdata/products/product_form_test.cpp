/*
 * Checks the forms for general, incoming and outgoing products, with the customer prices and site
 * discounts that belong to a product. Values go in through a form and are read back from the
 * stored records or through the price rules, so saving and pricing are tested together. The
 * fixture loads the demo rows and switches customer prices on before a form opens.
 */
#include "schema/klkort.h"
#include "schema/klprz.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "support/masterdata/masterdata_test.h"
#include "ui/data/tmqdataform.h"
#include "weighing/rules/products/prices.h"

namespace quendral {
namespace {

struct ProductFormTest : MasterdataTest {
    ProductFormTest() : MasterdataTest(ShippedRows::Demo) { sysvar.klantprijzen = true; }

    FormDriver create(const QString& form, const QString& code)
    {
        return open(form).press(keys::create).type(code + '\n');
    }
    // Kind 1 prices KALK as an incoming product and kind 2 as an outgoing one; the tests tell them
    // apart by the amounts 10 and 20.
    static Decimal priceOf(int soort, const QString& customer, const QString& site)
    {
        return prodPrijs({soort, "KALK", customer, site}).goods.amount;
    }
};

TEST_F(ProductFormTest, EachFormKeepsItsOwnTable)
{
    create("produkt", "kalksteenslag")
        .type("Algemeen\n")
        .enter("pro_stroom", "puin")
        .click("pro_logo")
        .press(keys::save);
    // The general table keeps ten characters of the code, while the other two keep all thirteen.
    const Produkt general = find(Produkt::code, "KALKSTEENS").value();
    EXPECT_EQ(std::tuple(general.pro_naam, general.pro_stroom, general.pro_logo), std::tuple("Algemeen", "PUIN", true));

    create("aanvoer", "kalksteenslag").enter("av_stroom", "grond").enter("av_silo", "2").press(keys::save);
    const Praanv incoming = find(Praanv::code, "KALKSTEENSLAG").value();
    EXPECT_EQ(std::tuple(incoming.av_proms, incoming.av_silo), std::tuple("Uitgegraven bodem", "000002"));

    const FormDriver outgoing = create("afvoer", "kalksteenslag").click("chkGeenFacturatie");
    EXPECT_EQ(outgoing.text("av_geenfact"), "1");
    outgoing.enter("av_affiniteit", "Goed").press(keys::save);
    EXPECT_EQ(find(Prafvoer::code, "KALKSTEENSLAG").value().av_affiniteit, "Goed");
    // The same code names a separate record in the incoming table, so the flag set on the outgoing
    // product must not show up there.
    EXPECT_FALSE(find(Praanv::code, "KALKSTEENSLAG").value().av_geenfact);
}

TEST_F(ProductFormTest, ItsTermsPriceAWeighingOfItsOwnKindOnly)
{
    create("afvoer", "kalk").enter("av_prijs", "20").press(keys::save);
    const FormDriver form = create("aanvoer", "kalk").enter("av_prijs", "10").choose("av_eh", "Vracht");
    // Customer 2 gets a price of 8, and the second new line stays without a customer. With the
    // discount of 1.5 for site 3, customer 2 pays 8 - 1.5 = 6.5 there, while customer 1 at site 1
    // pays the ordinary 10.
    form.click("Klanten prijzen").press(keys::newLine).type("2\n8\n").press(keys::newLine);
    form.click("Kortingen werf").press(keys::newLine).type("3\n1.5\n").press(keys::save);

    EXPECT_EQ(priceOf(1, "000001", "000001"), 10);
    EXPECT_EQ(priceOf(1, "000002", "000003").toString(), "6.5");
    EXPECT_EQ(listPrice(1, "KALK", "000002").unit, "VRA");
    EXPECT_EQ(priceOf(2, "000002", "000003"), 20);
    const auto lines = Cursor(Klprz::code).range(Key("A", "KALK")).all();
    ASSERT_EQ(lines.size(), 1) << "A line without a customer is dropped";
    EXPECT_EQ(lines[0].kp_klnam, "WEGENBOUW DE LEIEMEERS BV");
}

TEST_F(ProductFormTest, ItsTermsAreUndoneAndDeletedWithIt)
{
    user.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    // The discount line is deleted in the form alone, so undo must leave the stored one in place.
    open("aanvoer", {"MENGPUIN"}).press(keys::edit).click("Kortingen werf").press(keys::deleteLine).press(keys::undo);
    EXPECT_TRUE(exists(Klkort::code, "A", "MENGPUIN"));

    // Without customer prices the form has no control for the discounts, yet deleting the product
    // must still remove its discounts and prices, or they would stay behind without a product.
    sysvar.klantprijzen = false;
    const FormDriver form = open("aanvoer", {"MENGPUIN"});
    EXPECT_EQ(form.form().control("kk_kort"), nullptr);
    form.as<tmqdataform>().nvdelete(true);
    EXPECT_FALSE(exists(Klkort::code, "A", "MENGPUIN"));
    EXPECT_FALSE(exists(Klprz::code, "A", "MENGPUIN"));
}

} // namespace
} // namespace quendral
