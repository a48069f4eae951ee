#include "editions/dravo/register_dravo.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "platform/base/clock.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "schema/codes/weighing.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct DayListTest : FormTest {
    DayListTest()
    {
        registerLib();
        registerWeighing();
        registerMasterdata();
        before = registeredForms();
        registerDravo();
        clock.setNow(DateTime(Date(2026, 12, 21), 17, 0, 0));
        addRow("klpx", {{"kl_cod", "000012"}, {"kl_nam", "JANSSENS"}});
        weighing("00000001", "000001", "000012", Soort::Aanvoer, today(), "10:00:00");
        weighing("00000002", "000002", "000099", Soort::Aanvoer, today(), "08:00:00"); // no such customer
        weighing("00000003", "000003", "000012", Soort::Afvoer, today(), "09:00:00");
        weighing("00000004", "000004", "000012", Soort::Aanvoer, Date(2026, 12, 20), "09:00:00");
        weighing("00000005", "000005", "000012", Soort::Aanvoer, {}, ""); // still open
        weighing("00000006", "000006", "00012", Soort::Aanvoer, today(), "11:00:00");
    }

    static void weighing(const QString& code, const QString& nr, const QString& klant, int soort, Date second,
                         const QString& time)
    {
        addRow("weeg", {{"wg_code", code},
                        {"wg_nr", nr},
                        {"wg_klt", klant},
                        {"wg_soort", soort},
                        {"wg_wg2adat", second},
                        {"wg_wg2auur", time},
                        {"wg_netto", 1'000}});
    }

    /// The lines of the list, as previewed; empty when nothing was printed.
    QStringList listed(const FormDriver& form)
    {
        form.as<tmqmultiprint>().output_type = Output::Screen;
        desk.previews.clear();
        form.click("btOk");
        QStringList lines;
        if (!desk.previews.empty()) {
            for (const QString& line : printedLines(desk.last(), BandKind::Detail))
                lines << line;
        }
        return lines;
    }

    std::vector<FormEntry> before;
    ScriptedPrinting desk;
};

TEST_F(DayListTest, ListsTheWeighingsCompletedInThePeriodOfOneKind)
{
    // A customer code that no customer has is listed without a name; one that differs by its padding is no match.
    EXPECT_EQ(listed(open("dravo_lijsten")), (QStringList{"21/12/2026 | 08:00:00 | 000002 | 1.000",
                                                          "21/12/2026 | 10:00:00 | 000001 | JANSSENS | 1.000",
                                                          "21/12/2026 | 11:00:00 | 000006 | 1.000"}));
    EXPECT_EQ(listed(open("dravo_lijsten").choose("sel_soort", "Afvoer")),
              QStringList{"21/12/2026 | 09:00:00 | 000003 | JANSSENS | 1.000"});
    EXPECT_EQ(listed(open("dravo_lijsten").enter("sel_klant", "12")),
              QStringList{"21/12/2026 | 10:00:00 | 000001 | JANSSENS | 1.000"});
    EXPECT_EQ(listed(open("dravo_lijsten").enter("sel_datum_van", "20/12/2026")).size(), 4);
}

TEST_F(DayListTest, AnEmptySelectionSaysSo)
{
    const FormDriver form = open("dravo_lijsten").enter("sel_datum_van", "22/12/2026");
    EXPECT_TRUE(listed(form).isEmpty());
    EXPECT_TRUE(user.messages.contains("Niets af te drukken"));
}

TEST_F(DayListTest, Gallery)
{
    showGallery(before);
    EXPECT_EQ(showListsInGallery(before), QStringList());
}

} // namespace
} // namespace quendral
