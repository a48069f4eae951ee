#pragma once

#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "support/base/environment_variable.h"
#include "support/db/test_database.h"

namespace quendral {

/// The rows that a test's dossier starts with; Demo includes Starter.
enum class ShippedRows { None, Starter, Demo };

/// A temporary program folder with the open dossier TEST.DOS, as the program finds it after start-up: user "TST" is
/// logged in on the workstation "TESTPC" without permission checks, and all settings are fresh.
class TestDossier {
public:
    explicit TestDossier(ShippedRows rows = ShippedRows::None, Engine engine = Engine::Embedded);
    /// The same on a database that has its tables already, and outlives this.
    explicit TestDossier(const DatabaseLocation& location);
    ~TestDossier();

    Database& database() { return m_dossier->database(); }
    /// Another workstation on the same data. Work as that one under a UseDatabase.
    std::unique_ptr<Database> connectAgain();

    /// A path in the program folder.
    QString homePath(const QString& name = {}) const { return m_home.filePath(name); }
    /// Writes a file, with the folders above it, and returns its full path. A relative path starts in the dossier.
    static QString writeFile(const QString& path, const QByteArray& content);

    /// Builds the code lists, the device tables and the firms anew, from the settings and rows that the test has set.
    static void rebuildTables();
    /// Forgets all settings and reads what was stored, as the next start of the program does.
    static void rereadSettings();

private:
    QTemporaryDir m_home;
    EnvironmentVariable m_homeVariable{"QUENDRAL_HOME", m_home.path()};
    EnvironmentVariable m_profileVariable{"USERPROFILE", m_home.path()};
    std::optional<TestDatabase> m_server;
    std::optional<Dossier> m_dossier;
};

} // namespace quendral
