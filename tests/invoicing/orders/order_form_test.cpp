/*
 * Plays a user at the order form and checks the widgets, the stored rows and the pages that `desk`
 * catches. An order goes from its customer and lines through a save, which for a new order opens
 * the print choice `ordsel`, to a delivery note made from the menu, and in the longest test on to
 * an invoice and a warehouse note. Dialog handlers, answers and inputs are put ready before the
 * key or click that asks for them. Quantities run in two measures, plates and square metres, so a
 * figure has to be read with its measure in mind.
 */
#include "invoicing/register_invoicing.h"
#include "invoicing/rules/order_print.h"
#include "invoicing/stock/central_stock.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/dossier/dossier.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dohpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hohpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ropx.h"
#include "schema/klpx.h"
#include "schema/lppx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "support/ui/small_screen.h"
#include "ui/form/commands.h"
#include "ui/layout/scrolling_content.h"

#include <QApplication>
#include <QScrollBar>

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
        // The order header copies from this row: the first test expects EXPORT from kl_opv as its
        // name, F as its language and 3 as its global discount. The F is also why the plate shows
        // as Plaque.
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

    // Reads the row again at every call, so a check after a save sees the new stock figures. A
    // copy taken before it would keep the old ones.
    static F_arpx plate() { return *find(F_arpx::arcod, "BOU", "PLAAT"); }

    /// A new order for the customer with a line of three plates of 2 by 1.5.
    FormDriver orderWithPlates()
    {
        // The order is returned unsaved and still on its first line, so a test can go on typing in
        // it, as with txtNulev, before it presses save itself.
        const FormDriver form = open("order");
        form.press(keys::create).enter("keyKlant", "42");
        form.click("Detail");
        form.choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "PLAAT");
        // Entering the quantity opens ingmato, so its handler has to be there first. 3 plates of 2
        // by 1.5 make 3 x 2 x 1.5 = 9 square metres, stored as do_aant beside the 3 plates in
        // do_inhoud.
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

    // The choice comes up during the save of a new order. Its btOk prints the confirmation
    // straight away; btCancel, used in other tests, leaves the order stored just the same.
    onDialog("ordsel", [](const FormDriver& choice) { choice.click("btOk"); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);
    ASSERT_EQ(desk.prints.size(), 1u) << "the confirmation" << user.messages.join("|").toStdString();

    const F_hopx order = *find(F_hopx::code, "00000001");
    EXPECT_EQ(std::tie(order.ho_klt, order.ho_naam, order.ho_taal, order.ho_stbtw, order.ho_glkort, order.ho_detail),
              std::tuple("000042", "EXPORT", "F", "E", 3, true));
    const auto lines = Cursor(F_dopx::code).prefix({"00000001"}).all();
    ASSERT_EQ(lines.size(), 2u);
    // do_key joins the order number 00000001, the heading 000020 and the detail 000020. The parts
    // have 8, 6 and 6 positions, so the first eight are the order's prefix.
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
    // The dimensions are asked again, and the two tabs keep 2 by 1.5. Going from 3 to 5 adds 2 to
    // the 3 already booked; booking the whole new quantity again would give 8.
    form.enter("txtAantal", "5");
    form.press(keys::save);
    EXPECT_EQ(plate().ar_ibo, 5);
    user.answers = {Answer::Yes};
    form.press(keys::edit).click("Detail");
    GridDriver(form, "lijnen_BrowseList").click(0);
    form.press(keys::deleteLine).press(keys::save);
    EXPECT_EQ(plate().ar_ibo, 0);
}

