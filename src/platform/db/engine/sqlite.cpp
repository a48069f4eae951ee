#include "platform/base/os/system.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/decoding.h"
#include "platform/db/engine/sqlite_memory.h"
#include "platform/db/errors.h"
#include "platform/db/opening_ahead.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

namespace quendral {
namespace {

/// Whether the bytes are ASCII alone, looked at eight at a time: a list's rows hold texts of a hundred characters.
bool isAscii(std::string_view bytes)
{
    constexpr std::uint64_t highBits = 0x8080808080808080;
    std::size_t at = 0;
    for (std::uint64_t eight = 0; at + 8 <= bytes.size(); at += 8) {
        std::memcpy(&eight, bytes.data() + at, 8);
        if (eight & highBits)
            return false;
    }
    return std::all_of(bytes.begin() + qsizetype(at), bytes.end(), [](char byte) { return uchar(byte) < 0x80; });
}

class SqliteRow final : public ResultRow {
public:
    explicit SqliteRow(sqlite3_stmt* statement) : m_statement(statement) {}

    std::string_view text(int column) const override
    {
        sqlite3_value* value = at(column);
        const auto* characters = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {characters, static_cast<std::size_t>(sqlite3_value_bytes(value))};
    }
    qint64 integer(int column) const override { return sqlite3_value_int64(at(column)); }
    void readInto(StoredRow& row, const FieldList* only) const override { decodeRow(*this, row, only); }

    QString unicode(int column) const
    {
        const std::string_view characters = text(column);
        return characters.empty() ? QString() : QString::fromUtf8(characters);
    }
    /// As unicode(), into the room that the text already has where nobody shares it, as in a row that is read into
    /// again and again; a text of ASCII alone, as most are, then needs no new room, and is widened without the general
    /// conversion where it does.
    void unicodeInto(int column, QString& value) const
    {
        const std::string_view characters = text(column);
        const auto size = qsizetype(characters.size());
        if (size == 0 || !isAscii(characters)) {
            value = size == 0 ? QString() : QString::fromUtf8(characters);
            return;
        }
        if (value.isDetached() && value.capacity() >= size)
            value.resize(size);
        else
            value = QString(size, Qt::Uninitialized);
        std::copy(characters.begin(), characters.end(), reinterpret_cast<char16_t*>(value.data()));
    }
    bool logical(int column) const { return integer(column) != 0; }
    QByteArray bytes(int column) const { return QByteArrayView(text(column)).toByteArray(); }
    Decimal number(int column, int decimals) const
    {
        sqlite3_value* value = at(column);
        if (sqlite3_value_type(value) != SQLITE_FLOAT)
            return sqlite3_value_int64(value);
        const double real = sqlite3_value_double(value);
        double scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const qint64 units = std::llrint(real * scale);
        return static_cast<double>(units) / scale == real ? Decimal::fromScaled(units, decimals)
                                                          : Decimal::fromDouble(real);
    }

private:
    /// Safe to read without a copy, since the connection stays on one thread.
    sqlite3_value* at(int column) const { return sqlite3_column_value(m_statement, column); }

