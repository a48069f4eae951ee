#pragma once

#include "platform/db/database.h"
#include "platform/db/engine/sql.h"
#include "platform/db/engine/stored_row.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quendral {

/// The columns of one row of a result, counted from 0.
class ResultRow {
public:
    /// As the engine writes it, in UTF-8.
    virtual std::string_view text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    /// Fills a new row from a statement that began with Sql::selectRows() of the same fields.
    virtual void readInto(StoredRow& row, const FieldList* only) const = 0;

    QString string(int column) const { return QString::fromUtf8(text(column)); }

protected:
    ~ResultRow() = default;
};

// How the messages begin that both engines raise.
inline constexpr char keyExists[] = "Er bestaat al een record met deze sleutel";
inline constexpr char databaseBusy[] = "De databank is bezet door een andere gebruiker";
inline constexpr char diskUnusable[] = "De schijf is vol of kan niet beschreven worden";
inline constexpr char databaseDamaged[] = "De databank is beschadigd";
inline constexpr char databaseFailed[] = "Fout in de databank";
inline constexpr char transactionAborted[] = "De bewerking is door een eerdere fout afgebroken";
inline constexpr char dossierInExclusiveUse[] = "Het dossier is exclusief in gebruik door een andere gebruiker";

/// Inserts rows of one table one after another, as Connection::insertRow() does, with its statement prepared once.
class RowWriter {
public:
    explicit RowWriter(const Table& table) : m_table(table) {}
    virtual ~RowWriter() = default;
    /// Writes the values, of a record of this table or one like it, as they are. An id of 0 asks for the next one,
    /// which is returned.
    virtual RowId insert(const Record& values, RowId id = 0) = 0;

protected:
    void refuseOtherTables(const Record& values) const;

    const Table& m_table;
};

/// What differs between the engines, apart from the text of SQL. Failures are raised as the errors of errors.h.
class Connection {
public:
    using OnRow = std::function<void(const ResultRow&)>;

    /// Each connection holds this lock shared; taking it is exclusive use.
    static constexpr qint64 dossierLock = 0;
    /// How long a writer waits for the transaction of another.
    static constexpr int patienceInMilliseconds = 10'000;

    virtual ~Connection() = default;

    virtual Dialect dialect() const = 0;
    /// Runs a statement to its end. `onRow` must not use the connection.
    virtual void run(const Sql& statement, const OnRow& onRow = {}) = 0;
    /// Runs an UPDATE or DELETE, and says how many rows it changed.
    virtual qint64 runCounted(const Sql& statement) = 0;
    /// Runs an INSERT of one row into a table with a row id, and gives that id.
    virtual RowId runInsert(const Sql& statement) = 0;
    /// One that differs from an earlier one once anyone, on any connection, has written to the database since; not
    /// known when the engine cannot tell.
    virtual WriteStamp writeStamp() = 0;
    /// For a transaction that will write.
    virtual void begin() = 0;
    virtual void commit() = 0;
    /// Begins a transaction of what means nothing once the program has stopped, whose commit does not wait for the
    /// disk: a power failure may lose it, though never what was committed before it. `endFleeting` follows its commit
    /// or rollback.
    virtual void beginFleeting() { begin(); }
    virtual void endFleeting() {}
    /// Begin and end a transaction inside the open one.
    virtual void savepoint() { execute("SAVEPOINT nested"); }
    virtual void releaseSavepoint() { execute("RELEASE nested"); }
    /// Of a transaction whose commit raised CommitInDoubtError: whether it is stored, or nothing while the server
    /// cannot tell yet. Raises ConnectionLostError while the server cannot be reached.
    virtual std::optional<bool> commitOutcome(const QString& transaction) = 0;
    /// False too when a failure has ended the transaction.
    virtual bool isInTransaction() const = 0;
    /// Waits for the other transactions that claimed this key.
    virtual void claim(qint64 key) = 0;
    /// Ends the statement that this connection is running on another thread, which then raises. Safe from any thread.
    virtual void interrupt() = 0;

    virtual bool tryLock(qint64 key) = 0;
    virtual void unlock(qint64 key) = 0;
    /// Gives up these keys, in order, between the first and the last of which this connection holds no other: an
    /// engine that can gives up all of them in one call.
    virtual void unlockRun(const std::vector<qint64>& keys)
    {
        for (const qint64 key : keys)
            unlock(key);
    }
    virtual bool holdsLock(qint64 key) const = 0;

    Sql sql() const { return Sql(dialect()); }
    Sql sql(const Table& table) const { return Sql(dialect(), &table); }
    void execute(const std::string& statement) { run(sql() << statement); }
    /// The first column of the last row, or 0.
    qint64 readInteger(const Sql& statement);
    /// The first column of each row.
    QStringList readTexts(const Sql& statement);
    void readRows(const Table& table, const Sql& statement, std::vector<Stored>& rows, const FieldList* only = nullptr);
    /// As readRows(), into those of the `spent` rows of this table that nobody holds any more where it can, so that a
    /// walk that reads page after page keeps reusing the same room, texts included.
    void readRows(const Table& table, const Sql& statement, std::vector<Stored>& rows, const FieldList* only,
                  std::vector<Stored>& spent);
    /// Deleted or not; null when there is none. With `toChange`, others cannot change it until the transaction ends.
    Stored readRow(const Table& table, RowId id, bool toChange = false);
    /// Those of these ids that there are, deleted or not, in no particular order.
    std::vector<Stored> readRows(const Table& table, std::span<const RowId> ids);
    /// Writes the values as they are. An id of 0 asks for the next one, which is returned.
    RowId insertRow(const Record& values, RowId id = 0, bool deleted = false);
    /// Writes these fields of a live row under the next id, which is returned; the columns' defaults fill the rest.
    RowId insertRow(const Record& values, const FieldList& fields);
    /// Writes the values as they are, under the next id, and gives the row as the database then holds it.
    Stored insertReturning(const Record& values);
    /// For many rows of this table, such as those of a list; it lasts no longer than the connection.
    virtual std::unique_ptr<RowWriter> rowWriter(const Table& table);
    /// The rows that the worker which opened this connection ahead read with this statement (openSqliteAhead()), once,
    /// and only while no connection has written to the database since that read; nothing otherwise.
    virtual std::optional<std::vector<Stored>> takeRowsReadAhead(const std::string&) { return std::nullopt; }
};

std::unique_ptr<Connection> connectToSqlite(const DatabaseLocation& location);
/// Starts opening the embedded database at `path` on a worker, so that reading its schema, which takes a while with
/// hundreds of tables, overlaps the rest of the start. The next connectToSqlite() takes that connection when it is to
/// the same file, and only then: the worker creates, changes and locks nothing. It then runs `read`, whose rows that
/// connection keeps for takeRowsReadAhead(), and prepares the `statements`, which that connection keeps too.
void openSqliteAhead(const QString& path, std::optional<OpeningRead> read = {},
                     std::function<std::vector<std::string>()> statements = {});
std::unique_ptr<Connection> connectToPostgres(const DatabaseLocation& location);
/// A further connection to a database, for a long read on a worker beside the workstation's own. An embedded one takes
/// no locks and changes nothing in the file; one to a server holds the dossier shared, as every connection does.
std::unique_ptr<Connection> connectForReading(const DatabaseLocation& location);

/// The address of an embedded database that is in memory only.
inline constexpr char inMemory[] = ":memory:";

/// Raises DbError for a kind of file system, such as "nfs4", on which SQLite is not safe.
void refuseNetworkFileSystem(const QByteArray& type, const QString& path);

} // namespace quendral
