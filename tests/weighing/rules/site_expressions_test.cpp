/*
 * Checks the parts of the weighing screens that depend on the site: period filters, variables from
 * a file, list colours and form names. The clock, the settings and a file in the dossier steer the
 * results, and each test sets them just before the call. Failing variables do not throw; they give
 * an empty value and leave a message in failures.
 */
#include "platform/expr/filter.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/expressions/functions.h"
#include "weighing/rules/expressions/periods.h"
#include "weighing/rules/expressions/variables.h"
#include "weighing/rules/records/labels.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct SiteExpressionsTest : DossierTest {};

TEST_F(SiteExpressionsTest, Periods)
{
    // Weeks run from Monday to Sunday: 15 March 2026 is a Sunday and closes its week, and the 16th
    // opens the next. A period without dates leaves the title untouched.
    const std::tuple<Date, FilterPeriod, const char*> cases[] = {
        {Date(2026, 3, 15), FilterPeriod::ThisWeek, "09/03/26 - 15/03/26"},
        {Date(2026, 3, 16), FilterPeriod::ThisWeek, "16/03/26 - 22/03/26"},
        {Date(2028, 2, 3), FilterPeriod::ThisMonth, "01/02/28 - 29/02/28"},
        {Date(2026, 1, 31), FilterPeriod::LastMonth, "01/12/25 - 31/12/25"},
        {Date(2026, 3, 1), FilterPeriod::Yesterday, "28/02/26 - 28/02/26"},
        {Date(2026, 3, 1), FilterPeriod::NotExported, "as it was"},
    };
    for (const auto& [day, period, expected] : cases) {
        clock.setNow(DateTime(day));
        QString title = "as it was";
        makeFilter(".T.", period, title);
        EXPECT_EQ(title, expected);
    }
}

TEST_F(SiteExpressionsTest, AnOrStaysWithinThePeriod)
{
    addRow<Weeg>({{"wg_code", "1"}, {"wg_soort", 2}, {"wg_wg1adat", today()}});
    // This row falls outside both periods, since it is from yesterday and already transferred. It
    // also matches the last part of the OR, so without brackets around the condition it would slip
    // through.
    addRow<Weeg>({{"wg_code", "2"}, {"wg_soort", 2}, {"wg_wg1adat", today() - 1}, {"wg_transfer", true}});
    for (const FilterPeriod period : {FilterPeriod::Today, FilterPeriod::NotExported}) {
        QString title;
        Cursor<Weeg> rows;
        applyFilter(rows, makeFilter("wg_soort = 1 OR wg_soort = 2", period, title));
        EXPECT_EQ(rows.count(), 1);
    }
}

TEST_F(SiteExpressionsTest, WeighingVariables)
{
    registerWeighingFunctions();
    const Weeg wg = recordOf<Weeg>({{"wg_nrplaat", "1-ABC-123"}, {"wg_netto", 1500}, {"wg_status", "V"}});
    EXPECT_EQ(WeegVar("plaat", wg), "");
    EXPECT_THAT(failures, ElementsAre()) << "no file, no message";

    // A name ends at the tab and ignores case, and of two equal names the last one counts, so TON
    // is 1500 / 1000. The entry klaar reads another variable, and lus reads itself, which must end
    // in a message instead of endless recursion.
    dossier.writeFile("weegvar.ini", "Plaat\tvan de trekker=wg_nrplaat\r\nton=0\r\nTON = wg_netto / 1000\r\n"
                                     "klaar=IIF(wg_status = 'V', weegvar('ton'), 0)\r\nlus=weegvar('lus')\r\n");
    EXPECT_EQ(WeegVar("plaat", wg), "1-ABC-123");
    EXPECT_EQ(WeegVar("klaar", wg), 1.5_d);
    EXPECT_EQ(WeegVar("geen", wg), "");
    EXPECT_EQ(WeegVar("lus", wg), "");
    ASSERT_EQ(failures.size(), 2);
    EXPECT_EQ(failures[0], "Expressie niet gevonden : geen");
    EXPECT_TRUE(failures[1].startsWith("Error in expressie : LUS = WEEGVAR('LUS')\n"));
}

TEST_F(SiteExpressionsTest, TheStateThatAListColours)
{
    Weeg wg = recordOf<Weeg>({{"wg_status", "G"}, {"wg_gefact", true}});
    // An open status decides first, so wg_gefact has no effect until the status is V. The setting
    // below hides it again, and wg_error outranks a complete weighing.
    EXPECT_EQ(stateOf(wg), WeighingState::Open);
    wg.wg_status = "V";
    EXPECT_EQ(browseColor(stateOf(wg)), QColor(136, 136, 0));
    sysvar.vedizizu_status_export = true;
    EXPECT_EQ(stateOf(wg), WeighingState::Complete);
    wg.wg_error = true;
    EXPECT_EQ(stateOf(wg), WeighingState::Faulty);
}

TEST_F(SiteExpressionsTest, TheEditionNamesItsForms)
{
    weeg_fiche("1");
    EXPECT_EQ(QernaGrond().name(), "");
    sysvar.weeg_versie = "qerna ";
    // Without an edition nothing was opened. The blank after the edition is dropped before it is
    // put in front of the form name.
    weeg_fiche("1");
    forms.windows << "weeg_fiche";
    // A weeg_fiche window is already listed, so no second open call follows.
    weeg_fiche("2");
    EXPECT_EQ(QernaGrond(true).name(), "qerna_weeg_grond");
    EXPECT_THAT(forms.calls, ElementsAre("open qerna_weeg_fiche"));
}

} // namespace

} // namespace quendral