    sqlite3_stmt* m_statement;
};

/// Where a statement's texts are kept until it has run, so that SQLite need not copy them: ASCII, which most codes and
/// names are, in one block that is made large enough at the start; anything else each in its own array.
struct BoundBytes {
    char* free;
    char* end;
    std::vector<QByteArray> others;
};

/// Writes a day as "2026-12-26", or with `secondOfDay` a moment as "2026-12-26 14:30:05", into `out`, which has room
/// for 19 characters, and gives the length: what toIso() gives, without a text of its own for each bind. Nothing for
/// the empty date.
std::size_t writeIso(char* out, Date date, int secondOfDay = -1)
{
    if (date.isEmpty())
        return 0;
    int year = 0, month = 0, day = 0;
    date.toQDate().getDate(&year, &month, &day);
    const auto put = [&](std::size_t at, int part, int digits) {
        for (int place = digits - 1; place >= 0; --place, part /= 10)
            out[at + std::size_t(place)] = char('0' + part % 10);
    };
    put(0, year, 4);
    out[4] = '-';
    put(5, month, 2);
    out[7] = '-';
    put(8, day, 2);
    if (secondOfDay < 0)
        return 10;
    out[10] = ' ';
    put(11, secondOfDay / 3600, 2);
    out[13] = ':';
    put(14, secondOfDay / 60 % 60, 2);
    out[16] = ':';
    put(17, secondOfDay % 60, 2);
    return 19;
}

/// Binds a value, keeping its bytes in `kept`.
int bind(sqlite3_stmt* statement, int place, const Value& value, BoundBytes& kept)
{
    const auto bindText = [&](const QString& text) {
        if (text.isEmpty())
            return sqlite3_bind_text64(statement, place, "", 0, SQLITE_STATIC, SQLITE_UTF8);
        const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype size = text.size();
        if (size <= kept.end - kept.free &&
            std::all_of(units, units + size, [](char16_t unit) { return unit < 0x80; })) {
            char* bytes = std::exchange(kept.free, kept.free + size);
            std::copy(units, units + size, bytes);
            return sqlite3_bind_text64(statement, place, bytes, size, SQLITE_STATIC, SQLITE_UTF8);
        }
        const QByteArray& bytes = kept.others.emplace_back(text.toUtf8());
        return sqlite3_bind_text64(statement, place, bytes.constData(), bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
    };
    switch (value.type()) {
    case ValueType::Null: return sqlite3_bind_null(statement, place);
    case ValueType::Logical: return sqlite3_bind_int(statement, place, value.logical());
    case ValueType::Number:
        if (const auto whole = wholeNumber(value.number()))
            return sqlite3_bind_int64(statement, place, *whole);
        return sqlite3_bind_double(statement, place, value.number().toDouble());
    case ValueType::Text: return bindText(value.text());
    case ValueType::Date:
    case ValueType::DateTime: {
        constexpr qsizetype longest = 19;
        if (longest > kept.end - kept.free)
            return bindText(value.type() == ValueType::Date ? value.date().toIso() : value.dateTime().toIso());
        const std::size_t size = value.type() == ValueType::Date
                                     ? writeIso(kept.free, value.date())
                                     : writeIso(kept.free, value.dateTime().date(), value.dateTime().secondOfDay());
        if (size == 0)
            return sqlite3_bind_text64(statement, place, "", 0, SQLITE_STATIC, SQLITE_UTF8);
        char* bytes = std::exchange(kept.free, kept.free + size);
        return sqlite3_bind_text64(statement, place, bytes, size, SQLITE_STATIC, SQLITE_UTF8);
    }
    case ValueType::Bytes: break;
    }
    const QByteArray& bytes = kept.others.emplace_back(value.bytes());
    return sqlite3_bind_blob64(statement, place, bytes.constData(), bytes.size(), SQLITE_STATIC);
}

/// The room that bind() takes in the block for these values' texts, when they are ASCII.
std::size_t roomForTexts(const std::vector<Value>& values)
{
    std::size_t room = 0;
    for (const Value& value : values) {
        switch (value.type()) {
        case ValueType::Text: room += std::size_t(value.text().size()); break;
        case ValueType::Date: room += 10; break;
        case ValueType::DateTime: room += 19; break;
        default: break;
        }
    }
    return room;
}

/// A text as UTF-8, written into `buffer`, which keeps its room for the next; a text of ASCII alone, as most are, is
/// copied without the general conversion.
std::string_view utf8(const QString& text, std::string& buffer)
{
    const qsizetype size = text.size();
    buffer.resize(std::size_t(size));
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype at = 0; at < size; ++at) {
        if (from[at] >= 0x80) {
            buffer = text.toStdString();
            return buffer;
        }
        buffer[std::size_t(at)] = char(from[at]);
    }
    return buffer;
}

/// Refuses a database on a network's file system. The table of mounts, which names it, is read only for a file system
/// that a network can serve: reading and searching it took some 0.3 ms at each opening, on the way to the first screen.
void refuseNetworkFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!isOnLocalFileSystem(folder))
        refuseNetworkFileSystem(QStorageInfo(folder).fileSystemType(), path);
}

