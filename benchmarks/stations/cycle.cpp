// How soon an unattended weighing is safe once the truck stands still.

#include "figures.h"
#include "lib/appl/appl.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/weeg2.h"
#include "stations/cycle/terminal/input_checks.h"
#include "support/lib/scripted_forms.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"
#include "support/stations/cycle_site.h"

#include <QElapsedTimer>

namespace quendral {

/// The station's ticks after the one that takes the first stable coil reply, up to the one that commits the row: the
/// worst over every moment of the poll at which the bridge can settle.
int cycleTicksToSave(IndicatorProtocol protocol)
{
    TestClock clock;
    const ScriptedMessages user;
    const ScriptedForms forms;
    const TestDossier dossier;
    const CycleSite cycles;
    TestSite site(clock);
    site.addLane(1, protocol);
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
    return worst;
}

FIGURE(cycle_ticks_to_save)
{
    bench::report("cycle_ticks_to_save", cycleTicksToSave(IndicatorProtocol::Ascii));
}

/// Over a memory port on the test clock.
FIGURE(tcp_cycle_ticks_to_save)
{
    bench::report("tcp_cycle_ticks_to_save", cycleTicksToSave(IndicatorProtocol::Tcp));
}

} // namespace quendral

namespace quendral {

/// A site's check of a terminal input, by a one-line script in its own process: from the answer that the driver typed
/// to the check's verdict, over the tick of a station.
FIGURE(script_call_vs_tick)
{
    const TestDossier dossier;
    replaceFile(appl.path("inputskeybadge.lua"), "return typed == '12' and identification or '@Error.Silo bezet'");
    std::vector<double> times;
    for (int call = 0; call < 31; ++call) {
        std::optional<Value> verdict;
        QElapsedTimer watch;
        watch.start();
        const auto check =
            startSiteCheck("LOT", 4, "12", [&](const Value& result, std::exception_ptr) { verdict = result; });
        processEventsUntil([&] { return verdict.has_value(); });
        if (verdict != "LOT")
            throw Error("The check gave " + verdict->toString());
        // The first call starts the process that the others find waiting.
        if (call > 0)
            times.push_back(watch.nsecsElapsed() / 1e6);
    }
    std::ranges::sort(times);
    bench::report("script_call_vs_tick", times[times.size() / 2] / double(gse.polling(1).count()));
}

} // namespace quendral
