#pragma once

// What the figures of the start share: a dossier to start in, and a run of a program to the moment that the probe
// preloaded into it ends it.

#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <string_view>

namespace quendral {

inline void expectExit(int code, const QString& program, const QStringList& arguments = {})
{
    const ProgramResult result = runProgram(QCoreApplication::applicationDirPath() + '/' + program, arguments, 120s);
    if (result.exitCode != code)
        throw Error(program + " failed: " + result.errors);
}

/// Makes the demo dossier, with `options` of quendral-admin's create, as the program folder `home`, in which the
/// program then starts without asking.
inline void makeDossierToStartIn(const QTemporaryDir& home, const QStringList& options = {"--demo"})
{
    qputenv("QUENDRAL_HOME", home.path().toUtf8());
    expectExit(0, "quendral-admin", QStringList{"create", "DEMO"} + options);
    replaceFile(home.filePath("tmq.ini"), "dossier=DEMO.DOS\nuser=DEMO\n");
}

/// The seconds from just before `program` is started to the moment that the ready probe wrote to `readyFile`.
inline double secondsToWork(const char* program, const QString& readyFile)
{
    // The program takes work with its lanes open; an empty window has none.
    qputenv("READY_PROBE_STATIONS", program == std::string_view("quendral") ? "1" : "0");
    const auto start = std::chrono::steady_clock::now();
    expectExit(READY_EXIT_CODE, program);
    QFile file(readyFile);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString(program) + " did not say when it was ready");
    const std::chrono::steady_clock::time_point ready{std::chrono::nanoseconds(file.readAll().toLongLong())};
    return std::chrono::duration<double>(ready - start).count();
}

/// Has the program started from now on take work where start_to_work_vs_qt has it: on the X display, with the window
/// manager that runs there, where there is one, else off-screen; the probe tells the moment in `readyFile`.
inline void probeWhenReadyForWork(const QString& readyFile)
{
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LD_PRELOAD", READY_PROBE);
    qputenv("READY_PROBE_FILE", readyFile.toUtf8());
}

} // namespace quendral
