#include "lib/exchange/export_marks.h"

#include "lib/exchange/after_export.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>
#include <QVarLengthArray>
#include <QtEndian>

#include <bit>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pthread.h>
#include <tuple>
#include <unistd.h>

namespace quendral {

void (*exportStepReached)(ExportStep step) = nullptr;

namespace {

constexpr std::size_t batchSize = 100;
constexpr Milliseconds batchDelay = std::chrono::seconds(2);
/// A journal is named "exports-*.journal".
bool isJournalName(const QString& name)
{
    return name.startsWith(QLatin1String("exports-")) && name.endsWith(QLatin1String(".journal"));
}

void reached(ExportStep step)
{
    if (exportStepReached)
        exportStepReached(step);
}

/// This process's id, asked of the system once: each exported line asks for it. A child that a fork makes learns its
/// own, and so writes a journal of its own.
pid_t processId()
{
    static pid_t id = [] {
        pthread_atfork(nullptr, nullptr, [] { id = getpid(); });
        return getpid();
    }();
    return id;
}

/// What a journal says of one record.
struct Entry {
    QString table;
    RowId row = 0;
    QString command;
    QString file;
    qint64 offset = 0;
    qint64 length = 0;
    QByteArray hash;
    bool written = false;
};

/// The line's check in hexadecimal digits: 64 bits, eight bytes at a time, so that a lane's line costs a few hundred
/// instructions where SHA-1 took some four thousand. It only has to tell the line from what else could stand there.
QByteArray hashOf(const QByteArray& line)
{
    constexpr quint64 prime1 = 0x9E3779B185EBCA87ULL, prime2 = 0xC2B2AE3D27D4EB4FULL;
    const auto round = [](quint64 hash, quint64 word) { return std::rotl(hash ^ (word * prime2), 31) * prime1; };
    quint64 hash = prime1 ^ quint64(line.size());
    const char* at = line.constData();
    const char* const end = at + line.size();
    for (; end - at >= 8; at += 8) {
        quint64 word = 0;
        std::memcpy(&word, at, 8);
        hash = round(hash, qFromLittleEndian(word));
    }
    if (at != end) {
        quint64 word = 0;
        for (int shift = 0; at != end; ++at, shift += 8)
            word |= quint64(quint8(*at)) << shift;
        hash = round(hash, word);
    }
    // The last rounds spread every bit over all of them.
    hash ^= hash >> 33;
    hash *= prime2;
    hash ^= hash >> 29;
    hash *= prime1;
    hash ^= hash >> 32;
    QByteArray digits(16, Qt::Uninitialized);
    for (int digit = 15; digit >= 0; --digit, hash >>= 4)
        digits[digit] = "0123456789abcdef"[hash & 0xF];
    return digits;
}

/// The check that a journal of an earlier version wrote: SHA-1, in 40 digits.
QByteArray earlierHashOf(const QByteArray& line)
{
    return QCryptographicHash::hash(line, QCryptographicHash::Sha1).toHex();
}

QByteArray encoded(const QString& text)
{
    return text.toUtf8().toBase64();
}

QString decoded(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text));
}

/// "E sequence row offset length hash table file command" before the line is written, "D sequence" after. A line
/// that the end of the file cuts off was never finished.
std::vector<Entry> readJournal(const QByteArray& content)
{
    std::map<qint64, Entry> entries;
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype at = 0; at + 1 < lines.size(); ++at) {
        const QList<QByteArray> parts = lines[at].split(' ');
        bool whole = false;
        const qint64 sequence = parts.value(1).toLongLong(&whole);
        if (!whole)
            continue;
        if (parts[0] == "E" && parts.size() == 9) {
            entries[sequence] = {.table = decoded(parts[6]),
                                 .row = parts[2].toLongLong(),
                                 .command = decoded(parts[8]),
                                 .file = decoded(parts[7]),
                                 .offset = parts[3].toLongLong(),
                                 .length = parts[4].toLongLong(),
                                 .hash = parts[5]};
        } else if (parts[0] == "D" && parts.size() == 2) {
            if (const auto found = entries.find(sequence); found != entries.end())
                found->second.written = true;
        }
    }
    std::vector<Entry> result;
    for (auto& [sequence, entry] : entries)
        result.push_back(std::move(entry));
    return result;
}

