#include "platform/base/os/deferred.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/decoding.h"
#include "platform/db/errors.h"

#include <charconv>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <set>
#include <thread>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(PQcancel);
QUENDRAL_DEFERRED(PQclear);
QUENDRAL_DEFERRED(PQcmdTuples);
QUENDRAL_DEFERRED(PQconnectdbParams);
QUENDRAL_DEFERRED(PQerrorMessage);
QUENDRAL_DEFERRED(PQexec);
QUENDRAL_DEFERRED(PQexecParams);
QUENDRAL_DEFERRED(PQfinish);
QUENDRAL_DEFERRED(PQfreeCancel);
QUENDRAL_DEFERRED(PQgetCancel);
QUENDRAL_DEFERRED(PQgetlength);
QUENDRAL_DEFERRED(PQgetvalue);
QUENDRAL_DEFERRED(PQntuples);
QUENDRAL_DEFERRED(PQparameterStatus);
QUENDRAL_DEFERRED(PQresultErrorField);
QUENDRAL_DEFERRED(PQresultStatus);
QUENDRAL_DEFERRED(PQstatus);
QUENDRAL_DEFERRED(PQtransactionStatus);

/// The server's texts cannot hold a NUL, which printer codes do; it travels as the symbol for one.
constexpr QChar nulSymbol = u'\u2400';

struct Release {
    void operator()(PGconn* connection) const { PQfinish(connection); }
    void operator()(PGresult* result) const { PQclear(result); }
    void operator()(PGcancel* cancel) const { PQfreeCancel(cancel); }
};
using Result = std::unique_ptr<PGresult, Release>;
using Handle = std::unique_ptr<PGconn, Release>;

/// A host that answers nothing holds a connection's making for the whole connect_timeout. A statement that finds its
/// connection lost, often a tick's on the main thread, waits no longer than this for a new one; a new connection that
/// stands later serves the next statement.
constexpr std::chrono::milliseconds reconnectPatience{200};

Handle connectTo(const DatabaseLocation& location)
{
    const QByteArray address = location.address.toUtf8();
    const QByteArray password = location.password.toUtf8();
    // What the address says overrules what comes before it.
    const char* const names[] = {"connect_timeout", "tcp_user_timeout", "keepalives_idle", "application_name",
                                 "password",        "dbname",           "client_encoding", nullptr};
    const char* const values[] = {"3", "10000", "10", "Quendral", password.data(), address.data(), "UTF8", nullptr};
    return Handle(PQconnectdbParams(names, values, true));
}

/// A connection being made on a thread of its own, which the one who asked for it takes once it stands or has failed.
/// Nobody waits for the thread: a connection that nobody takes any more is closed when it is done.
class ConnectionAttempt {
public:
    explicit ConnectionAttempt(const DatabaseLocation& location)
    {
        std::thread([state = m_state, location] {
            Handle handle = connectTo(location);
            const std::lock_guard guard(state->mutex);
            state->handle = std::move(handle);
            state->isDone = true;
            state->done.notify_all();
        }).detach();
    }