/// A column that is missing must be an error, and not be read as a text in double quotes.
void refuseQuotedNames(sqlite3* handle)
{
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

/// Before the first connection: SQLite then takes its memory from useSqliteMemory(), and keeps no count of it, which
/// nothing here asks for, and which costs a lock at each allocation (a tenth of reading the dossier's declarations).
void configureSqlite()
{
    [[maybe_unused]] static const bool configured =
        (useSqliteMemory(), sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK);
}

/// One that differs from an earlier one once anyone has written to the database since. The file's version counts the
/// commits of all connections, as of the connection's last read, and its own changes those that it has made itself.
WriteStamp stampOf(sqlite3* handle)
{
    unsigned version = 0;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return {};
    return {.known = true, .commits = version, .ownChanges = sqlite3_total_changes64(handle)};
}

/// What the worker of openSqliteAhead() read for the start, and when.
struct RowsReadAhead {
    std::string statement;
    std::vector<Stored> rows;
    WriteStamp stamp;
};

/// Runs the read on a connection that no other thread uses yet. Nothing when any of it fails: the reader then reads
/// the rows itself, and meets the failure there, if it lasts.
std::optional<RowsReadAhead> readAhead(sqlite3* handle, const OpeningRead& read) noexcept
{
    try {
        sqlite3_stmt* prepared = nullptr;
        const int result =
            sqlite3_prepare_v2(handle, read.statement.c_str(), int(read.statement.size()), &prepared, nullptr);
        const auto finish = qScopeGuard([prepared] { sqlite3_finalize(prepared); });
        const Table::Layout& layout = read.table->layout();
        // The columns of the fields, then the row's id and its deleted mark.
        if (result != SQLITE_OK || !prepared || sqlite3_bind_parameter_count(prepared) != 0 ||
            sqlite3_column_count(prepared) != int(layout.members.size()) + 2)
            return std::nullopt;
        std::vector<std::shared_ptr<StoredRow>> rows;
        int step = SQLITE_OK;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
            auto& row = rows.emplace_back(std::make_shared<StoredRow>(*read.table));
            decodeRow(SqliteRow(prepared), *row, nullptr);
        }
        // The version is that of the read which has just ended: a commit after it moves it on at the next read.
        const WriteStamp stamp = stampOf(handle);
        if (step != SQLITE_DONE || !stamp.known)
            return std::nullopt;
        RowsReadAhead taken{.statement = read.statement, .rows = {}, .stamp = stamp};
        taken.rows.reserve(rows.size());
        for (std::shared_ptr<StoredRow>& row : rows) {
            row->readStamp = stamp;
            taken.rows.push_back(std::move(row));
        }
        return taken;
    } catch (...) {
        return std::nullopt;
    }
}

/// The connection that a worker opened while the program started, with what it read; see openSqliteAhead().
struct OpenedAhead {
    sqlite3* handle = nullptr;
    std::optional<RowsReadAhead> read;
    /// By their texts; each belongs to `handle`.
    std::vector<std::pair<std::string, sqlite3_stmt*>> prepared;

    /// What nobody takes is given back.
    void close()
    {
        for (const auto& [text, statement] : prepared)
            sqlite3_finalize(statement);
        sqlite3_close_v2(handle);
    }
};

/// Those that do not prepare, such as one of a table that is not there yet, are prepared again where they are run,
/// and meet their failure there.
std::vector<std::pair<std::string, sqlite3_stmt*>>
prepareAhead(sqlite3* handle, std::future<std::vector<std::string>>& statements) noexcept
{
    std::vector<std::pair<std::string, sqlite3_stmt*>> prepared;
    std::vector<std::string> texts;
    try {
        if (statements.valid())
            texts = statements.get();
    } catch (...) {
        return prepared;
    }
    prepared.reserve(texts.size());
    for (const std::string& text : texts) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(handle, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK &&
            statement)
            prepared.emplace_back(text, statement);
        else
            sqlite3_finalize(statement);
    }
    return prepared;
}