TEST_F(OrderFormTest, ALineThatIsOnlyPassedThroughKeepsItsQuantity)
{
    // A line of pieces that has been delivered in part: 3 of its 4 still open.
    addRow("f_hopx", {{"ho_nr", "00000007"}, {"ho_klt", "000042"}, {"ho_mnt", "000001"}, {"ho_dat", today()}});
    // Stored straight into the table, with do_inhoud 4 and do_aant 3 set apart on purpose. Working
    // out do_aant afresh from do_inhoud when the field is left would turn the 3 into 4, which the
    // check at the end would catch.
    addRow("f_dopx", {{"do_nr", "00000007"},
                      {"do_rnr", "000020"},
                      {"do_det", "000020"},
                      {"do_oms", "Paletten"},
                      {"do_inhoud", 4},
                      {"do_aant", 3},
                      {"do_hoev", true},
                      {"do_stuks", 3},
                      {"do_vkp", 10}});
    const FormDriver form = open("order", {"00000007"});
    form.press(keys::edit).click("Detail");
    GridDriver(form, "lijnen_BrowseList").click(0);
    form.click("txtAantal").press(Qt::Key_Tab);
    form.press(keys::save);
    EXPECT_EQ(Cursor(F_dopx::code).prefix({"00000007"}).all().at(0).do_aant, 3);
}

// Two lines stand ready, with the second one current. Up goes to the first, Down back to the
// second, and Down once more finds no line to go to and appends an empty third.
TEST_F(OrderFormTest, TheStepButtonsMoveAlongTheLinesAndMakeANewOneAfterTheLast)
{
    const FormDriver form = orderWithPlates();
    form.press(keys::newLine).enter("txtOms", "Levering op de werf");
    form.click("lijnen_btDtUp");
    EXPECT_EQ(form.text("txtOms"), "Plaque");
    form.click("lijnen_btDtDown");
    EXPECT_EQ(form.text("txtOms"), "Levering op de werf");
    form.click("lijnen_btDtDown");
    EXPECT_EQ(GridDriver(form, "lijnen_BrowseList").texts().size(), 3) << "a new line after the last";
    EXPECT_EQ(form.text("txtOms"), "");
}

// Ok refuses a line without an account: the focus goes to keyImpu and the grid stays at one line.
// With the account there it moves to the next line, made new when the current one is the last. The
// field that gets the focus depends on that next line: cbxGroep when it has no article, txtOms
// when it has one.
TEST_F(OrderFormTest, OkWantsTheLinesAccountAndGoesOnAtTheGroupOrTheDescriptionOfTheNextLine)
{
    const FormDriver form = open("order");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("txtOms", "Levering op de werf").enter("keyImpu", "").click("lijnen_Ok");
    EXPECT_EQ(form.focus(), "keyImpu");
    EXPECT_EQ(GridDriver(form, "lijnen_BrowseList").texts().size(), 1);
    form.type("700000\n");
    EXPECT_EQ(GridDriver(form, "lijnen_BrowseList").texts().size(), 2) << "Enter on the account is Ok";
    EXPECT_EQ(form.focus(), "cbxGroep") << "a new line has no article yet";

    form.choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "PLAAT");
    onDialog("ingmato", [](const FormDriver& dimensions) { dimensions.type("2\t1.5\t"); });
    form.enter("txtAantal", "3");
    form.click("lijnen_btDtUp").click("lijnen_Ok");
    EXPECT_EQ(form.text("txtOms"), "Plaque");
    EXPECT_EQ(form.focus(), "txtOms") << "a line with an article";
}