    /// The connection, standing or failed, if it is done within `patience`.
    std::optional<Handle> take(std::chrono::milliseconds patience)
    {
        std::unique_lock guard(m_state->mutex);
        if (!m_state->done.wait_for(guard, patience, [this] { return m_state->isDone; }))
            return std::nullopt;
        return std::move(m_state->handle);
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool isDone = false;
        Handle handle;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class PostgresRow final : public ResultRow {
public:
    PostgresRow(const PGresult* result, int row) : m_result(result), m_row(row) {}

    std::string_view text(int column) const override
    {
        return {PQgetvalue(m_result, m_row, column), static_cast<std::size_t>(PQgetlength(m_result, m_row, column))};
    }
    qint64 integer(int column) const override
    {
        const std::string_view digits = text(column);
        qint64 number = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        return number;
    }
    void readInto(StoredRow& row, const FieldList* only) const override { decodeRow(*this, row, only); }

    QString unicode(int column) const { return string(column).replace(nulSymbol, QChar::Null); }
    bool logical(int column) const { return text(column) == "t"; }
    QByteArray bytes(int column) const
    {
        return QByteArray::fromHex(QByteArrayView(text(column)).toByteArray().mid(std::strlen("\\x")));
    }
    Decimal number(int column, int) const { return Decimal::leading(string(column)); }

private:
    const PGresult* m_result;
    int m_row;
};

/// A value as text, with the number that the server's catalogue gives its type.
std::pair<QByteArray, Oid> parameter(const Value& value)
{
    enum : Oid { Bool = 16, Bytea = 17, Int8 = 20, Text = 25, Day = 1082, Timestamp = 1114, Numeric = 1700 };
    const auto moment = [](const QString& iso) { return iso.isEmpty() ? QByteArray("-infinity") : iso.toLatin1(); };
    switch (value.type()) {
    case ValueType::Logical: return {value.logical() ? "t" : "f", Bool};
    case ValueType::Number: return {value.toString().toLatin1(), wholeNumber(value.number()) ? Int8 : Numeric};
    case ValueType::Date: return {moment(value.date().toIso()), Day};
    case ValueType::DateTime: return {moment(value.dateTime().toIso()), Timestamp};
    case ValueType::Bytes: return {"\\x" + value.bytes().toHex(), Bytea};
    default: return {value.text().replace(QChar::Null, nulSymbol).toUtf8(), Text};
    }
}

[[noreturn]] void raise(std::string_view state, const QString& detail)
{
    if (state == "23505")
        throw DuplicateError(keyExists + detail);
    if (state == "55P03")
        throw LockedError(databaseBusy + detail);
    if (state.starts_with("40"))
        throw ConflictError("Een andere gebruiker wijzigt dezelfde gegevens" + detail);
    if (state == "53100" || state == "25006" || state.starts_with("58"))
        throw StorageError(diskUnusable + detail);
    if (state == "XX001" || state == "XX002")
        throw DamagedError(databaseDamaged + detail);
    throw DbError(databaseFailed + detail);
}

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(DatabaseLocation location) : m_location(std::move(location)) { connect(); }

    Dialect dialect() const override { return Dialect::PostgreSQL; }

    void run(const Sql& statement, const OnRow& onRow) override
    {
        const Result result = sendOrReconnect(statement);
        for (int row = 0; onRow && row < PQntuples(result.get()); ++row)
            onRow(PostgresRow(result.get(), row));
    }

    qint64 runCounted(const Sql& statement) override
    {
        const Result result = sendOrReconnect(statement);
        qint64 count = 0;
        const std::string_view digits = PQcmdTuples(result.get());
        std::from_chars(digits.data(), digits.data() + digits.size(), count);
        return count;
    }

    WriteStamp writeStamp() override { return {}; }

    RowId runInsert(const Sql& statement) override
    {
        Sql returning = statement;
        return readInteger(returning << " RETURNING " << idColumn);
    }

    void begin() override { execute("BEGIN ISOLATION LEVEL READ COMMITTED"); }

    void commit() override
    {
        // This also fails a transaction that an error has spoilt, which COMMIT would roll back without a word.
        const QString id = answer(sql() << "SELECT pg_current_xact_id_if_assigned()");
        try {
            send(sql() << "COMMIT");
        } catch (const ConnectionLostError&) {
            if (!id.isEmpty() && !wasCommitted(id))
                throw;
        }
    }

    void beginFleeting() override
    {
        begin();
        execute("SET LOCAL synchronous_commit=off");
    }

    bool isInTransaction() const override
    {
        const auto status = PQtransactionStatus(m_handle.get());
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }

    void claim(qint64 key) override { run((sql() << "SELECT pg_advisory_xact_lock(").bind(key) << ")", {}); }

    void interrupt() override
    {
        const std::lock_guard guard(m_cancelling);
        char error[256];
        if (m_cancel)
            PQcancel(m_cancel.get(), error, sizeof error);
    }

    bool tryLock(qint64 key) override
    {
        const bool granted = isTrue(sendOrReconnect(lockCall("pg_try_advisory_lock", key)));
        if (granted)
            m_locks.insert(key);
        return granted;
    }

    void unlock(qint64 key) override
    {
        try {
            if (m_locks.erase(key) && m_handle)
                send(lockCall("pg_advisory_unlock", key));
        } catch (const ConnectionLostError&) {
            // The lock went with the connection.
        }
    }

    bool holdsLock(qint64 key) const override { return m_locks.contains(key); }

private:
    Sql lockCall(const char* function, qint64 key) const
    {
        return (sql() << "SELECT " << function << "(").bind(key) << ")";
    }
    static bool isTrue(const Result& result) { return PostgresRow(result.get(), 0).logical(0); }
    QString answer(const Sql& question) { return PostgresRow(send(question).get(), 0).string(0); }

    void connect() { stand(connectTo(m_location)); }

    /// After the connection was lost: a new one that is made meanwhile is taken once it stands, and a statement waits
    /// for a new one only as long as `reconnectPatience`.
    void reconnect()
    {
        const bool isFresh = !m_attempt;
        if (isFresh)
            m_attempt = std::make_unique<ConnectionAttempt>(m_location);
        std::optional<Handle> made = m_attempt->take(isFresh ? reconnectPatience : std::chrono::milliseconds(0));
        if (!made)
            throw ConnectionLostError(m_lost);
        m_attempt.reset();
        stand(std::move(*made));
    }

    void stand(Handle handle)
    {
        m_handle = std::move(handle);
        if (PQstatus(m_handle.get()) != CONNECTION_OK)
            lose();
        {
            const std::lock_guard guard(m_cancelling);
            m_cancel.reset(PQgetCancel(m_handle.get()));
        }
        try {
            setUp();
        } catch (const DbError&) {
            m_handle.reset();
            throw;
        }
    }

    void setUp()
    {
        if (qstrcmp(PQparameterStatus(m_handle.get(), "server_encoding"), "UTF8") != 0)
            throw DbError("De databank op de server moet de codering UTF8 hebben");
        // The keep-alives make the server drop the locks of a workstation whose power failed.
        const QString settings =
            QString("SET DateStyle=ISO; SET bytea_output=hex; SET standard_conforming_strings=on; SET jit=off;"
                    "SET client_min_messages=error; SET tcp_keepalives_idle=30; SET tcp_keepalives_interval=5;"
                    "SET tcp_keepalives_count=3; SET lock_timeout=%1; SET synchronous_commit=on")
                .arg(patienceInMilliseconds);
        checked(Result(PQexec(m_handle.get(), settings.toUtf8().constData())));
        if (!isTrue(send(lockCall("pg_try_advisory_lock_shared", dossierLock))))
            throw LockedError(dossierInExclusiveUse);
        std::erase_if(m_locks, [this](qint64 key) { return !isTrue(send(lockCall("pg_try_advisory_lock", key))); });
    }

    /// The answer to a COMMIT can get lost; saving again would then double what was saved. While the server cannot
    /// say, the caller must hold on to what it saved and ask again.
    bool wasCommitted(const QString& id)
    {
        std::optional<bool> outcome;
        try {
            reconnect();
            outcome = statusOf(id);
        } catch (const DbError&) {
            // The message below says more than this one would.
        }
        if (!outcome)
            throw CommitInDoubtError("De verbinding met de server viel weg tijdens het bewaren. Kijk na of de "
                                     "gegevens bewaard zijn voor u het opnieuw probeert.",
                                     id);
        return *outcome;
    }

    /// A number at or beyond the next one to be handed out is in the future: a server that started again after a crash
    /// may not have come as far, and then that transaction never committed.
    Sql statusQuestion(const QString& id) const
    {
        Sql question = sql() << "SELECT CASE WHEN ";
        question.bind(id) << "::xid8 < pg_snapshot_xmax(pg_current_snapshot()) THEN pg_xact_status(";
        question.bind(id) << "::xid8) ELSE 'aborted' END";
        return question;
    }

    static std::optional<bool> statusOf(const Result& result)
    {
        const QString status = PostgresRow(result.get(), 0).string(0);
        if (status == "in progress" || status.isEmpty())
            return std::nullopt;
        return status == "committed";
    }

    std::optional<bool> statusOf(const QString& id) { return statusOf(send(statusQuestion(id))); }

    std::optional<bool> commitOutcome(const QString& transaction) override
    {
        return statusOf(sendOrReconnect(statusQuestion(transaction)));
    }

    /// Rows are written in transactions only, so a statement outside one can safely be sent again.
    Result sendOrReconnect(const Sql& statement)
    {
        if (m_handle) {
            const bool repeatable = !isInTransaction();
            try {
                return send(statement);
            } catch (const ConnectionLostError&) {
                if (!repeatable)
                    throw;
            }
        }
        reconnect();
        return send(statement);
    }

    Result send(const Sql& statement)
    {
        QByteArrayList texts;
        std::vector<const char*> values;
        std::vector<Oid> types;
        for (const Value& value : statement.values()) {
            auto [text, type] = parameter(value);
            values.push_back(texts.emplace_back(std::move(text)).constData());
            types.push_back(type);
        }
        return checked(Result(PQexecParams(m_handle.get(), statement.text().c_str(), static_cast<int>(values.size()),
                                           types.data(), values.data(), nullptr, nullptr, 0)));
    }

    Result checked(Result result)
    {
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return result;
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        if (!state || PQstatus(m_handle.get()) != CONNECTION_OK)
            lose();
        raise(state, detail());
    }

    [[noreturn]] void lose()
    {
        m_lost = "Geen verbinding met de databankserver" + detail();
        m_handle.reset();
        throw ConnectionLostError(m_lost);
    }

    QString detail() const { return '\n' + QString::fromUtf8(PQerrorMessage(m_handle.get())).simplified(); }

    DatabaseLocation m_location;
    Handle m_handle;
    /// A new connection being made after this one was lost, and what the loss said.
    std::unique_ptr<ConnectionAttempt> m_attempt;
    QString m_lost = "Geen verbinding met de databankserver";
    std::set<qint64> m_locks;
    /// What another thread needs to ask the server to end the statement in hand.
    std::mutex m_cancelling;
    std::unique_ptr<PGcancel, Release> m_cancel;
};

} // namespace

std::unique_ptr<Connection> connectToPostgres(const DatabaseLocation& location)
{
    return std::make_unique<PostgresConnection>(location);
}

} // namespace quendral
