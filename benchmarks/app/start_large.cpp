#include "figures.h"
#include "start_runs.h"

namespace quendral {

/// From the start of the process to the moment that the program takes work (as start_to_work_vs_qt has it: see
/// ready_watch.cpp), in a dossier of 200,000 weighings and 20,000 customers over the same in the demo's, whose weeks
/// are the large one's last: whatever the start reads more of as a site's dossier grows shows here. The two start in
/// turns, in as many pairs as a steady median needs.
FIGURE(start_large_vs_demo)
{
    const QTemporaryDir user, demo, large;
    qputenv("USERPROFILE", user.path().toUtf8());
    makeDossierToStartIn(demo);
    makeDossierToStartIn(large, {"--demo", "--weighings", "200000", "--customers", "20000"});
    const QString readyFile = user.filePath("ready");
    probeWhenReadyForWork(readyFile);
    const auto startIn = [&](const QTemporaryDir& home) {
        return [&] {
            qputenv("QUENDRAL_HOME", home.path().toUtf8());
            return secondsToWork("quendral", readyFile);
        };
    };
    bench::report("start_large_vs_demo",
                  bench::ratioOfTimed(startIn(large), startIn(demo), {.least = 10, .most = 200, .seconds = 60}));
}

} // namespace quendral