TEST_F(OrderFormTest, TheLineThatANewOrderStartsWithIsNotStoredWhileNothingIsWrittenInIt)
{
    // The Detail page starts a line; the user adds one of his own after it, by the button and by Ok.
    for (const char* adds : {"lijnen_btDtNew", "lijnen_Ok"}) {
        // Each round draws a number of its own, which is why it is read from the form below, and
        // closes its form so that the next round starts from a fresh one.
        const FormDriver form = open("order");
        form.press(keys::create).enter("keyKlant", "42").click("Detail");
        ASSERT_EQ(GridDriver(form, "lijnen_BrowseList").texts().size(), 1) << adds;
        form.click(adds).enter("txtOms", "Levering op de werf").enter("txtPrijs", "25");
        ASSERT_EQ(GridDriver(form, "lijnen_BrowseList").texts().size(), 2) << adds;
        onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
        // Before the save the grid shows two lines, the untouched first one and the user's own;
        // the save leaves the untouched one out of the table and drops it from the grid.
        form.press(keys::save);
        ASSERT_EQ(form.status(), FormStatus::Browse) << adds;

        const QString number = form.text("keyNummer");
        const auto lines = Cursor(F_dopx::code).prefix({number}).all();
        ASSERT_EQ(lines.size(), 1u) << adds;
        EXPECT_EQ(std::tie(lines[0].do_oms, lines[0].do_vkp), std::tuple("Levering op de werf", 25)) << adds;
        EXPECT_EQ(GridDriver(form, "lijnen_BrowseList").texts().size(), 1) << adds;
        form.close();
    }
}

TEST_F(OrderFormTest, TheDetailTotalIsWhatTheConfirmationBillsForTheLines)
{
    // 3.333 at 7.77 less 10 %: 25.90 less 2.59 is 23.31 on the confirmation, the note and the invoice; the net price
    // rounded first would make it 23.30.
    const FormDriver form = open("order");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    // In full: 3.333 x 7.77 = 25.89741 gives 25.90, and 10 % of it is 2.59. The other way, 7.77
    // less 10 % is 6.993, rounded 6.99, and 6.99 x 3.333 = 23.29767 gives 23.30. The customer's
    // global discount of 3 % stays out of this label.
    form.enter("txtOms", "Zand").enter("txtAantal", "3.333").enter("txtPrijs", "7.77").enter("txtKorting", "10");
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 23.31");
    onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);
    const auto printed = printedOrder(form.text("keyNummer"));
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->rows.at(0).totprijs, 23.31_d);
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 23.31");
}

TEST_F(OrderFormTest, TheDetailTotalLeavesOutWhatIsDelivered)
{
    // 4 at 9.50, all of it delivered now, and 5 at 11 that wait: after the note only the 55.00 is still ordered.
    const FormDriver form = open("order");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    // 4 x 9.50 = 38.00 and 5 x 11 = 55.00 make the 93.00 before the delivery. The second line
    // needs its txtNulev set to 0, as the form fills in what is ordered and the 5 would otherwise
    // go along on the note.
    form.enter("txtOms", "Zand").enter("txtAantal", "4").enter("txtPrijs", "9.50").enter("txtNulev", "4");
    form.press(keys::newLine).enter("txtOms", "Grind").enter("txtAantal", "5").enter("txtPrijs", "11");
    form.enter("txtNulev", "0");
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 93.00");
    onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);

    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Maak LevBon");
    const auto lines = Cursor(F_dopx::code).prefix({form.text("keyNummer")}).all();
    ASSERT_EQ(lines.size(), 2u);
    // The delivered line stays in the order with a quantity of 0, so it has to add nothing to the
    // total.
    EXPECT_EQ(std::tie(lines[0].do_aant, lines[1].do_aant), std::tuple(0, 5));
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 55.00");
}

