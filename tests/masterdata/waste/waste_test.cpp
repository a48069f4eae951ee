/*
 * Drives the lists of waste flows, their detail dialogs and the combination form on the demo rows.
 * What a dialog has to do is registered with onDialog before the click that opens it.
 */
#include "lib/numbering/counters.h"
#include "platform/db/lock.h"
#include "schema/cbklpr.h"
#include "schema/transp.h"
#include "schema/vedizizu.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

struct WasteTest : MasterdataTest {
    WasteTest() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(WasteTest, ACustomersFlowNeedsOneSiteOrATransporter)
{
    onDialog("vedizizu_klant_details", [](const FormDriver& details) {
        // The first OK finds nothing filled in (onvolledig), the second finds both an origin and a
        // destination (onjuist). With both cleared and a transporter picked, the last OK is
        // accepted.
        details.click("btOk").enter("fp_herkomst", "2").enter("fp_bestemming", "2").click("btOk");
        details.enter("fp_herkomst", "").enter("fp_bestemming", "");
        details.click("fp_transporteur").press(Qt::Key_F9).click("btOk");
    });
    const FormDriver list = open("vedizizu_klant", {"000001"}).click("btToevoegen");
    EXPECT_EQ(user.messages,
              (QStringList{KiesTaal("_vedizizu.Gegevens onvolledig"), KiesTaal("_vedizizu.Gegevens onjuist")}));
    EXPECT_EQ(find(Vedizizu::klthk, "000001").value().fp_transporteur, "000001");
    EXPECT_EQ(find(Transp::code, "000001").value().tr_naam, "BOUWWERKEN VERHELST NV");
    EXPECT_EQ(GridDriver(list).texts().size(), 1);

    user.answers = {Answer::Yes};
    list.click("btVerwijderen");
    EXPECT_FALSE(exists(Vedizizu::klthk, "000001"));
}

TEST_F(WasteTest, AFlowIsLockedWhileItIsEditedAndASuppliersNeedsAnOrigin)
{
    Vedizizu flow = find(Vedizizu::klthk, "000005").value();
    const FormDriver list = open("vedizizu_leverancier", {"000005"});
    {
        // The double click comes while the flow is locked elsewhere and before a handler is
        // registered, so no dialog may open. The lock ends with this block.
        const Lock elsewhere(flow);
        GridDriver(list).doubleClick(0);
    }
    onDialog("vedizizu_leverancier_details", [&](const FormDriver& details) {
        // The open dialog holds the flow's lock itself; the check after it closes shows that the
        // lock was given back.
        EXPECT_FALSE(Lock::tryTake(flow));
        details.enter("fp_herkomst", "").click("btOk").enter("fp_herkomst", "2").click("btOk");
    });
    GridDriver(list).doubleClick(0);
    EXPECT_EQ(user.messages, QStringList{"Herkomst is verplicht"});
    EXPECT_TRUE(Lock::tryTake(flow));
    EXPECT_TRUE(exists(Vedizizu::klthk, "000005", "000002"));
}

TEST_F(WasteTest, ACombinationIsNumberedAndAnAbandonedOneGivesItsNumberBack)
{
    user.answers = {Answer::Yes};
    // Undo returns the number it had drawn, so the counter is back at 1 and the next combination
    // becomes 000002, not 000003.
    const FormDriver form = open("klant_produkten").press(keys::create).press(keys::undo);
    EXPECT_EQ(lastNumber("CKP"), 1);
    form.press(keys::create).type("3\n").press(keys::save);
    EXPECT_EQ(find(Cbklpr::code, "000002").value().kp_klnam, "TUINAANLEG GROENHOF");
}

} // namespace
} // namespace quendral