/// Whether the line that an entry announced stands in its file where the entry says.
bool isInFile(const Entry& entry)
{
    QFile file(entry.file);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(entry.offset))
        return false;
    const QByteArray line = file.read(entry.length);
    if (line.size() != entry.length)
        return false;
    return entry.hash.size() == 40 ? earlierHashOf(line) == entry.hash : hashOf(line) == entry.hash;
}

/// Gives each record the fixed values of its command, in one transaction: a record that is gone is left out, and
/// applying an entry twice changes nothing.
void applyEntries(const std::vector<const Entry*>& entries)
{
    std::map<std::pair<QString, QString>, std::vector<RowId>> byCommand; // of table and command
    for (const Entry* entry : entries)
        byCommand[{entry->table, entry->command}].push_back(entry->row);
    if (byCommand.empty())
        return;
    // One command, the usual case, is marked in a transaction of its own, which needs no savepoint inside it.
    const auto together = [&](const std::function<void()>& work) {
        byCommand.size() == 1 ? work() : transaction(work);
    };
    together([&] {
        for (const auto& [key, rows] : byCommand) {
            const auto& [tableName, command] = key;
            const Table* table = findTable(tableName);
            const auto values = table ? AfterExportCommand(command).fixedValues(*table) : std::nullopt;
            if (!values) {
                logError(QString("Export marks of %1: the table or the command \"%2\" is not known")
                             .arg(tableName, command));
                continue;
            }
            assignEach(*table, rows, *values);
        }
    });
}

/// Tries to take the byte by which a journal's owner shows that it lives. False while it does.
bool takeOwnership(int descriptor)
{
    struct flock range = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 1};
    return fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