TEST_F(OrderFormTest, ALineDeliveredInFullIsNotConfirmedAgain)
{
    // 62.80 and 92.60 wait, the 11.00 of transport goes now. The customer's global discount is 3 %.
    const FormDriver form = open("order");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("txtOms", "Zand").enter("txtAantal", "4").enter("txtPrijs", "15.70").enter("txtNulev", "0");
    form.press(keys::newLine).enter("txtOms", "Grind").enter("txtAantal", "2").enter("txtPrijs", "46.30");
    form.enter("txtNulev", "0");
    form.press(keys::newLine).enter("txtOms", "Transport").enter("txtAantal", "1").enter("txtPrijs", "11");
    form.enter("txtNulev", "1");
    onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);
    // 62.80 + 92.60 + 11.00 = 166.40, and 3 % of it is 4.992, rounded 4.99, which leaves 161.41.
    // The first label shows the lines alone, the second what is left after the global discount.
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 166.40");
    EXPECT_EQ(form.text("lblTotaalAfdruk"), "Afgedrukt, met globale korting en port : 161.41");

    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Maak LevBon");
    ASSERT_EQ(user.messages.last(), "Leveringsbon 00000001 is aangemaakt.");
    // With the transport gone 62.80 + 92.60 = 155.40 remains; 3 % is 4.662, rounded 4.66, so
    // 150.74. The discount is worked out anew on what is open, and the same two figures must turn
    // up on the confirmation below, there with a decimal comma.
    EXPECT_EQ(form.text("lblTotaal"), "Totaal : 155.40");
    EXPECT_EQ(form.text("lblTotaalAfdruk"), "Afgedrukt, met globale korting en port : 150.74");

    // The confirmation bills the two lines that wait, less 3 % of them: what the form says.
    onDialog("prtord", [](const FormDriver& print) { print.click("btOk"); });
    form.press(keys::print);
    const QStringList confirmation = desk.lastLines();
    const QString shown = confirmation.join("\n");
    EXPECT_EQ(confirmation.filter("Transport"), QStringList()) << shown.toStdString();
    EXPECT_EQ(confirmation.filter("Zand").size(), 1) << shown.toStdString();
    EXPECT_EQ(confirmation.filter("-4,66").size(), 1) << shown.toStdString();
    // The customer reads French.
    EXPECT_EQ(confirmation.filter(QRegularExpression("^Total \\| 150,74 \\|")).size(), 1) << shown.toStdString();

    // The note of the transport: its form says what its print takes off.
    const FormDriver note = open("levbon", {"00000001"});
    note.click("Detail");
    EXPECT_EQ(note.text("lblTotaal"), "Totaal zendnota excl. : 11.00");
    EXPECT_EQ(note.text("lblTotaalAfdruk"), "Afgedrukt, met globale korting en port : 10.67");
    onDialog("prtlvb", [](const FormDriver& print) {
        // A click turns the box over, so it is clicked just when it is off; clicking it blindly
        // could switch off the prices that the check of the total needs.
        if (print.text("chkPrijzen") == "0")
            print.click("chkPrijzen");
        print.click("btOk");
    });
    note.press(keys::print);
    EXPECT_EQ(desk.lastLines().filter(QRegularExpression("^Total \\| 10,67 \\|")).size(), 1)
        << desk.lastLines().join("\n").toStdString();
}

TEST_F(OrderFormTest, ANewOrderStartsOnItsDrawnNumberAndEnterGoesOnToTheCustomer)
{
    const FormDriver form = open("order");
    form.press(keys::create);
    EXPECT_EQ(form.focus(), "keyNummer");
    form.type("\n");
    EXPECT_EQ(form.focus(), "keyKlant");
    form.type("42\n");
    EXPECT_EQ(form.text("keyKlant"), "000042");
    EXPECT_EQ(form.text("keyNummer"), "00000001") << "the number cannot be typed over";
}

