#include "printing/dialogs/tmqmultiprint.h"
#include "support/app/app_test.h"
#include "support/printing/scripted_printing.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

/// The forms of master data name their lists, which another module has.
struct FormListsTest : AppTest {
    FormListsTest() : AppTest(ShippedRows::Demo) { appl.permissions = false; }

    qsizetype linesPrinted(tmqdataform& form, const QString& filter)
    {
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
        const qsizetype filtered =
            linesPrinted(data, QString("UT(%1) == UT('%2')").arg(key, form.text("Tmqkeyinput1")));
        EXPECT_GT(filtered, 0);
        EXPECT_GT(linesPrinted(data, {}), filtered);
        form.close();
    }
    EXPECT_EQ(user.messages, QStringList());
}

} // namespace
} // namespace quendral