/// Whom the worker tells that it is done; see whenOpenedAhead().
struct OpeningEnd {
    std::mutex mutex;
    bool ended = false;
    std::function<void()> told;

    void end()
    {
        std::function<void()> tell;
        {
            const std::scoped_lock lock(mutex);
            ended = true;
            tell = std::move(told);
        }
        if (tell)
            tell();
    }
};

struct OpeningAhead {
    QString path;
    std::shared_ptr<OpeningEnd> end;
    std::future<OpenedAhead> opened;
};

std::optional<OpeningAhead>& openingAhead()
{
    static std::optional<OpeningAhead> opening;
    return opening;
}

/// The connection opened ahead to this file, or none. One to another file is closed.
OpenedAhead takeOpenedAhead(const QString& path)
{
    std::optional<OpeningAhead> opening = std::exchange(openingAhead(), std::nullopt);
    if (!opening)
        return {};
    OpenedAhead opened = opening->opened.get();
    if (opening->path == path)
        return opened;
    opened.close();
    return {};
}

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const DatabaseLocation& location)
        : m_path(location.address), m_waitsForDisk(location.durable && location.address != inMemory)
    {
        configureSqlite();
        const bool onDisk = m_path != inMemory;
        if (onDisk) {
            OpenedAhead opened = takeOpenedAhead(m_path);
            m_handle.reset(opened.handle);
            m_readAhead = std::move(opened.read);
            for (const auto& [text, statement] : opened.prepared)
                m_statements[text].reset(statement);
            shareDossier();
        }
        if (!m_handle) {
            sqlite3* handle = nullptr;
            const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
            // One without a name is in memory too, but moves what outgrows its cache to a temporary file.
            const QByteArray name = onDisk ? QFile::encodeName(m_path) : QByteArray();
            const int result = sqlite3_open_v2(name.constData(), &handle, flags, nullptr);
            m_handle.reset(handle);
            check(result);
            refuseQuotedNames(handle);
        }
        sqlite3* handle = m_handle.get();
        if (!onDisk) {
            execute("PRAGMA journal_mode=MEMORY");
            execute("PRAGMA cache_size=-8192");
            return;
        }
        // SQLite makes a new database 0644 whatever the umask, and its -wal and -shm files as the database is.
        shareWithGroupOnly(m_path);
        sqlite3_busy_timeout(handle, patienceInMilliseconds);
        execute(location.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA journal_size_limit=67108864");
        // The system caches the file too. A larger cache of our own only fills up over the weeks that the program runs.
        execute("PRAGMA cache_size=-4096");
    }

    struct ForReading {};
    /// Beside the dossier's own connection, on a worker: no locks, and nothing written.
    SqliteConnection(const QString& path, ForReading) : m_path(path)
    {
        configureSqlite();
        sqlite3* handle = nullptr;
        // Without SQLITE_OPEN_CREATE: a missing database stays missing.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        const int result = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &handle, flags, nullptr);
        m_handle.reset(handle);
        check(result);
        refuseQuotedNames(handle);
        sqlite3_busy_timeout(handle, patienceInMilliseconds);
        execute("PRAGMA query_only=ON");
    }

    Dialect dialect() const override { return Dialect::SQLite; }

    void run(const Sql& sql, const OnRow& onRow) override
    {
        sqlite3_stmt* statement = prepared(sql.text());
        // Outlives the bindings, which the guard clears.
        QVarLengthArray<char, 2048> block(qsizetype(roomForTexts(sql.values())));
        BoundBytes kept{.free = block.data(), .end = block.data() + block.size(), .others = {}};
        const auto finish = qScopeGuard([statement] {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        });
        for (int place = 0; const Value& value : sql.values())
            check(bind(statement, ++place, value, kept));
        int result = SQLITE_OK;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            if (onRow)
                onRow(SqliteRow(statement));
        }
        check(result);
    }

    qint64 runCounted(const Sql& sql) override
    {
        run(sql, {});
        return sqlite3_changes64(m_handle.get());
    }

    /// Its own changes count those that this connection has made and not yet committed too.
    WriteStamp writeStamp() override { return stampOf(m_handle.get()); }

    std::optional<std::vector<Stored>> takeRowsReadAhead(const std::string& statement) override
    {
        if (!m_readAhead || m_readAhead->statement != statement)
            return std::nullopt;
        RowsReadAhead read = *std::exchange(m_readAhead, std::nullopt);
        try {
            // The file's version moves on where a read begins, so one is begun to learn what others have committed.
            readInteger(sql() << "PRAGMA data_version");
        } catch (const Error&) {
            return std::nullopt; // and the rows are read as ever, which meets the failure, should it last
        }
        if (writeStamp() != read.stamp)
            return std::nullopt;
        return std::move(read.rows);
    }

    /// Without RETURNING, for which SQLite keeps the row in a table of its own first.
    RowId runInsert(const Sql& sql) override
    {
        run(sql, {});
        return sqlite3_last_insert_rowid(m_handle.get());
    }

    std::unique_ptr<RowWriter> rowWriter(const Table& table) override { return std::make_unique<Writer>(*this, table); }

    void begin() override
    {
        waitForDiskAgain();
        runKept(Kept::Begin);
    }
    void commit() override { runKept(Kept::Commit); }
    /// SQLite takes the setting only outside a transaction. The next commit that waits for the disk takes this one's
    /// log with it.
    void beginFleeting() override
    {
        if (m_waitsForDisk) {
            execute("PRAGMA synchronous=NORMAL");
            m_fleeting = true;
        }
        try {
            runKept(Kept::Begin);
        } catch (...) {
            endFleeting();
            throw;
        }
    }
    void endFleeting() override { waitForDiskAgain(); }
    void savepoint() override { runKept(Kept::Savepoint); }
    void releaseSavepoint() override { runKept(Kept::Release); }
    /// A file is never in doubt: after a failed commit the journal undoes it.
    std::optional<bool> commitOutcome(const QString&) override
    {
        throw std::logic_error("An embedded database has no commit in doubt");
    }
    bool isInTransaction() const override { return !sqlite3_get_autocommit(m_handle.get()); }
    /// There is only one writer at a time.
    void claim(qint64) override {}
    void interrupt() override { sqlite3_interrupt(m_handle.get()); }

    bool tryLock(qint64 key) override { return lockByte(key, F_WRLCK); }
    void unlock(qint64 key) override { lockByte(key, key == dossierLock ? F_RDLCK : F_UNLCK); }
    /// The bytes between them are locked by none of this connection's locks, so one unlock covers the run.
    void unlockRun(const std::vector<qint64>& keys) override
    {
        if (keys.size() < 2 || keys.front() <= dossierLock)
            return Connection::unlockRun(keys);
        lockByte(keys.front(), F_UNLCK, keys.back() - keys.front() + 1);
    }
    /// The kernel never takes one back.
    bool holdsLock(qint64) const override { return true; }

