/*
 * Drives the screen on which articles used in a project are booked per module, from choosing the
 * project to deleting a line. The fixture fixes the clock and stores two articles, two projects
 * and two modules. New lines come from the dialog "verbrart", go to the module selected in the
 * grid and are checked in the table through linesOf(). The steps build on each other: editing and
 * deleting work on the lines that the dialog has added.
 */
#include "invoicing/register_invoicing.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_mvpx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pjkpx.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

struct ConsumptionTest : FormTest {
    ConsumptionTest()
    {
        registerInvoicing();
        // New lines take their date from this clock, which is why the test can expect 29 December
        // 2026.
        clock.setNow(DateTime(Date(2026, 12, 29)));
        F_grpx group;
        group.gr_cod = "BOU";
        group.gr_oms = "Bouwmaterialen";
        insert(group);
        for (const auto& [code, name, price] : {std::tuple{"PLAAT", "Plaat gips", 7}, {"PLANK", "Plank eik", 12}}) {
            F_arpx article;
            article.ar_grc = "BOU";
            article.ar_cod = code;
            article.ar_omn = name;
            article.ar_akp = price;
            insert(article);
        }
        for (const QString number : {"00000007", "00000008"}) {
            F_pjhpx project;
            project.ph_nr = number;
            project.ph_oms = "Project " + number.right(1);
            insert(project);
        }
        // Both modules belong to project 00000007; 00000008 stays without any, so that the refusal
        // to add lines can be tested.
        for (const auto& [det, name] : {std::pair{"000020", "Ruwbouw"}, {"000040", "Afwerking"}}) {
            F_pjkpx module;
            module.pk_pj = "00000007";
            module.pk_det = det;
            module.pk_vkoms = name;
            insert(module);
        }
    }
    static std::vector<F_mvpx> linesOf(const QString& module)
    {
        return Cursor(F_mvpx::mod).prefix({"00000007", module}).all();
    }
};

TEST_F(ConsumptionTest, LinesAreAddedPerModuleEditedAndDeleted)
{
    const FormDriver screen = open("verbruik");
    screen.click("btnNieuw");
    EXPECT_EQ(user.messages.last(), "Projectnummer is niet ingevuld !");

    // A project without modules opens nothing.
    screen.enter("keyProject", "8");
    screen.click("btnNieuw");
    EXPECT_EQ(user.messages.last(), "Er dient minstens één module aanwezig te zijn");

    screen.enter("keyProject", "7");
    const GridDriver modules(screen, "grdModules");
    EXPECT_EQ(modules.texts(), (QStringList{"Ruwbouw", "Afwerking"}));
    // Row 1 is Afwerking, module 000040. The selection decides where the dialog's lines go, and
    // module 000020 must stay empty.
    modules.click(1);
    // The script has to be in place before btnNieuw is clicked below, because that click opens the
    // dialog.
    onDialog("verbrart", [](const FormDriver& dialog) {
        // "PLA" is the start of two codes: the first of them counts.
        dialog.choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "PLA");
        EXPECT_EQ(dialog.text("txtOms"), "Plaat gips");
        EXPECT_EQ(dialog.focus(), "txtAantal");
        dialog.enter("txtAantal", "3").enter("txtFactuur", "F-12").click("btnNieuw");
        // Adding a line empties the input and returns the focus to the group, while the dialog
        // stays open for the next one.
        EXPECT_EQ(dialog.text("txtOms"), "");
        EXPECT_EQ(dialog.focus(), "cbxGroep");
        // An unknown article empties the description and keeps the price.
        dialog.enter("txtPrijs", "9").choose("cbxGroep", "BOUWMATERIALEN").enter("keyArtikel", "ZAND");
        EXPECT_EQ(dialog.text("txtOms"), "");
        dialog.enter("txtOms", "Zand").click("btnNieuw");
        // Cancel drops only the entry in progress: the two lines added before it remain and the
        // quantity of 99 is not stored.
        dialog.enter("txtAantal", "99").click("btCancel");
    });
    screen.click("btnNieuw");

    const std::vector<F_mvpx> added = linesOf("000040");
    ASSERT_EQ(added.size(), 2u);
    // The code is stored as typed, PLA, while the description and the price of 7 come from the
    // matching article PLAAT.
    EXPECT_EQ(std::tie(added[0].mv_grc, added[0].mv_art, added[0].mv_oms, added[0].mv_aant, added[0].mv_kp,
                       added[0].mv_nrfak, added[0].mv_dat),
              std::tuple("BOU", "PLA", "Plaat gips", 3, 7, "F-12", Date(2026, 12, 29)));
    // The price of 9 was typed before the unknown code ZAND, and the lookup that found nothing has
    // left it alone.
    EXPECT_EQ(std::tie(added[1].mv_art, added[1].mv_oms, added[1].mv_kp), std::tuple("ZAND", "Zand", 9));
    EXPECT_TRUE(linesOf("000020").empty());

    const GridDriver lines(screen, "grdVerbruik");
    EXPECT_EQ(lines.texts(2), (QStringList{"Plaat gips", "Zand"}));
    // Only the quantity takes input in place.
    lines.doubleClick(0, 3);
    screen.type("5\n");
    EXPECT_EQ(linesOf("000040")[0].mv_aant, 5);

    // Selects the line of Zand; the question is answered with yes, so one line must be left in the
    // module.
    lines.click(1);
    user.answers = {Answer::Yes};
    screen.click("btnSchrappen");
    EXPECT_EQ(user.messages.last(), "Wenst u zeker deze verbruikslijn te schrappen");
    ASSERT_EQ(linesOf("000040").size(), 1u);

    // A module without lines asks nothing.
    modules.click(0);
    // The count is taken before the click, because earlier steps have already left messages
    // behind.
    const qsizetype asked = user.messages.size();
    screen.click("btnSchrappen");
    EXPECT_EQ(user.messages.size(), asked);
}

TEST_F(ConsumptionTest, Gallery)
{
    showGallery();
}

} // namespace
} // namespace quendral
