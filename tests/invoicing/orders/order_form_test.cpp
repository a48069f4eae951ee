#include "invoicing/register_invoicing.h"
#include "lib/appl/code_lists.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dohpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hohpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ropx.h"
#include "schema/klpx.h"
#include "schema/lppx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

struct OrderFormTest : FormTest {
    OrderFormTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        sysvar.updvoor = true;
        sysvar.laatsteprijs = true;
        ms_klprgroep = "1";
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}, {"Export", "E"}};
        addRow("klpx", {{"kl_cod", "000042"},
                        {"kl_nam", "EXPORT BV"},
                        {"kl_opv", "EXPORT"},
                        {"kl_srt", "U"},
                        {"kl_t", "F"},
                        {"kl_kort", 3},
                        {"kl_mnt", "000001"}});
        addRow("f_grpx", {{"gr_cod", "BOU"}, {"gr_oms", "Bouwmaterialen"}});
        addRow("mapx", {{"ma_code", "PL"}, {"ma_maat1n", "Lengte"}, {"ma_maat1f", "Long."}, {"ma_maat2f", "Larg."}});
        addRow("f_arpx", {{"ar_grc", "BOU"},
                          {"ar_cod", "PLAAT"},
                          {"ar_omn", "Plaat"},
                          {"ar_omf", "Plaque"},
                          {"ar_nve", "M2"},
                          {"ar_btw", "3"},
                          {"ar_vkp1", 12},
                          {"ar_mtcod", "PL"},
                          {"ar_maat1", "Lengte"},
                          {"ar_maat2", "Breedte"},
                          {"ar_afm1", 1},
                          {"ar_afm2", 1},
                          {"ar_afr", 2}});
        addRow("f_arpx", {{"ar_grc", "BOU"}, {"ar_cod", "KIT"}, {"ar_omn", "Kit"}, {"ar_type", "G"}});
    }

    static F_arpx plate() { return *find(F_arpx::arcod, "BOU", "PLAAT"); }

    /// A new order for the customer with a line of three plates of 2 by 1.5.
    FormDriver orderWithPlates()
    {
        const FormDriver form = open("order");
        form.press(keys::create).enter("keyKlant", "42");
        form.click("Detail");
        form.choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "PLAAT");
        onDialog("ingmato", [](const FormDriver& dimensions) { dimensions.type("2\t1.5\t"); });
        form.enter("txtAantal", "3");
        return form;
    }

    ScriptedPrinting desk;
};

TEST_F(OrderFormTest, AnOrderTakesItsCustomerAndAnArticleWithDimensionsAndBooksWhatIsOrderedAtSave)
{
    const FormDriver form = orderWithPlates();
    EXPECT_EQ(form.text("txtOms"), "Plaque") << "in the order's language";
    EXPECT_EQ(form.text("cbxBtwLijn"), "Export") << "an export order keeps its code";
    EXPECT_EQ(form.text("txtNulev"), "3.00");
    form.press(keys::newLine).enter("txtOms", "Levering op de werf vóór 8 uur");
    EXPECT_EQ(plate().ar_ibo, 0) << "nothing is booked before the save";

    onDialog("prtord", [](const FormDriver& print) { print.click("btOk"); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);
    ASSERT_EQ(desk.prints.size(), 1u) << "the confirmation" << user.messages.join("|").toStdString();

    const F_hopx order = *find(F_hopx::code, "00000001");
    EXPECT_EQ(std::tie(order.ho_klt, order.ho_naam, order.ho_taal, order.ho_stbtw, order.ho_glkort, order.ho_detail),
              std::tuple("000042", "EXPORT", "F", "E", 3, true));
    const auto lines = Cursor(F_dopx::code).prefix({"00000001"}).all();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::tie(lines[0].do_inhoud, lines[0].do_afm1, lines[0].do_afm2, lines[0].do_aant, lines[0].do_maat1,
                       lines[0].do_maat2, lines[0].do_key),
              std::tuple(3, 2, 1.5_d, 9, "Long.", "Larg.", "00000001000020000020"));
    EXPECT_EQ(lines[1].do_oms, "Levering op de werf vóór 8 uur");
    EXPECT_TRUE(exists(F_ropx::code, "00000001", "000020"));
    EXPECT_EQ(plate().ar_ibo, 3);
    EXPECT_TRUE(exists(Lppx::code, "000042", "BOU", "PLAAT"));

    // A change books the difference; deleting the line books the rest back.
    onDialog("ingmato", [](const FormDriver& dimensions) { dimensions.type("\t\t"); });
    form.press(keys::edit).click("Detail");
    GridDriver(form, "lijnen_BrowseList").click(0);
    EXPECT_EQ(form.text("txtOms"), "Plaque");
    form.enter("txtAantal", "5");
    form.press(keys::save);
    EXPECT_EQ(plate().ar_ibo, 5);
    user.answers = {Answer::Yes};
    form.press(keys::edit).click("Detail");
    GridDriver(form, "lijnen_BrowseList").click(0);
    form.press(keys::deleteLine).press(keys::save);
    EXPECT_EQ(plate().ar_ibo, 0);
}