/// The journal of this process for one database.
class Journal {
public:
    explicit Journal(const QString& database) : m_database(database)
    {
        // Made under another name and owned before it can be found: a journal without an owner is someone's leftover.
        const QString stem =
            QString("exports-%1-%2").arg(processId()).arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
        const QDir folder = QFileInfo(database).absoluteDir();
        const QString made = folder.filePath(stem + ".new");
        m_path = folder.filePath(stem + ".journal");
        m_descriptor = ::open(QFile::encodeName(made).constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (m_descriptor < 0)
            throw FileError(made, qt_error_string(errno));
        if (!takeOwnership(m_descriptor) || ::rename(QFile::encodeName(made), QFile::encodeName(m_path)) != 0) {
            ::close(m_descriptor);
            ::unlink(QFile::encodeName(made).constData());
            throw FileError(m_path, qt_error_string(errno));
        }
    }
    ~Journal() { ::close(m_descriptor); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const QString& path() const { return m_path; }
    pid_t owner() const { return m_owner; }

    qint64 announce(Entry entry)
    {
        const qint64 sequence = ++m_sequence;
        const QByteArray& where = placeOf(entry);
        // Put together in one piece, without a text for each number.
        QVarLengthArray<char, 512> line(4 * 21 + entry.hash.size() + where.size() + 8);
        char* into = line.data();
        *into++ = 'E';
        for (const qint64 number : {sequence, qint64(entry.row), entry.offset, entry.length}) {
            *into++ = ' ';
            into = std::to_chars(into, into + 21, number).ptr;
        }
        *into++ = ' ';
        into = std::copy(entry.hash.cbegin(), entry.hash.cend(), into);
        *into++ = ' ';
        into = std::copy(where.cbegin(), where.cend(), into);
        append(QByteArrayView(line.data(), into - line.data()));
        entry.written = true;
        m_announced.emplace(sequence, std::move(entry));
        return sequence;
    }

    /// True when the batch is due.
    bool written(qint64 sequence)
    {
        const auto found = m_announced.find(sequence);
        if (found == m_announced.end())
            return false;
        try {
            char line[24] = {'D', ' '};
            char* end = std::to_chars(line + 2, line + sizeof line - 1, sequence).ptr;
            *end++ = '\n';
            append(QByteArrayView(line, end - line));
        } catch (const FileError& error) {
            logError(error.message()); // whoever reads the journal after this process looks for the line itself
        }
        if (m_pending.empty())
            m_firstPending = Clock::current().monotonic();
        m_pending.push_back(std::move(found->second));
        m_announced.erase(found);
        return m_pending.size() >= batchSize || Clock::current().monotonic() - m_firstPending >= batchDelay;
    }

    bool hasPending() const { return !m_pending.empty(); }

    /// Applies what was written, then starts the journal afresh. A line that failed was never written: its entry goes.
    void apply()
    {
        std::vector<const Entry*> entries;
        for (const Entry& entry : m_pending)
            entries.push_back(&entry);
        applyEntries(entries);
        if (::ftruncate(m_descriptor, 0) != 0)
            logError(QString("%1: %2").arg(m_path, qt_error_string(errno)));
        m_pending.clear();
        m_announced.clear();
    }

private:
    /// The entry's table, file and command as the journal writes them. A lane's weighings share them all, texts
    /// included, so the last are known without comparing them.
    const QByteArray& placeOf(const Entry& entry)
    {
        if (m_lastPlace && entry.table.isSharedWith(m_lastTable) && entry.file.isSharedWith(m_lastFile) &&
            entry.command.isSharedWith(m_lastCommand))
            return *m_lastPlace;
        QByteArray& where = m_encoded[{entry.table, entry.file, entry.command}];
        if (where.isEmpty())
            where = encoded(entry.table) + ' ' + encoded(entry.file) + ' ' + encoded(entry.command) + '\n';
        m_lastTable = entry.table;
        m_lastFile = entry.file;
        m_lastCommand = entry.command;
        m_lastPlace = &where;
        return where;
    }

    void append(QByteArrayView line)
    {
        if (::write(m_descriptor, line.constData(), line.size()) != line.size())
            throw FileError(m_path, qt_error_string(errno));
    }

    QString m_database;
    pid_t m_owner = processId();
    QString m_path;
    int m_descriptor = -1;
    qint64 m_sequence = 0;
    std::map<qint64, Entry> m_announced;
    std::map<std::tuple<QString, QString, QString>, QByteArray> m_encoded;
    QString m_lastTable, m_lastFile, m_lastCommand;
    const QByteArray* m_lastPlace = nullptr;
    std::vector<Entry> m_pending;
    Milliseconds m_firstPending{};
};

/// The embedded database's file, or nothing for a server or one in memory.
std::optional<QString> journalledDatabase()
{
    static std::map<QString, std::optional<QString>> known; // by address: looked at once
    // Each exported line asks twice for the same: the last address is known by its text, which it shares.
    static QString lastAddress;
    static const std::optional<QString>* lastAnswer = nullptr;
    const DatabaseLocation& location = currentDatabase().location();
    if (location.engine != DatabaseLocation::Engine::Embedded)
        return std::nullopt;
    if (lastAnswer && location.address.isSharedWith(lastAddress))
        return *lastAnswer;
    auto found = known.find(location.address);
    if (found == known.end()) {
        const QFileInfo file(location.address);
        found = known.emplace(location.address, file.isFile() ? std::optional(file.absoluteFilePath()) : std::nullopt)
                    .first;
    }
    lastAddress = location.address;
    lastAnswer = &found->second;
    return found->second;
}

std::map<QString, std::unique_ptr<Journal>>& journals()
{
    static std::map<QString, std::unique_ptr<Journal>> all;
    return all;
}

/// The journals of other processes beside the database: those of processes that ended are applied and removed,
/// and with `theirs` the written entries of those that run are applied too.
void applyOthers(const QString& database, const QString& own, bool theirs)
{
    const QDir folder = QFileInfo(database).absoluteDir();
    // Named without a pattern, which would be compiled anew on each batch of a lane's marks.
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (!isJournalName(name))
            continue;
        const QString path = folder.filePath(name);
        if (path == own)
            continue;
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0)
            continue; // removed meanwhile
        const bool ended = takeOwnership(descriptor);
        if (ended || theirs) {
            QFile file;
            QByteArray content;
            if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                content = file.readAll();
            const std::vector<Entry> entries = readJournal(content);
            std::vector<const Entry*> applied;
            for (const Entry& entry : entries)
                if (entry.written || (ended && isInFile(entry)))
                    applied.push_back(&entry);
            try {
                applyEntries(applied);
                if (ended)
                    ::unlink(QFile::encodeName(path).constData());
            } catch (const Error& error) {
                logError(QString("%1: %2").arg(path, error.message()));
            }
        }
        ::close(descriptor);
    }
}

