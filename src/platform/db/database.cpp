/*
 * Ties one engine connection to its transactions and locks, and keeps the process's single pointer
 * to the current database. schemaState() and migrate() reach the engine through connection(),
 * which refuses when a transaction still counts as open here but has ended in the engine.
 * Exclusive use is nothing more than holding one lock in the lock table.
 */
#include "platform/db/database.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/lock_table.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/errors.h"
#include "platform/db/upkeep/migration.h"

namespace quendral {
namespace {

Database* current = nullptr;

} // namespace

void openDatabaseAhead(const DatabaseLocation& location, std::optional<OpeningRead> read,
                       std::function<std::vector<std::string>()> statements)
{
    // For a server or an in-memory database nothing is started, and `read` and `statements` are
    // dropped.
    if (location.engine == DatabaseLocation::Engine::Embedded && location.address != inMemory)
        openSqliteAhead(location.address, std::move(read), std::move(statements));
}

// Members are initialised in the order the class declares them, so m_connection has to stay
// declared before the transactions and the locks, which are handed a reference to it.
Database::Database(const DatabaseLocation& location, const Schema& schema)
    : m_location(location),
      m_schema(schema),
      m_connection(location.engine == DatabaseLocation::Engine::Server ? connectToPostgres(location)
                                                                       : connectToSqlite(location)),
      m_transactions(std::make_unique<Transactions>(*this, *m_connection)),
      m_locks(std::make_shared<LockTable>(*this, *m_connection))
{
}

Database::~Database()
{
    // Another database may be the current one by now; destroying this one then leaves that in
    // place.
    if (current == this)
        setCurrentDatabase(nullptr);
}

Connection& Database::connection()
{
    // After a full disk or a lost server, the rest of the transaction must not be written on its own.
    if (m_transactions->isOpen() && !m_connection->isInTransaction())
        throw DbError(transactionAborted);
    return *m_connection;
}

SchemaState Database::schemaState()
{
    return readSchemaState(connection(), m_schema);
}

void Database::migrate(bool force, const TableProgress& progress)
{
    // With `force` the state is not even read.
    if (!force && schemaState() == SchemaState::Current)
        return;
    m_transactions->run([&] { migrateSchema(connection(), m_schema, progress); });
    Table::noteOtherDatabase();
}

bool Database::tryExclusiveUse()
{
    if (hasExclusiveUse())
        return true;
    endExclusiveUse();
    return m_locks->tryTake(Connection::dossierLock);
}

void Database::endExclusiveUse()
{
    m_locks->release(Connection::dossierLock);
}

bool Database::hasExclusiveUse() const
{
    return m_locks->holds(Connection::dossierLock);
}

Database& currentDatabase()
{
    if (!current)
        throw DbError("Er is geen dossier geopend");
    return *current;
}

bool hasCurrentDatabase()
{
    return current != nullptr;
}

Database* setCurrentDatabase(Database* database)
{
    Table::noteOtherDatabase();
    return std::exchange(current, database);
}

} // namespace quendral
