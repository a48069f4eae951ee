#include "lib/exchange/after_export.h"
#include "lib/exchange/export_files.h"
#include "lib/exchange/export_marks.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/expimp.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace quendral {
namespace {

/// A definition as the export of one record uses it, with its expressions parsed once.
struct PreparedExport {
    explicit PreparedExport(const Table& table, ExportDefinition read)
        : definition(std::move(read)),
          builder(table, definition, LineDialect::OneRecord),
          afterExport(definition.afterExport),
          fixedValues(afterExport.fixedValues(table))
    {
        if (!definition.filter.isEmpty())
            filter = Expression::parse(definition.filter);
    }

    const ExportDefinition definition;
    const LineBuilder builder;
    std::optional<Expression> filter;
    const AfterExportCommand afterExport;

    /// A name without values in it means the same file for every record, as long as the definition is kept.
    QString file(const Scope& scope)
    {
        if (m_fileHasValues)
            return exportFilePath(definition.file, scope);
        if (m_file.isEmpty())
            m_file = exportFilePath(definition.file, scope);
        return m_file;
    }

    /// Of a command that only gives fields fixed values, such as a mark.
    const std::optional<std::vector<std::pair<const Field*, Value>>> fixedValues;

private:
    const bool m_fileHasValues = definition.file.contains(u'[');
    QString m_file;
};

/// Each record that a lane saves is exported by the same few definitions, so they are kept parsed. They are read
/// again as soon as this workstation changes a definition, and every few seconds for the changes of others.
PreparedExport* preparedExport(const Table& table, const QString& name)
{
    constexpr Milliseconds refreshInterval = std::chrono::seconds(5);
    struct Kept {
        std::unique_ptr<PreparedExport> prepared; ///< null when there is no such definition
        quint64 changeCount = 0;
        Milliseconds readAt{};
    };
    static std::map<std::pair<QString, QString>, Kept> kept;

    // A lane asks for the same definition by the same name each time.
    static QString lastTable, lastName;
    static Kept* last = nullptr;
    if (!last || name != lastName || table.name() != lastTable) {
        last = &kept[{table.name(), definitionName(name)}];
        lastTable = table.name();
        lastName = name;
    }
    Kept& entry = *last;

    const quint64 changeCount = Expimp::staticTable().changeCount();
    const Milliseconds moment = Clock::current().monotonic();
    if (entry.changeCount != changeCount || std::chrono::abs(moment - entry.readAt) >= refreshInterval) {
        entry = {};
        if (auto found = findExportDefinition(table.name(), name))
            entry.prepared = std::make_unique<PreparedExport>(table, std::move(*found));
        entry.changeCount = changeCount;
        entry.readAt = moment;
    }
    return entry.prepared.get();
}

/// Adds the line to the file under a lock of the whole file, so that the journal knows where it stands, and journals
/// the record's mark. False when the database keeps no journal: then the caller marks it.
bool appendMarked(const QString& file, const QByteArray& line, const Record& record, const QString& command)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND;
    const int descriptor = openInGroupFolder(file, flags, 0666);
    if (descriptor < 0)
        throw FileError(file, qt_error_string(errno));
    const auto fail = [&] {
        const int error = errno;
        ::close(descriptor);
        throw FileError(file, qt_error_string(error));
    };
    // Another workstation's line takes a moment; an outside program that holds the file longer refuses this one.
    struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0};
    for (int attempt = 0; fcntl(descriptor, F_OFD_SETLK, &whole) != 0; ++attempt) {
        if ((errno != EAGAIN && errno != EACCES) || attempt == 20)
            fail();
        QThread::msleep(1);
    }
    // Where the line will stand: the end, which the lock keeps there.
    const off_t end = ::lseek(descriptor, 0, SEEK_END);
    if (end < 0)
        fail();
    std::optional<ExportMark> mark = ExportMark::begin(record, command, file, end, line);
    if (::write(descriptor, line.constData(), line.size()) != line.size())
        fail();
    ::close(descriptor);
    if (mark)
        mark->written();
    return mark.has_value();
}

} // namespace

bool exportRecord(const Record& record, const QString& definitionName)
{
    PreparedExport* const prepared = preparedExport(record.table(), definitionName);
    if (!prepared)
        return false;
    const ExportDefinition& definition = prepared->definition;
    if (definition.kind == FileKind::None || !columnsAreComplete(definition)) {
        logError(QString("Export %1 of %2: the definition has no kind, or a column without name, type or width")
                     .arg(definition.name, definition.table));
        return false;
    }
    const Scope scope(record);
    if (prepared->filter && !prepared->filter->holds(scope))
        return true;

    // Locked before the file is touched: a row that someone else holds leaves the file as it was.
    const auto lock = Lock::tryTake(record);
    if (!lock) {
        logError(QString("Export %1: the record is locked elsewhere").arg(definition.name));
        return false;
    }
    // Lines are added to the file; a table file, a sheet or an XML file holds the newest record alone.
    const bool lines = definition.kind == FileKind::Fixed || definition.kind == FileKind::Separated;
    const QString file = lines ? prepared->file(scope) : withKindSuffix(prepared->file(scope), definition.kind);
    // A file that is not there is made; appending to it is the same.
    const auto appends = [&] { return lines && definition.append && QFileInfo::exists(file); };
    try {
        if (lines && definition.append && prepared->fixedValues && !prepared->fixedValues->empty()) {
            // The mark goes with others into the database; the journal ties it to the line.
            const QByteArray line = prepared->builder.encodedLine(record);
            if (appendMarked(file, line, record, definition.afterExport))
                return true;
        } else {
            ExportContent content(definition, prepared->builder);
            content.add(record);
            content.write(file, appends());
        }
    } catch (const FileError& error) {
        logError(error.message());
        const QString text =
            !lines      ? translated("DBF bestand kan niet worden aangemaakt of geopend : %1").arg(errorText(error))
            : appends() ? translated("Bestand kan niet worden geopend (%1)").arg(QDir::toNativeSeparators(file))
                        : translated("Bestand kan niet worden aangemaakt (%1)").arg(QDir::toNativeSeparators(file));
        // A passing notice: this runs after a save, also on a lane that nobody watches.
        showNotice(text);
        return false;
    }
    Row row = record;
    if (prepared->afterExport.applyAtOnce(row)) {
        if (row.isChanged())
            update(row);
        return true;
    }
    // A lane may be waiting for this: a command that needs the script worker is written once the worker has answered.
    prepared->afterExport.applyLater(record, [name = definition.name](Row& changed, std::exception_ptr failure) {
        try {
            if (failure)
                std::rethrow_exception(failure);
            if (changed.isChanged())
                update(changed);
        } catch (const Error& error) {
            logError(QString("Export %1, after the export: %2").arg(name, error.message()));
            showNotice(errorText(error));
        }
    });
    return true;
}

} // namespace quendral
