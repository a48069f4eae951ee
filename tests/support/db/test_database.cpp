/*
 * Gives each test its own database, either a copy of a ready-made embedded file or a new one on
 * the shared test server. The embedded template is made on first need and reused by later runs
 * while the schema's stamp and version stay the same.
 */
#include "support/db/test_database.h"

#include "platform/base/files.h"
#include "support/db/test_server.h"

#include <QCoreApplication>
#include <QDir>

namespace quendral {
namespace {

DatabaseLocation withoutWaiting(DatabaseLocation location)
{
    location.durable = false;
    return location;
}

/// Kept beside the programs, one for each stamp. Tests run side by side, so it appears whole or not at all.
QString templateOf(const Schema& schema)
{
    const QDir folder(QCoreApplication::applicationDirPath() + "/../test-databases");
    const QString path = folder.filePath(QString("%1-%2.db").arg(schema.stamp).arg(schema.version));
    if (!QFile::exists(path)) {
        // Built under another name, so that a half-migrated file never passes for the template.
        const QTemporaryDir scratch;
        Database(withoutWaiting(DatabaseLocation::embedded(scratch.filePath("new.db"))), schema).migrate();
        makeFolder(folder.path());
        replaceFile(path, readFile(scratch.filePath("new.db")));
    }
    return path;
}

} // namespace

DatabaseLocation makeTestDatabase(const Schema& schema, const QString& path)
{
    makeFolder(QFileInfo(path).path());
    appendToFile(path, readFile(templateOf(schema)));
    return withoutWaiting(DatabaseLocation::embedded(path));
}

// The folder is a member declared before the database, so it exists when the path is asked for and
// is removed after the database is closed.
TestDatabase::TestDatabase(const Schema& schema, Engine engine)
    : m_database(engine == Engine::Server ? TestServer::instance().newDatabase()
                                          : makeTestDatabase(schema, m_folder.filePath("test.db")),
                 schema)
{
    // A new server database gets its tables here; the embedded copy already has them.
    m_database.migrate();
}

std::unique_ptr<Database> TestDatabase::connectAgain() const
{
    return std::make_unique<Database>(m_database.location(), m_database.schema());
}

} // namespace quendral
