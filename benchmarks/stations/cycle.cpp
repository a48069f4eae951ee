// How soon an unattended weighing is safe once the truck stands still.

#include "figures.h"
#include "platform/db/data.h"
#include "schema/weeg2.h"
#include "support/lib/scripted_forms.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"
#include "support/stations/cycle_site.h"

namespace quendral {

/// The station's ticks after the one that takes the first stable coil reply, up to the one that commits the row: the
/// worst over every moment of the poll at which the bridge can settle.
FIGURE(cycle_ticks_to_save)
{
    TestClock clock;
    const ScriptedMessages user;
    const ScriptedForms forms;
    const TestDossier dossier;
    const CycleSite cycles;
    TestSite site(clock);
    site.addLane(1);
    site.addReader(1);
    site.start();

    int worst = 0;
    for (Milliseconds delay{}; delay < 4 * gse.polling(1); delay += 50ms) {
        eraseTable(Weeg2::staticTable());
        site.standOn(1, 30000);
        site.scale(1).restless = true;
        site.presentBadge(1, "000001");
        site.waitUntil("the weight request", [] { return gse[1].Requests.isOpen(IndicatorRequest::RGW); });
        clock.advance(delay);
        site.scale(1).restless = false;

        int ticks = 0;
        site.waitUntil("a stable reply", [] { return gse[1].Weight.stable; });
        site.station(1).onTick = [&ticks] { ++ticks; };
        site.waitUntil("the row", [] { return !Cursor<Weeg2>().isEmpty(); });
        site.station(1).onTick = {};
        worst = std::max(worst, ticks);
        site.waitUntil("the end", [] { return !gse[1].Cyclussen.running; });
    }
    site.stop();
    bench::report("cycle_ticks_to_save", worst);
}

} // namespace quendral
