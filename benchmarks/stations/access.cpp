// How the decision at an exit reader grows with the buffer of unattended weighings.

#include "figures.h"
#include "lib/settings/device_tables.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/weeg2.h"
#include "stations/badges/badge_card.h"
#include "stations/readers/access_check.h"
#include "support/devices/test_devices.h"
#include "support/lib/scripted_forms.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"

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

/// The median seconds of the decision on a truck leaving, with both weighing checks on.
double exitDecision()
{
    std::vector<double> times;
    for (int round = 0; round < 21; ++round)
        times.push_back(bench::seconds([] { badgeAccess(1, "000001"); }));
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

FIGURE(exit_check_growth)
{
    const ScriptedMessages user;
    const ScriptedForms forms;
    const TestDossier dossier;
    TestDevices devices;
    TestDevices::addReader(1).ParRec.bp_richting = Richting::Out;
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
    fillBuffer(5'000, made);
    const double few = exitDecision();
    fillBuffer(500'000, made);
    const double many = exitDecision();
    bench::report("exit_check_growth", many / few);
}

} // namespace quendral