private:
    struct Close {
        void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };

    /// Binds each field straight from the record, and only where it differs from the row before: a list's rows have
    /// mostly blank fields, and SQLite keeps what was bound across rows. Texts are bound from buffers of their own.
    class Writer final : public RowWriter {
    public:
        Writer(SqliteConnection& connection, const Table& table)
            : RowWriter(table), m_connection(connection), m_layout(table.layout()), m_bound(m_layout.members.size())
        {
            std::string text = "INSERT INTO " + sqlName(table.name()) + "(" + m_layout.columnList + idColumn + "," +
                               deletedColumn + ") VALUES(";
            for (std::size_t place = 0; place < m_layout.members.size() + 2; ++place)
                text += place == 0 ? "?" : ",?";
            text += ")";
            sqlite3_stmt* statement = nullptr;
            m_connection.check(sqlite3_prepare_v3(m_connection.m_handle.get(), text.c_str(), -1,
                                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
            m_statement.reset(statement);
            m_connection.check(sqlite3_bind_int(statement, int(m_bound.size()) + 2, 0));
        }

        RowId insert(const Record& values, RowId id) override
        {
            refuseOtherTables(values);
            sqlite3_stmt* statement = m_statement.get();
            const auto finish = qScopeGuard([statement] { sqlite3_reset(statement); });
            const std::byte* block = RecordAccess::values(values);
            for (std::size_t column = 0; column < m_bound.size(); ++column) {
                const Table::Layout::Member& member = m_layout.members[column];
                const std::byte* at = block + member.offset;
                withType(member.type,
                         [&]<typename T>(T*) { bindMember(int(column), *reinterpret_cast<const T*>(at)); });
            }
            const int place = int(m_bound.size()) + 1;
            m_connection.check(id == 0 ? sqlite3_bind_null(statement, place)
                                       : sqlite3_bind_int64(statement, place, id));
            const int result = sqlite3_step(statement);
            m_connection.check(result == SQLITE_ROW ? SQLITE_OK : result);
            return sqlite3_last_insert_rowid(m_connection.m_handle.get());
        }

    private:
        /// What a column was last bound to, as SQLite holds it.
        struct Bound {
            enum class Kind { None, Text, Integer, Real } kind = Kind::None;
            qint64 integer = 0;
            double real = 0;
            std::string text;
        };

        template <typename T>
        void bindMember(int column, const T& value)
        {
            if constexpr (std::same_as<T, QString>)
                bindText(column, value);
            else if constexpr (std::same_as<T, Date> || std::same_as<T, DateTime>) {
                m_scratch.resize(19);
                if constexpr (std::same_as<T, Date>)
                    m_scratch.resize(writeIso(m_scratch.data(), value));
                else
                    m_scratch.resize(writeIso(m_scratch.data(), value.date(), value.secondOfDay()));
                bindScratch(column);
            } else if constexpr (std::same_as<T, Decimal>) {
                if (const auto whole = wholeNumber(value))
                    bindInteger(column, *whole);
                else
                    bindReal(column, value.toDouble());
            } else if constexpr (std::same_as<T, QByteArray>) {
                m_bound[column].kind = Bound::Kind::None;
                m_connection.check(sqlite3_bind_blob64(m_statement.get(), column + 1, value.constData(),
                                                       sqlite3_uint64(value.size()), SQLITE_TRANSIENT));
            } else
                bindInteger(column, qint64(value));
        }

        void bindText(int column, const QString& value)
        {
            if (value.isEmpty())
                m_scratch.clear();
            else
                utf8(value, m_scratch);
            bindScratch(column);
        }

        /// Binds the text in m_scratch, unless the column holds it already.
        void bindScratch(int column)
        {
            Bound& bound = m_bound[column];
            if (bound.kind == Bound::Kind::Text && m_scratch == bound.text)
                return;
            bound.kind = Bound::Kind::None;
            std::swap(bound.text, m_scratch);
            m_connection.check(sqlite3_bind_text64(m_statement.get(), column + 1, bound.text.data(), bound.text.size(),
                                                   SQLITE_STATIC, SQLITE_UTF8));
            bound.kind = Bound::Kind::Text;
        }

        void bindInteger(int column, qint64 value)
        {
            Bound& bound = m_bound[column];
            if (bound.kind == Bound::Kind::Integer && bound.integer == value)
                return;
            bound.kind = Bound::Kind::None;
            m_connection.check(sqlite3_bind_int64(m_statement.get(), column + 1, value));
            bound = {.kind = Bound::Kind::Integer, .integer = value};
        }

        void bindReal(int column, double value)
        {
            Bound& bound = m_bound[column];
            if (bound.kind == Bound::Kind::Real && bound.real == value)
                return;
            bound.kind = Bound::Kind::None;
            m_connection.check(sqlite3_bind_double(m_statement.get(), column + 1, value));
            bound = {.kind = Bound::Kind::Real, .real = value};
        }

        SqliteConnection& m_connection;
        const Table::Layout& m_layout;
        std::unique_ptr<sqlite3_stmt, Close> m_statement;
        std::vector<Bound> m_bound;
        std::string m_scratch; ///< The next text, until it is bound.
    };

    void shareDossier()
    {
        refuseNetworkFolder(m_path);
        // An older version left them readable by every account, and closed to the group.
        for (const char* suffix : {"", "-wal", "-shm", "-locks"})
            shareWithGroupOnly(m_path + suffix);
        m_lockFile.setFileName(m_path + "-locks");
        if (!m_lockFile.open(QIODevice::ReadWrite))
            throw StorageError(diskUnusable + QString("\n%1: %2").arg(m_lockFile.fileName(), m_lockFile.errorString()));
        if (!lockByte(dossierLock, F_RDLCK))
            throw LockedError(dossierInExclusiveUse);
    }

    /// These locks belong to the open file and not to the process, so two connections of one process exclude each
    /// other.
    bool lockByte(qint64 offset, short type, qint64 length = 1)
    {
        if (!m_lockFile.isOpen())
            return true;
        struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = length};
        if (fcntl(m_lockFile.handle(), F_OFD_SETLK, &range) == 0)
            return true;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw StorageError(databaseFailed + QString("\n%1: %2").arg(m_lockFile.fileName(), qt_error_string(errno)));
    }

    void waitForDiskAgain()
    {
        if (!m_fleeting)
            return;
        execute("PRAGMA synchronous=FULL");
        m_fleeting = false;
    }

    /// The statements that begin and end a transaction, which every write runs, as the statement itself.
    enum class Kept { Begin, Commit, Savepoint, Release };

    void runKept(Kept which)
    {
        static constexpr std::array texts{"BEGIN IMMEDIATE", "COMMIT", "SAVEPOINT nested", "RELEASE nested"};
        std::unique_ptr<sqlite3_stmt, Close>& kept = m_kept[std::size_t(which)];
        if (!kept) {
            sqlite3_stmt* statement = nullptr;
            check(sqlite3_prepare_v3(m_handle.get(), texts[std::size_t(which)], -1, SQLITE_PREPARE_PERSISTENT,
                                     &statement, nullptr));
            kept.reset(statement);
        }
        sqlite3_stmt* statement = kept.get();
        const auto finish = qScopeGuard([statement] { sqlite3_reset(statement); });
        check(sqlite3_step(statement));
    }

    sqlite3_stmt* prepared(const std::string& text)
    {
        if (const auto found = m_statements.find(text); found != m_statements.end())
            return found->second.get();
        constexpr std::size_t mostStatements = 500;
        if (m_statements.size() >= mostStatements)
            m_statements.clear();
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v3(m_handle.get(), text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
        m_statements[text].reset(statement);
        return statement;
    }

    void check(int result) const
    {
        if (result == SQLITE_OK || result == SQLITE_DONE)
            return;
        const QString detail = QString("\n%1: %2").arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_handle.get())));
        if (sqlite3_extended_errcode(m_handle.get()) == SQLITE_CONSTRAINT_UNIQUE)
            throw DuplicateError(keyExists + detail);
        switch (result) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: throw LockedError(databaseBusy + detail);
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN: throw StorageError(diskUnusable + detail);
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: throw DamagedError(databaseDamaged + detail);
        default: throw DbError(databaseFailed + detail);
        }
    }

    QString m_path;
    bool m_waitsForDisk = false;
    /// Whether its commits do not wait for the disk now. A transaction that must is not begun until they do again.
    bool m_fleeting = false;
    QFile m_lockFile;
    std::unique_ptr<sqlite3, Close> m_handle;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Close>> m_statements;
    std::array<std::unique_ptr<sqlite3_stmt, Close>, 4> m_kept;
    std::optional<RowsReadAhead> m_readAhead;
};

} // namespace