TEST_F(OrderFormTest, TheHeaderIsCheckedBeforeAnyLineIsStored)
{
    const FormDriver form = open("order");
    form.press(keys::create);
    form.click("Detail");
    // Detail refuses to start lines without a customer, and save refuses to store the header. The
    // messages pile up in the order they came, so 0 is from Detail and 1 from the save; value()
    // gives an empty string when one is missing, which fails the check without stopping the test.
    EXPECT_EQ(user.messages.value(0), "Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen");
    form.press(keys::save);
    EXPECT_EQ(user.messages.value(1), "Er dient een klant te worden ingevuld");
    EXPECT_EQ(form.status(), FormStatus::Edit);
    EXPECT_TRUE(Cursor<F_dopx>().isEmpty());

    user.answers = {Answer::Yes};
    // The number was drawn at create, before anything was stored. Undo asks first, and the Yes
    // gives the number back: the counter stands at 0 again, so no gap is left in the order
    // numbers.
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
    onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
    form.press(keys::save);
    ASSERT_EQ(plate().ar_ibo, 3);

    user.answers = {Answer::Yes, Answer::Yes};
    form.press(keys::actions).pickFromMenu("Schrappen");
    EXPECT_FALSE(exists(F_hopx::code, "00000001"));
    EXPECT_TRUE(Cursor<F_dopx>().isEmpty());
    EXPECT_EQ(plate().ar_ibo, 0);
    // The history puts two digits of the year before the order number: in 2026 that is 26 +
    // 00000001 = 2600000001. The modulo drops the century and the padding keeps two digits, 2005
    // giving 05.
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
    // One of the three plates goes now. That takes the stock from 10 to 9 and what is on order
    // from 3 to 2, and leaves 2 on the order line; these figures are all plates.
    form.enter("txtNulev", "1");
    onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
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

TEST_F(OrderFormTest, FromOrderToNoteToInvoiceAndFromWarehouseNoteToNoteWithOneCentralStock)
{
    appl.fact = true;
    sysvar.backisaant = true;
    Klpx customer = *find(Klpx::code, "000042");
    customer.kl_lvb_backorders = true;
    update(customer);
    sysvar.levbon_backorders = 3;
    F_arpx article = plate();
    article.ar_vor = 10;
    // The plates get B-02 and the laths A-01, so a picking list by location has to put the laths
    // first, although their order is the later one.
    article.ar_magazijn = "B-02";
    update(article);
    addRow("f_arpx", {{"ar_grc", "BOU"},
                      {"ar_cod", "LAT"},
                      {"ar_omn", "Lat"},
                      {"ar_omf", "Latte"},
                      {"ar_vkp1", 2},
                      {"ar_vor", 50},
                      {"ar_magazijn", "A-01"}});
    // The building materials are counted in a stock that another dossier shares.
    F_grpx group = *find(F_grpx::code, "BOU");
    // Both groups name the same central group CEN, though they are called BOU here and BMA in the
    // other dossier. That shared name is what joins their articles with the code PLAAT to one
    // stock figure.
    group.gr_voorraad_centraal = true;
    group.gr_voorraad_centraal_groep = "CEN";
    update(group);
    makeDossierFolders("STOCK");
    makeDossierFolders("OTHER");
    Database other(dossierLocation("OTHER"), currentDatabase().schema());
    other.migrate();
    {
        // Inside this block `other` is the current database, so addRow writes there; the end of
        // the block turns back to the first. The 99 on its article must not show up later: the
        // check near the end wants 7, the shared figure, from both sides.
        UseDatabase use(other);
        addRow("f_grpx", {{"gr_cod", "BMA"}, {"gr_voorraad_centraal", true}, {"gr_voorraad_centraal_groep", "CEN"}});
        addRow("f_arpx", {{"ar_grc", "BMA"}, {"ar_cod", "PLAAT"}, {"ar_vor", 99}});
    }
    appl.voorraad_dossiers = "TEST.DOS;STOCK.DOS:2;OTHER.DOS";
    appl.voorraad_dossier_stock = "STOCK.DOS";
    // Started when the groups, the article's stock of 10 and the list of dossiers are all in
    // place; the 10 is the figure that the deliveries below count down from.
    startCentralStock();

    // An order of three plates of 2 by 1.5 with a text line; one plate goes now. Stored, it asks what to print.
    const FormDriver form = orderWithPlates();
    form.enter("txtNulev", "1");
    form.press(keys::newLine).enter("txtOms", "Levering op de werf");
    onDialog("ordsel", [](const FormDriver& choice) {
        EXPECT_EQ(choice.title(), "Afdruk selectie");
        choice.choose("opgKeuze", "Afdruk orderbevestiging").click("btOk");
    });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    ASSERT_EQ(desk.prints.size(), 1u) << "the confirmation, at once";
    EXPECT_EQ(desk.lastLines().filter("Plaque").size(), 1) << desk.lastLines().join("\n").toStdString();
    // What the dossiers have on order is counted in square metres, the quantity of the lines.
    EXPECT_EQ(oVoorraad()->get_inorder("BOU", "PLAAT"), Decimal(9));

    // "Maak LevBon": the plate to deliver now, out of stock and off the order; the rest stays open.
    user.answers = {Answer::Yes};
    form.press(keys::actions).pickFromMenu("Maak LevBon");
    ASSERT_EQ(Cursor(F_dlpx::code).prefix({"00000001"}).all().size(), 1u);
    EXPECT_EQ(user.messages.last(), "Leveringsbon 00000001 is aangemaakt.");
    // This 9 is plates, 10 less the one delivered, and not the 9 square metres of the check
    // before. On order, one plate takes off 2 x 1.5 = 3 square metres, so 9 becomes 6.
    EXPECT_EQ(oVoorraad()->get_invoorraad("BOU", "PLAAT"), Decimal(9));
    EXPECT_EQ(oVoorraad()->get_inorder("BOU", "PLAAT"), Decimal(6));
    const F_dopx rest = Cursor(F_dopx::code).prefix({"00000001"}).all().at(0);
    EXPECT_EQ(std::tie(rest.do_inhoud, rest.do_nulev, rest.do_afboekcode), std::tuple(2, 2, ""));

    // The note prints with what stays to be delivered, and becomes an invoice with its heading lines.
    const FormDriver note = open("levbon", {"00000001"});
    onDialog("prtlvb", [](const FormDriver& print) { print.click("btOk"); });
    note.press(keys::print);
    EXPECT_EQ(desk.lastLines().filter("BackOrders").size(), 1) << desk.lastLines().join("\n").toStdString();
    EXPECT_EQ(desk.lastLines().filter("Plaque").size(), 2) << "delivered, and still open";
    user.answers = {Answer::Yes, Answer::No};
    // Making the invoice takes the note away and opens the invoice form by itself, which is why
    // the test picks it up with opened() and does not open one.
    note.press(keys::actions).pickFromMenu("Aanmaken factuur");
    EXPECT_FALSE(exists(F_hlpx::code, "00000001"));
    const FormDriver invoice = opened("factuur");
    ASSERT_TRUE(invoice.isOpen());
    const auto invoiced = Cursor(F_dfpx::code).prefix({"F", invoice.text("keyNummer")}).all();
    ASSERT_EQ(invoiced.size(), 4u) << "three heading lines and the plate";
    EXPECT_TRUE(invoiced[0].df_oms.contains("00000001")) << invoiced[0].df_oms.toStdString();
    EXPECT_EQ(invoiced[3].df_aant, 3) << "one plate of 2 by 1.5";
    invoice.close();

    // A second order of laths, put with the open rest of the first on one warehouse note of the customer.
    form.press(keys::create).enter("keyKlant", "42");
    form.click("Detail");
    form.choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "LAT");
    form.enter("txtAantal", "20");
    onDialog("ordsel", [](const FormDriver& choice) {
        choice.choose("opgKeuze", "Aanmaak magazijnbon met backorders").click("btOk");
    });
    form.press(keys::save);
    ASSERT_EQ(find(F_hopx::code, "00000002")->ho_klt, "000042");
    const auto onNote = Cursor(F_dopx::magbon).range("00000001").all();
    ASSERT_EQ(onNote.size(), 2u);
    const QStringList picking = desk.lastLines();
    // indexOf with an expression wants the whole line to match, unlike filter, hence the .* at
    // both ends. A missing text gives -1, which is smaller than any position, so lath is tested
    // against 0 as well.
    const auto lath = picking.indexOf(QRegularExpression(".*Latte.*"));
    const auto plates = picking.indexOf(QRegularExpression(".*Plaque.*"));
    EXPECT_TRUE(lath >= 0 && lath < plates) << "by location" << picking.join("\n").toStdString();

    // The warehouse note becomes a delivery note of both orders.
    user.inputs = {"1"};
    runAction("magbon");
    EXPECT_EQ(user.messages.back(), "Aangemaakt: 00000002");
    const auto delivered = Cursor(F_dlpx::code).prefix({"00000002"}).all();
    EXPECT_EQ(std::ranges::count_if(delivered, [](const F_dlpx& line) { return !isBlank(line.dl_art); }), 2);
    EXPECT_TRUE(Cursor(F_dopx::magbon).range("00000001").all().empty());

    // Both dossiers read one figure of the plates: 10, less one delivered now and two later.
    EXPECT_EQ(oVoorraad()->get_invoorraad("BOU", "PLAAT"), Decimal(7));
    {
        UseDatabase use(other);
        // Asks for the figure as the other dossier would: its database is current, appl.dossier
        // carries its name, and a new tmqvoorraad is set up under both. The exchange keeps the old
        // name, which is put back afterwards.
        const QString dossier = std::exchange(appl.dossier, "OTHER.DOS");
        tmqvoorraad fromOther;
        fromOther.init_voorraaddossiers();
        EXPECT_EQ(fromOther.get_invoorraad("BMA", "PLAAT"), Decimal(7));
        appl.dossier = dossier;
    }
    stopCentralStock();
    appl.voorraad_dossiers.clear();
    appl.voorraad_dossier_stock.clear();
    appl.fact = false;
    sysvar.backisaant = false;
    sysvar.levbon_backorders = 0;
}

