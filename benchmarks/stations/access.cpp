// How the decision at an exit reader grows with the buffer of unattended weighings.

#include "figures.h"
#include "lib/settings/device_tables.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/tables.h"
#include "schema/weeg2.h"
#include "stations/badges/badge_card.h"
#include "stations/readers/access_check.h"
#include "support/devices/test_devices.h"
#include "support/lib/scripted_forms.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"

#include <QTemporaryDir>

namespace quendral {
namespace {

/// A site's years of weighings: a plate comes back often, and nearly all are long since copied into `weeg`.
void fillBuffer(int rows, int& made)
{
    transaction([&] {
        for (; made < rows; ++made) {
            Weeg2 wg;
            wg.wg_code = QString::number(made).rightJustified(8, u'0');
            wg.wg_nr = wg.wg_code.right(6);
            wg.wg_nrplaat = "P-" + QString::number(made % 997);
            wg.wg_status = made % 50 == 0 ? WeegStatus::Open : WeegStatus::Complete;
            wg.wg_transfer = made % 20 != 0;
            insert(wg);
        }
    });
}

/// A dossier's buffer of `rows` weighings, with the card of a truck that leaves after its complete weighing. It is
/// written back from the log into the database file, as a dossier is some time after its last large write.
struct Buffer {
    QTemporaryDir folder;
    Database database{[this] {
                          DatabaseLocation location = DatabaseLocation::embedded(folder.filePath("velton.db"));
                          location.durable = false;
                          return location;
                      }(),
                      schemaTables()};

    explicit Buffer(int rows)
    {
        database.migrate();
        const UseDatabase use(database);
        Badges card;
        card.bd_nrplaat = "LEAVING";
        card.bd_tccontroleweginguitgevoerd = true;
        card.bd_tccontrolewegingafgewerkt = true;
        createBadge(card);
        Weeg2 done;
        done.wg_code = "LEAVING1";
        done.wg_nr = "LEAVE1";
        done.wg_nrplaat = card.bd_nrplaat;
        done.wg_status = WeegStatus::Complete;
        insert(done);
        int made = 0;
        fillBuffer(rows, made);
        database.connection().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    /// The decision on the truck leaving, with both weighing checks on.
    void decide()
    {
        const UseDatabase use(database);
        if (!badgeAccess(1, "000001").accepted)
            qFatal("The truck may not leave");
    }
};

} // namespace

// The decision with 500,000 weighings in the buffer over the decision with 5,000. The two used to be timed apart, in
// one dossier: the small buffer's decisions first, straight after the write that made it, then 495,000 weighings
// written, then the large buffer's decisions, after a write of their own. Whatever changed on the machine over that
// half minute, and whatever the fresh write left for the next statements, went into the figure, which read 0.52 to
// 0.61: below 1, where it can only grow, and so hiding a growth of the same size. Both buffers are now made and written
// back first, and their decisions take turns, pair by pair, so that both meet the same machine.
FIGURE(exit_check_growth)
{
    const ScriptedMessages user;
    const ScriptedForms forms;
    const TestDossier dossier;
    TestDevices devices;
    TestDevices::addReader(1).ParRec.bp_richting = Richting::Out;
    Buffer few(5'000), many(500'000);
    bench::report("exit_check_growth", bench::ratio(bench::Side{.work = [&] { many.decide(); }},
                                                    bench::Side{.work = [&] { few.decide(); }}, bench::steady));
}

} // namespace quendral