void openSqliteAhead(const QString& path, std::optional<OpeningRead> read,
                     std::function<std::vector<std::string>()> statements)
{
    if (openingAhead())
        return;
    configureSqlite();
    auto end = std::make_shared<OpeningEnd>();
    openingAhead() = OpeningAhead{
        path, end,
        std::async(std::launch::async,
                   [path, read = std::move(read), statements = std::move(statements), end]() -> OpenedAhead {
                       const auto told = qScopeGuard([&end] { end->end(); });
                       // Their texts may read declarations of our own, which goes on beside SQLite's reading its own.
                       std::future<std::vector<std::string>> texts;
                       if (statements)
                           texts = std::async(std::launch::async, statements);
                       // The declarations fill some 2 MB of this thread's heap, page by page. The worker is done
                       // milliseconds before the main thread asks for the connection; a thread that had the system give
                       // those pages ahead locked the process's memory map meanwhile and held the main thread up
                       // instead.
                       try {
                           refuseNetworkFolder(path);
                       } catch (const Error&) {
                           return {}; // The connection itself says so.
                       }
                       // The declarations are some 90,000 small blocks, many of them freed again as they are read.
                       const SqliteSmallBlocks smallBlocks;
                       sqlite3* handle = nullptr;
                       // Without SQLITE_OPEN_CREATE: a missing database stays missing.
                       const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
                       if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr) == SQLITE_OK) {
                           refuseQuotedNames(handle);
                           sqlite3_busy_timeout(handle, Connection::patienceInMilliseconds);
                           // Preparing any statement reads the whole schema; only that is wanted, what `read`
                           // selects, and the statements that the connection is to keep ready.
                           if (sqlite3_exec(handle, "SELECT 1 FROM sqlite_schema LIMIT 0", nullptr, nullptr, nullptr) ==
                               SQLITE_OK)
                               return {.handle = handle,
                                       .read = read ? readAhead(handle, *read) : std::nullopt,
                                       .prepared = prepareAhead(handle, texts)};
                       }
                       sqlite3_close_v2(handle);
                       return {};
                   })};
}