// A procedure from the menu changes the lines of the order on screen, which then shows them as they are now.
TEST_F(OrderFormTest, TheOrderShownFollowsItsWarehouseNoteDeliveredFromTheMenu)
{
    appl.fact = true;
    const FormDriver form = orderWithPlates();
    onDialog("ordsel", [](const FormDriver& choice) {
        choice.choose("opgKeuze", "Aanmaak magazijnbon zonder backorders").click("btOk");
    });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    ASSERT_EQ(Cursor(F_dopx::magbon).range("00000001").all().size(), 1u);
    ASSERT_EQ(form.text("txtAantal"), "3.00");

    user.inputs = {"1"};
    // The procedure runs without a key or click in the order form, which stays open. The 3.00
    // asserted before makes sure that there is an older figure to replace; both sides are then
    // compared as Decimals, so the way the screen writes the number does not matter.
    runAction("magbon");
    ASSERT_EQ(user.messages.back(), "Aangemaakt: 00000001");
    const F_dopx delivered = Cursor(F_dopx::code).prefix({"00000001"}).all().at(0);
    EXPECT_EQ(Decimal::parse(form.text("txtAantal")), delivered.do_inhoud) << form.text("txtAantal").toStdString();
    appl.fact = false;
}

TEST_F(OrderFormTest, BesideTheDockTheDetailPageKeepsTheOrderNumberInSight)
{
    const SmallScreen screen;
    const FormDriver form = open("order");
    form.press(keys::create).enter("keyKlant", "42");
    form.click("Detail");
    // The lines' grid takes the focus; where the form scrolls, it stays where it begins, with "Order" whole.
    ASSERT_TRUE(form.control("lijnen").widget()->isAncestorOf(QApplication::focusWidget()));
    // Without a ScrollingContent there is no scroll bar to check, but the width below is tested in
    // both cases. visibleRegion leaves out what is clipped, so it is as wide as the field when
    // none of its width is hidden.
    if (const auto* content = form.form().window()->findChild<ScrollingContent*>())
        EXPECT_EQ(content->horizontalScrollBar()->value(), 0);
    const QWidget& number = *form.control("keyNummer").widget();
    EXPECT_EQ(number.visibleRegion().boundingRect().width(), number.width());
}

TEST_F(OrderFormTest, Gallery)
{
    showGallery();
}

} // namespace
} // namespace quendral
