/*
 * Forks three processes that save weighings on one shared order, then checks in the parent that no
 * child reported a failure and that the order's total is complete.
 */
#include "stations/cycle/records/saving.h"

#include "lib/text/text.h"
#include "schema/orders.h"
#include "support/stations/cycle_site.h"
#include "support/stations/site_test.h"

#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

struct SharedSaveTest : SiteTest {
    SharedSaveTest() : SiteTest(ShippedRows::None, Engine::Server) {}

    /// Weighs one badge in and out, so many times, in a process of its own.
    pid_t startWorkstation(int badgeNumber, int visits)
    {
        const pid_t child = fork();
        if (child != 0)
            return child;
        const auto own = dossier.connectAgain();
        const UseDatabase use(*own);
        Passage passage(1);
        passage.row.badge = NullLead(badgeNumber, 6);
        for (int weighing = 0; weighing < 2 * visits && failures.isEmpty(); ++weighing) {
            // Even passes weigh 12100 and odd ones 12000, so each visit adds 100 to the order.
            passage.entries.grossweight.kg = weighing % 2 == 0 ? 12'100 : 12'000;
            guarded([&] { cyclus_save(passage); });
        }
        // Leaves without running destructors, so the child does not tear down the fixture it
        // copied from the parent; status 0 means no failures.
        _exit(failures.size());
    }

    CycleSite cycles;
};

TEST_F(SharedSaveTest, WorkstationsThatWeighOnOneOrderNeverBlockEachOther)
{
    constexpr int visits = 10;
    sysvar.autoimportdirect = true;
    for (Badges& card : Cursor<Badges>().all()) {
        card.bd_order = "00000007";
        update(card);
    }
    // The braced list is built in full before the loop body runs, so all three children are
    // started before the first wait and their saves can overlap.
    for (const pid_t child : {startWorkstation(1, visits), startWorkstation(2, visits), startWorkstation(3, visits)}) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(Cursor<Weeg>().count(), 3 * visits);
    EXPECT_EQ(find(Orders::code, "00000007")->od_gewogen, 3 * visits * 100);
}

} // namespace
} // namespace quendral
