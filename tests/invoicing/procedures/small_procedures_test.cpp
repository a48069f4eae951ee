/*
 * Checks two unrelated procedures: the working time between two clock times less a pause, and the
 * creation of sample invoices, which is refused as soon as one invoice exists.
 */
#include "invoicing/procedures/sample_invoices.h"
#include "invoicing/procedures/work_time.h"
#include "platform/db/data.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct SmallProcedureTest : DossierTest {};

TEST_F(SmallProcedureTest, WorkingTimeCountsWholeQuartersAndTheTimeAsRegistered)
{
    // From 07:10 to 16:20 less 0:30 is 08:40 worked, of which 08:30 counts in whole quarters.
    // Without an end both are zero. A pause longer than the shift makes the worked time negative,
    // while the counted time stops at zero.
    const struct {
        const char *begin, *end, *pause, *counted, *worked;
    } cases[] = {
        {"07:10", "16:20", "0:30", "08:30", "08:40"},
        {"07:00", "", "0:30", "00:00", "00:00"},
        {"08:00", "08:20", "0:30", "00:00", "-00:10"},
        {"22:00", "23:59", "0:00", "01:45", "01:59"},
    };
    for (const auto& c : cases) {
        const WorkTimes times = WerkTijd(c.begin, c.end, c.pause);
        EXPECT_EQ(times.rg_tottijd, c.counted) << c.begin << "-" << c.end;
        EXPECT_EQ(times.rg_werktijd, c.worked) << c.begin << "-" << c.end;
    }
}

TEST_F(SmallProcedureTest, SampleInvoicesAreRefusedWhereInvoicesExist)
{
    F_hfpx existing;
    existing.hf_doc = "F";
    existing.hf_nr = "00001000";
    insert(existing);
    EXPECT_EQ(CreateFact(), 0);
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(Cursor<F_hfpx>().all().size(), 1u);

    remove(existing);
    EXPECT_EQ(CreateFact(), 3001);
    const auto lines = Cursor(F_dfpx::code).prefix({"F", "00003500"}).all();
    ASSERT_EQ(lines.size(), 20u);
    // Twenty lines whose details are 20 apart end at 000400.
    EXPECT_EQ(lines.back().df_det, "000400");
    EXPECT_EQ(lines.back().df_oms, "Omschrijving van lijn         20");
}

} // namespace
} // namespace quendral
