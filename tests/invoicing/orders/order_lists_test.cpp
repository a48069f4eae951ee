/*
 * Checks the order lists and the purge by driving them from the action menu of an open order form,
 * as a user would. The fixture seeds one order with open lines and one whose single line is
 * closed, and the tests tell the two apart by the article texts in the printed output. A handler
 * for the coming dialog is registered before the menu entry is picked, because the dialog comes up
 * during that pick.
 */
#include "invoicing/register_invoicing.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/f_dohpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hohpx.h"
#include "schema/f_hopx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct OrderListsTest : FormTest {
    OrderListsTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        // Delivery week 5 of 2027 stands on the header, and the plate line below has no week of
        // its own, so this is the week it is planned in.
        addRow(
            "f_hopx",
            {{"ho_nr", "00000001"}, {"ho_klt", "000001"}, {"ho_naam", "EERSTE"}, {"ho_levjj", 2027}, {"ho_levww", 5}});
        addRow("f_dopx",
               {{"do_nr", "00000001"}, {"do_det", "000020"}, {"do_art", "PLAAT"}, {"do_oms", "Plaat"}, {"do_aant", 3}});
        // This line carries its own week 2, which goes before the header's week 5.
        addRow("f_dopx", {{"do_nr", "00000001"},
                          {"do_det", "000040"},
                          {"do_art", "LAT"},
                          {"do_oms", "Lat"},
                          {"do_aant", 5},
                          {"do_levjj", 2027},
                          {"do_levww", 2}});
        addRow("f_hopx", {{"ho_nr", "00000002"}, {"ho_klt", "000001"}, {"ho_naam", "EERSTE"}});
        // Quantity 0 with do_afboekcode J makes this line count as closed; as the order's single
        // line it also makes order 00000002 ready for the purge.
        addRow("f_dopx", {{"do_nr", "00000002"},
                          {"do_det", "000020"},
                          {"do_art", "KIT"},
                          {"do_oms", "Kit"},
                          {"do_aant", 0},
                          {"do_afboekcode", "J"}});
    }

    ScriptedPrinting desk;
};

TEST_F(OrderListsTest, OpenLinesByOrderAndByPromisedWeek)
{
    const FormDriver order = open("order", {"00000001"});
    onDialog("prtopord", [](const FormDriver& list) { list.click("btOk"); });
    order.press(keys::actions).pickFromMenu("Lijst open orders");
    QStringList printed = desk.lastLines();
    EXPECT_EQ(printed.filter("Plaat").size(), 1) << printed.join("\n").toStdString();
    EXPECT_TRUE(printed.filter("Kit").isEmpty()) << "closed";

    onDialog("prtordpla", [](const FormDriver& list) { list.click("btOk"); });
    order.press(keys::actions).pickFromMenu("Productie planning");
    printed = desk.lastLines();
    // indexOf with a regular expression matches whole strings, hence the .* on both sides.
    const auto lath = printed.indexOf(QRegularExpression(".*Lat.*"));
    const auto plate = printed.indexOf(QRegularExpression(".*Plaat.*"));
    // A missing text gives index -1, which would pass as smaller than the plate's index, so the
    // lath must be found first.
    EXPECT_TRUE(lath >= 0 && lath < plate) << "week 2 before week 5" << printed.join("\n").toStdString();
}

TEST_F(OrderListsTest, APurgeDeletesTheOrdersThatAreDoneAndKeepsThemInTheHistory)
{
    // Set before the purge runs, so that the deleted order is kept in the history.
    sysvar.ordhist = true;
    const FormDriver order = open("order", {"00000001"});
    // The answer has to be ready before the purge puts its question.
    user.answers = {Answer::Yes};
    onDialog("cleanord", [](const FormDriver& purge) { purge.click("btOk"); });
    order.press(keys::actions).pickFromMenu("Uitzuiveren");
    EXPECT_FALSE(exists(F_hopx::code, "00000002"));
    EXPECT_TRUE(Cursor(F_dopx::code).prefix({"00000002"}).all().empty());
    EXPECT_TRUE(exists(F_hopx::code, "00000001")) << "it has open lines";
    // One history header means order 00000002 was moved and order 00000001, still open, was not
    // copied along.
    ASSERT_EQ(Cursor<F_hohpx>().all().size(), 1u);

    onDialog("prtohist", [](const FormDriver& list) { list.click("btOk"); });
    order.press(keys::actions).pickFromMenu("Historiek orders");
    EXPECT_EQ(desk.lastLines().filter("Kit").size(), 1) << desk.lastLines().join("\n").toStdString();
    sysvar.ordhist = false;
}

} // namespace
} // namespace quendral
