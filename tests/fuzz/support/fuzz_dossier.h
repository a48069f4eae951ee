#pragma once

// What the targets that read another system's files into a dossier share: one dossier for the whole run, on the test
// clock and without windows, and the checks of what a reader promises.

#include "platform/db/data.h"
#include "support/base/test_clock.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_dossier.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define QUENDRAL_FUZZ_SANITIZED 1
#endif
#endif

namespace quendral::fuzz {

/// The folders of the run, taken away when it ends: the site is never destroyed, so their own destructors never run.
inline QStringList& scratchFolders()
{
    static QStringList* const folders = new QStringList;
    return *folders;
}

inline void removeScratchFolders()
{
    for (const QString& folder : scratchFolders())
        QDir(folder).removeRecursively();
    scratchFolders().clear();
}

/// Aborts with the promise that an input broke, so that the fuzzer keeps that input.
inline void require(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "Broken promise: %s\n", promise);
        removeScratchFolders();
        std::abort();
    }
}

/// The program as the tests have it, with a dossier of the starter rows in a folder of its own. Made at the first input
/// and kept to the end of the run, as making a dossier takes far longer than reading an input.
class Site {
    /// Off-screen, and with the program folder and the user's settings in a folder of the run's own.
    struct Scratch {
        Scratch()
        {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            for (const char* variable : {"QUENDRAL_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
                qputenv(variable, folder.path().toUtf8());
        }
        QTemporaryDir folder;
    };
    struct Application {
        Scratch scratch;
        int argc = 1;
        char name[5] = "fuzz";
        char* argv[2] = {name, nullptr};
        QApplication application{argc, argv};
    };
    // Before all that follows, which needs it.
    Application m_application;

    Site()
    {
        scratchFolders() << m_application.scratch.folder.path() << dossier.homePath();
        // At the end of the run, and where a sanitizer ends it on a fault.
        std::atexit(removeScratchFolders);
#ifdef QUENDRAL_FUZZ_SANITIZED
        __sanitizer_set_death_callback(removeScratchFolders);
#endif
    }

public:
    static Site& get()
    {
        static Site* const site = new Site;
        return *site;
    }

    TestClock clock;
    ScriptedMessages user;
    TestDossier dossier{ShippedRows::Starter};
};

/// Every row of the tables, a line each, in the order of their ids: what a refused input must leave as it was.
inline QStringList rowsOf(std::initializer_list<const char*> tables)
{
    QStringList rows;
    for (const char* name : tables) {
        for (const Row& row : Cursor(tableNamed(name))) {
            QStringList values{name};
            for (const Field& field : row.table().fields())
                values << row.get(field).toString();
            rows << values.join(u'|');
        }
    }
    return rows;
}

/// Takes every row of the tables away, so that the next input meets the dossier as the first did.
inline void emptyTables(std::initializer_list<const char*> tables)
{
    for (const char* name : tables)
        eraseTable(tableNamed(name));
}

} // namespace quendral::fuzz
