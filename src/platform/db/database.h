#pragma once

#include "platform/db/schema/schema.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quendral {

class Connection;
class LockTable;
class Transactions;

/// Where a dossier's data are.
struct DatabaseLocation {
    enum class Engine { Embedded, Server };

    /// An SQLite file, for one machine. It is made when it is not there.
    static DatabaseLocation embedded(const QString& path) { return {Engine::Embedded, path}; }
    /// An existing PostgreSQL database, as libpq names it: "host=... dbname=... user=..." or a URI.
    static DatabaseLocation server(const QString& connection, const QString& password = {})
    {
        return {Engine::Server, connection, password};
    }

    Engine engine = Engine::Embedded;
    QString address;
    QString password;
    bool durable = true; ///< An embedded commit waits for the disk. Turn it off only for data that may be lost.
};

/// How a database stands to the program's declarations.
enum class SchemaState { Empty, Current, Outdated, Newer };

/// Hears which table is next, of how many done and how many in all. It may raise to cancel.
using TableProgress = std::function<void(const Table& table, int done, int total)>;

/// A read for the worker of openDatabaseAhead(), once the database is open: the rows of `table` that `statement`
/// selects, begun as Sql::selectRows() begins it and with no values to bind. Both are made before the worker starts,
/// which only runs the statement; takeReadAhead() hands the rows over.
struct OpeningRead {
    const Table* table = nullptr;
    std::string statement;
};

/// Starts connecting to an embedded database on a worker while the program goes on starting; the next Database to the
/// same file takes that connection, the rows of `read`, and the `statements` ready to run (keyReadStatement()), whose
/// texts another worker works out meanwhile, since that may read declarations. It creates, changes and locks nothing,
/// and a failure is left to the Database and to the reader of those rows.
void openDatabaseAhead(const DatabaseLocation& location, std::optional<OpeningRead> read = {},
                       std::function<std::vector<std::string>()> statements = {});

/// One workstation's connection to a dossier. It belongs to the thread that made it.
class Database {
public:
    /// Connects for shared use; migrate() comes next. Raises LockedError while another has exclusive use.
    Database(const DatabaseLocation& location, const Schema& schema);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    const DatabaseLocation& location() const { return m_location; }
    const Schema& schema() const { return m_schema; }

    /// Reads one row.
    SchemaState schemaState();
    /// Unless the state is current, compares the database with the declarations and adds what it lacks, in one
    /// transaction; with `force` it compares anyway. No data are dropped. Raises NewerDatabaseError.
    /// `progress` is called inside that transaction.
    void migrate(bool force = false, const TableProgress& progress = {});

    /// Keeps all others out until endExclusiveUse(). False when someone else has the dossier open.
    bool tryExclusiveUse();
    void endExclusiveUse();
    bool hasExclusiveUse() const;

    // For the inside of this module.
    Connection& connection();
    Transactions& transactions() { return *m_transactions; }
    const std::shared_ptr<LockTable>& locks() { return m_locks; }

private:
    DatabaseLocation m_location;
    Schema m_schema;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Transactions> m_transactions;
    std::shared_ptr<LockTable> m_locks;
};

/// The open dossier, on which the free functions and cursors work. Raises DbError when there is none.
Database& currentDatabase();
bool hasCurrentDatabase();
/// Returns the one it replaces. A database that is destroyed stops being current.
Database* setCurrentDatabase(Database* database);

/// Makes another database the current one for a scope.
class UseDatabase {
public:
    explicit UseDatabase(Database& database) : m_previous(setCurrentDatabase(&database)) {}
    UseDatabase(const UseDatabase&) = delete;
    UseDatabase& operator=(const UseDatabase&) = delete;
    ~UseDatabase() { setCurrentDatabase(m_previous); }

private:
    Database* m_previous;
};

} // namespace quendral