/// Applies this process's batch and what ended processes left, unless a transaction is open, which could yet undo the
/// marks after the journal has let go of them.
void applyOwn(const QString& database)
{
    if (inTransaction())
        return;
    Journal* journal = journals().at(database).get();
    journal->apply();
    applyOthers(database, journal->path(), false);
}

/// The marks stay in the journal when the database cannot take them now: a lane goes on.
void applyLogged(const QString& database)
{
    try {
        applyOwn(database);
    } catch (const Error& error) {
        logError(QString("Export marks: %1").arg(error.message()));
    }
}

Journal& journalOf(const QString& database)
{
    // Asked twice for each exported line, with the text that journalledDatabase() keeps.
    static QString lastDatabase;
    static std::unique_ptr<Journal>* last = nullptr;
    if (!last || !database.isSharedWith(lastDatabase)) {
        last = &journals()[database];
        lastDatabase = database;
    }
    std::unique_ptr<Journal>& journal = *last;
    // A process forked from this one writes a journal of its own.
    if (journal && journal->owner() != processId())
        journal.reset();
    if (!journal) {
        journal = std::make_unique<Journal>(database);
        applyOthers(database, journal->path(), false);
    }
    return *journal;
}

/// A lane exports to the same few files: their full names are worked out once.
const QString& absolutePath(const QString& file)
{
    static std::map<QString, QString> known;
    auto found = known.find(file);
    if (found == known.end()) {
        if (known.size() > 100)
            known.clear();
        found = known.emplace(file, QFileInfo(file).absoluteFilePath()).first;
    }
    return found->second;
}

} // namespace

std::optional<ExportMark> ExportMark::begin(const Record& record, const QString& command, const QString& file,
                                            qint64 offset, const QByteArray& line)
{
    const std::optional<QString> database = journalledDatabase();
    if (!database)
        return std::nullopt;
    qint64 sequence = 0;
    try {
        sequence = journalOf(*database).announce({.table = record.table().name(),
                                                  .row = record.rowId(),
                                                  .command = command,
                                                  .file = absolutePath(file),
                                                  .offset = offset,
                                                  .length = line.size(),
                                                  .hash = hashOf(line)});
    } catch (const Error& error) {
        logError(QString("Export marks: %1").arg(error.message()));
        return std::nullopt; // marked at once
    }
    reached(ExportStep::Announced);
    return ExportMark(sequence);
}

void ExportMark::written()
{
    reached(ExportStep::LineWritten);
    const std::optional<QString> database = journalledDatabase();
    if (!database)
        return;
    Journal& journal = journalOf(*database);
    const bool wasEmpty = !journal.hasPending();
    const bool due = journal.written(m_sequence);
    reached(ExportStep::Journalled);
    if (due) {
        applyLogged(*database);
    } else if (wasEmpty && QCoreApplication::instance()) {
        // A lane may weigh nothing more for hours: its last marks go in a moment later.
        QTimer::singleShot(batchDelay, QCoreApplication::instance(), [database = *database] {
            if (journals().contains(database) && hasCurrentDatabase() && journalledDatabase() == database)
                applyLogged(database);
        });
    }
}

void applyExportMarks()
{
    const std::optional<QString> database = journalledDatabase();
    if (!database)
        return;
    QString own;
    if (const auto found = journals().find(*database);
        found != journals().end() && found->second && found->second->owner() == processId()) {
        if (!inTransaction())
            found->second->apply();
        own = found->second->path();
    }
    applyOthers(*database, own, true);
}

} // namespace quendral
