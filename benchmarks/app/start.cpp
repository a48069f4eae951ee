#include "figures.h"
#include "start_runs.h"

#include <algorithm>
#include <cstdio>

namespace quendral {
namespace {

/// The rounds of each side in a figure of the start. A start takes some tens of milliseconds, and one in a few meets
/// the machine at a worse moment: with eight pairs, runs of one build beside other work read up to two tenths apart,
/// more than most changes to the start move it. Thirty pairs halve that, in some seconds.
constexpr int startRounds = 60;

/// Makes the demo dossier in `home`, and has the program start in it without asking.
void startInDemo(const QTemporaryDir& home)
{
    qputenv("USERPROFILE", home.path().toUtf8());
    makeDossierToStartIn(home);
}

} // namespace

/// From the start of the process to the painted main window of the demo dossier, over the same for an empty window.
FIGURE(start_vs_qt)
{
    const QTemporaryDir home;
    startInDemo(home);
    qputenv("LD_PRELOAD", PAINT_PROBE);
    bench::report("start_vs_qt", bench::ratio([] { expectExit(PAINTED_EXIT_CODE, "quendral"); },
                                              [] { expectExit(PAINTED_EXIT_CODE, "empty_window"); }, startRounds));
}

/// From the start of the process to the moment that the program takes work in the demo dossier (its main window
/// painted and active, the stations' dock open with its lanes, the event loop quiet: see ready_watch.cpp), over the
/// same for an empty window. On the X display, with the window manager that runs there, where there is one: there a
/// window waits to be mapped and made active; off-screen otherwise.
FIGURE(start_to_work_vs_qt)
{
    const QTemporaryDir home;
    startInDemo(home);
    const QString readyFile = home.filePath("ready");
    probeWhenReadyForWork(readyFile);
    std::vector<double> ours, theirs;
    for (int round = 0; round < startRounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        (oursFirst ? ours : theirs).push_back(secondsToWork(oursFirst ? "quendral" : "empty_window", readyFile));
        (oursFirst ? theirs : ours).push_back(secondsToWork(oursFirst ? "empty_window" : "quendral", readyFile));
    }
    const auto median = [](std::vector<double> times) {
        std::ranges::sort(times);
        return times[times.size() / 2] * 1000;
    };
    std::fprintf(stderr, "to work: the program %.0f ms, the empty window %.0f ms (medians)\n", median(ours),
                 median(theirs));
    bench::report("start_to_work_vs_qt", bench::ratioOfPairs(ours, theirs));
}

} // namespace quendral
