/*
 * Checks which F_logpx row LeesTabs loads into the shared dayValues, how KiesMaat finds a
 * dimension name by set, language and column, and how the seteh action puts translated unit names
 * on the articles. Each test inserts its rows first. LeesTabs has to run again after each insert,
 * because dayValues keeps what the last call loaded.
 */
#include "invoicing/procedures/day_values.h"
#include "invoicing/procedures/dimensions.h"
#include "invoicing/procedures/maintenance_commands.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_logpx.h"
#include "schema/mapx.h"
#include "support/lib/dossier_test.h"
#include "ui/form/commands.h"

namespace quendral {
namespace {

struct LineRoutinesTest : DossierTest {
    // Of the flags only log_zil2 is set, so tdzil[1] is the one expected to be true: the columns
    // count from 1, the arrays from 0.
    static void day(Date date, int koper, int flex1)
    {
        F_logpx row;
        row.log_dat = date;
        row.log_koper = koper;
        row.log_flx1 = flex1;
        row.log_zil2 = true;
        insert(row);
    }
};

TEST_F(LineRoutinesTest, TheValuesOfTodayOrTheNextDayOrTheLast)
{
    LeesTabs();
    EXPECT_TRUE(dayValues.dag_koper.isZero());
    EXPECT_EQ(dayValues.tdflex[0], Decimal(1)) << "an empty table gives factors of 1";

    day(clock.today() - 3, 7, 0);
    LeesTabs();
    EXPECT_EQ(dayValues.dag_koper, Decimal(7)) << "the last row when none is later";
    // The row holds 0 for this factor, and 0 reads as 1, just like an empty table.
    EXPECT_EQ(dayValues.tdflex[0], Decimal(1));
    EXPECT_TRUE(dayValues.tdzil[1]);
    EXPECT_FALSE(dayValues.tdzil[9]);

    day(clock.today() + 2, 9, 3);
    LeesTabs();
    EXPECT_EQ(dayValues.dag_koper, Decimal(9)) << "the first later row when there is none today";
    // Added after the row of two days ahead, so getting 8 shows that the date decides, not the
    // order of insertion.
    day(clock.today(), 8, 2);
    LeesTabs();
    EXPECT_EQ(dayValues.dag_koper, Decimal(8));
    EXPECT_EQ(dayValues.tdflex[0], Decimal(2));
}

TEST_F(LineRoutinesTest, DimensionNamesAndUnitNamesInEachLanguage)
{
    Mapx set;
    set.ma_code = "PLAAT";
    set.ma_maat1n = "Lang";
    set.ma_maat2f = "Larg.";
    set.ma_maat3d = "Höhe";
    insert(set);
    EXPECT_EQ(KiesMaat("PLAAT", "", "MAPX.MA_MAAT1"), "Lang");
    EXPECT_EQ(KiesMaat("PLAAT", "F", "MAPX.MA_MAAT2"), "Larg.");
    EXPECT_EQ(KiesMaat("PLAAT", "D", "MAPX.MA_MAAT3"), "Höhe");
    EXPECT_EQ(KiesMaat("NONE", "N", "MAPX.MA_MAAT1"), "");

    F_ehpx unit;
    unit.eh_code = "000001";
    unit.eh_omn = "STUK";
    unit.eh_omf = "PIECE";
    unit.eh_ome = "PIECE";
    unit.eh_omd = "STÜCK";
    insert(unit);
    F_arpx article;
    article.ar_grc = "GRP";
    article.ar_cod = "A";
    article.ar_nve = "STUK";
    insert(article);
    registerProcedureCommands();
    user.answers = {Answer::Yes};
    runAction("seteh");
    EXPECT_EQ(user.messages.value(1), "De eenheden van de artikels zijn bijgewerkt");
    const F_arpx named = *find(F_arpx::code, "GRP", "A");
    EXPECT_EQ(named.ar_fve, "PIEC") << "cut to the article's width";
    // The cut to four counts characters, not UTF-8 bytes: the Ü takes one place.
    EXPECT_EQ(named.ar_dve, "STÜC");
}

} // namespace
} // namespace quendral
