#include "figures.h"
#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace quendral {
namespace {

void expectExit(int code, const QString& program, const QStringList& arguments = {})
{
    const ProgramResult result = runProgram(QCoreApplication::applicationDirPath() + '/' + program, arguments, 120s);
    if (result.exitCode != code)
        throw Error(program + " failed: " + result.errors);
}

/// Makes the demo dossier in `home`, and has the program start in it without asking.
void startInDemo(const QTemporaryDir& home)
{
    for (const char* variable : {"QUENDRAL_HOME", "USERPROFILE"})
        qputenv(variable, home.path().toUtf8());
    expectExit(0, "quendral-admin", {"create", "DEMO", "--demo"});
    replaceFile(home.filePath("tmq.ini"), "dossier=DEMO.DOS\nuser=DEMO\n");
}

/// The seconds from just before `program` is started to the moment that the ready probe wrote to `readyFile`.
double secondsToWork(const char* program, const QString& readyFile)
{
    const auto start = std::chrono::steady_clock::now();
    expectExit(READY_EXIT_CODE, program);
    QFile file(readyFile);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString(program) + " did not say when it was ready");
    const std::chrono::steady_clock::time_point ready{std::chrono::nanoseconds(file.readAll().toLongLong())};
    return std::chrono::duration<double>(ready - start).count();
}

} // namespace

/// From the start of the process to the painted main window of the demo dossier, over the same for an empty window.
FIGURE(start_vs_qt)
{
    const QTemporaryDir home;
    startInDemo(home);
    qputenv("LD_PRELOAD", PAINT_PROBE);
    bench::report("start_vs_qt", bench::ratio([] { expectExit(PAINTED_EXIT_CODE, "quendral"); },
                                              [] { expectExit(PAINTED_EXIT_CODE, "empty_window"); }, 15));
}

/// From the start of the process to the moment that the program takes work in the demo dossier (its main window
/// painted and active, the stations' dock open with its lanes, the event loop quiet: see ready_probe.cpp), over the
/// same for an empty window. On the X display, with the window manager that runs there, where there is one: there a
/// window waits to be mapped and made active; off-screen otherwise.
FIGURE(start_to_work_vs_qt)
{
    const QTemporaryDir home;
    startInDemo(home);
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LD_PRELOAD", READY_PROBE);
    const QString readyFile = home.filePath("ready");
    qputenv("READY_PROBE_FILE", readyFile.toUtf8());
    std::vector<double> ours, theirs;
    for (int round = 0; round < 16; ++round) {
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
