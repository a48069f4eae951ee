#include "figures.h"
#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace quendral {
namespace {

void expectExit(int code, const QString& program, const QStringList& arguments = {})
{
    const ProgramResult result = runProgram(QCoreApplication::applicationDirPath() + '/' + program, arguments, 120s);
    if (result.exitCode != code)
        throw Error(program + " failed: " + result.errors);
}

} // namespace

/// From the start of the process to the painted main window of the demo dossier, over the same for an empty window.
FIGURE(start_vs_qt)
{
    const QTemporaryDir home;
    for (const char* variable : {"QUENDRAL_HOME", "USERPROFILE"})
        qputenv(variable, home.path().toUtf8());
    expectExit(0, "quendral-admin", {"create", "DEMO", "--demo"});
    replaceFile(home.filePath("tmq.ini"), "dossier=DEMO.DOS\nuser=DEMO\n");

    qputenv("LD_PRELOAD", PAINT_PROBE);
    bench::report("start_vs_qt", bench::ratio([] { expectExit(PAINTED_EXIT_CODE, "quendral"); },
                                              [] { expectExit(PAINTED_EXIT_CODE, "empty_window"); }, 15));
}

} // namespace quendral