void whenOpenedAhead(std::function<void()> then)
{
    if (const std::optional<OpeningAhead>& opening = openingAhead()) {
        const std::scoped_lock lock(opening->end->mutex);
        if (!opening->end->ended) {
            opening->end->told = std::move(then);
            return;
        }
    }
    then();
}

bool isOpeningDatabaseAhead()
{
    const std::optional<OpeningAhead>& opening = openingAhead();
    return opening && opening->opened.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

void refuseNetworkFileSystem(const QByteArray& type, const QString& path)
{
    static const QByteArrayList remote{"nfs",        "nfs4",        "cifs",           "smb3",   "smbfs",
                                       "ncpfs",      "afs",         "ceph",           "lustre", "fuse.glusterfs",
                                       "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse"};
    if (remote.contains(type))
        throw DbError(QString("De ingebouwde databank is niet veilig op een netwerkschijf. Zet het dossier op een "
                              "lokale schijf, of gebruik de optie \"server\" (PostgreSQL).\n%1 (%2)")
                          .arg(path, QString::fromLatin1(type)));
}

std::unique_ptr<Connection> connectToSqlite(const DatabaseLocation& location)
{
    return std::make_unique<SqliteConnection>(location);
}

std::unique_ptr<Connection> connectForReading(const DatabaseLocation& location)
{
    if (location.engine == DatabaseLocation::Engine::Server)
        return connectToPostgres(location);
    if (location.address == inMemory)
        throw std::logic_error("a database in memory has no second connection");
    return std::make_unique<SqliteConnection>(location.address, SqliteConnection::ForReading{});
}

} // namespace quendral