TEST_F(OrderFormTest, TheHeaderIsCheckedBeforeAnyLineIsStored)
{
    const FormDriver form = open("order");
    form.press(keys::create);
    form.click("Detail");
    EXPECT_EQ(user.messages.value(0), "Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen");
    form.press(keys::save);
    EXPECT_EQ(user.messages.value(1), "Er dient een klant te worden ingevuld");
    EXPECT_EQ(form.status(), FormStatus::Edit);
    EXPECT_TRUE(Cursor<F_dopx>().isEmpty());

    user.answers = {Answer::Yes};
    form.press(keys::undo);
    EXPECT_EQ(lastNumber("ORD"), 0) << "the number goes back";
}

TEST_F(OrderFormTest, ACancelledArticleIsRefused)
{
    const FormDriver form = open("order");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "KIT");
    EXPECT_EQ(user.messages.value(0), "Dit artikel is geannuleerd, het kan niet meer worden opgenomen in het order");
    EXPECT_EQ(form.focus(), "keyArtikel");
}

TEST_F(OrderFormTest, ADeletedOrderBooksBackAndGoesToTheHistoryWhenAsked)
{
    sysvar.ordhist = true;
    const FormDriver form = orderWithPlates();
    onDialog("prtord", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    ASSERT_EQ(plate().ar_ibo, 3);

    user.answers = {Answer::Yes, Answer::Yes};
    form.press(keys::actions).pickFromMenu("Schrappen");
    EXPECT_FALSE(exists(F_hopx::code, "00000001"));
    EXPECT_TRUE(Cursor<F_dopx>().isEmpty());
    EXPECT_EQ(plate().ar_ibo, 0);
    const QString number = QString::number(today().year() % 100).rightJustified(2, u'0') + "00000001";
    EXPECT_TRUE(exists(F_hohpx::code, number)) << user.messages.join("|").toStdString() << number.toStdString();
    EXPECT_EQ(Cursor(F_dohpx::code).prefix({number}).all().size(), 1u);
    sysvar.ordhist = false;
}

TEST_F(OrderFormTest, MaakLevBonDeliversWhatIsDueNowAndTheNotePrintsWhatStaysOpen)
{
    Klpx customer = *find(Klpx::code, "000042");
    customer.kl_lvb_backorders = true;
    update(customer);
    sysvar.levbon_backorders = 3;
    F_arpx article = plate();
    article.ar_vor = 10;
    update(article);

    const FormDriver form = orderWithPlates();
    form.enter("txtNulev", "1");
    onDialog("prtord", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    ASSERT_EQ(plate().ar_ibo, 3);

    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Maak LevBon");
    const auto noteLines = Cursor(F_dlpx::code).prefix({"00000001"}).all();
    ASSERT_EQ(noteLines.size(), 1u) << "the text line has nothing to deliver";
    EXPECT_EQ(noteLines[0].dl_inhoud, 1);
    const F_arpx after = plate();
    EXPECT_EQ(std::tie(after.ar_vor, after.ar_ibo), std::tuple(9, 2));
    const F_dopx left = Cursor(F_dopx::code).prefix({"00000001"}).all().at(0);
    EXPECT_EQ(std::tie(left.do_inhoud, left.do_afboekcode), std::tuple(2, ""));

    const FormDriver note = open("levbon", {"00000001"});
    EXPECT_EQ(note.text("keyNummer"), "00000001");
    onDialog("prtlvb", [](const FormDriver& print) { print.click("btOk"); });
    note.press(keys::actions).pickFromMenu("Afdrukken");
    const QStringList printed = desk.lastLines();
    EXPECT_TRUE(printed.filter("BackOrders").size() == 1) << printed.join("\n").toStdString();
    EXPECT_EQ(printed.filter("Plaque").size(), 2) << "delivered, and still open";
    sysvar.levbon_backorders = 0;
}

TEST_F(OrderFormTest, Gallery)
{
    showGallery();
}

} // namespace
} // namespace quendral
