/*
 * Runs master data forms on the demo rows and checks what their buttons and print dialog bring
 * about. Both tests share one fixture, whose scripted desk keeps the previews that linesPrinted
 * counts.
 */
#include "lib/settings/sysvar.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "schema/badges.h"
#include "schema/tarra.h"
#include "support/app/app_test.h"
#include "support/printing/scripted_printing.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

/// The forms of master data name their lists, which another module has.
struct FormListsTest : AppTest {
    FormListsTest() : AppTest(ShippedRows::Demo) { appl.permissions = false; }

    // Counts the detail lines of the last preview, or gives 0 when the dialog produced none; an
    // empty filter prints the list unfiltered.
    qsizetype linesPrinted(tmqdataform& form, const QString& filter)
    {
        // Without this, a print that shows nothing would be counted by the preview of an earlier
        // call.
        desk.previews.clear();
        form.nvprint(filter);
        const FormDriver dialog = opened(form.printing.afdform.name());
        dialog.as<tmqmultiprint>().output_type = Output::Screen;
        dialog.form().refreshform();
        dialog.click("btOk");
        return desk.previews.empty() ? 0 : printedLines(desk.last(), BandKind::Detail).size();
    }

    ScriptedPrinting desk;
};

TEST_F(FormListsTest, EachFormPrintsItsListWithItsFilterAndThenWithout)
{
    for (const auto& [name, key] :
         {std::pair("klweeg", "kl_cod"), std::pair("aanvoer", "av_code"), std::pair("afvoer", "av_code"),
          std::pair("produkt", "pro_cod"), std::pair("herkomst", "hk_code"), std::pair("bestem", "bs_code"),
          std::pair("transp", "tr_cod")}) {
        SCOPED_TRACE(name);
        const FormDriver form = open(name);
        auto& data = form.as<tmqdataform>();
        data.nvgofirst();
        // The filter is built from the first record: if klweeg shows 000123 as its key, it reads
        // UT(kl_cod) == UT('000123').
        const qsizetype filtered =
            linesPrinted(data, QString("UT(%1) == UT('%2')").arg(key, form.text("Tmqkeyinput1")));
        EXPECT_GT(filtered, 0);
        // Strictly more, so a filter that is ignored fails here: both counts would then be equal.
        EXPECT_GT(linesPrinted(data, {}), filtered);
        form.close();
    }
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(FormListsTest, AVehicleMakesItsBadgeCardAndEditsItFromTheLanguage)
{
    sysvar.weeg_versie = "qerna";
    Tarra vehicle;
    vehicle.tar_nrplaat = "1-AAA-111";
    insert(vehicle);
    // Set before the click, so that the answer is ready when the button's question comes.
    user.answers = {Answer::Yes};
    open("tarra", {"1-AAA-111"}).click("btnBadgeAanmaken");
    const FormDriver card = opened("weeg_badgekaart");
    const Badges made = find(Badges::code, card.form().parameter(1).text()).value();
    EXPECT_EQ(std::tuple(card.status(), card.focus(), made.bd_nrplaat),
              std::tuple(FormStatus::Edit, QString("bd_taal"), QString("1-AAA-111")));
}

} // namespace
} // namespace quendral
