#include "lib/exchange/after_export.h"
#include "lib/exchange/export_files.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/expimp.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>

namespace quendral {
namespace {

/// A definition as the export of one record uses it, with its expressions parsed once.
struct PreparedExport {
    explicit PreparedExport(const Table& table, ExportDefinition read)
        : definition(std::move(read)),
          builder(table, definition, LineDialect::OneRecord),
          afterExport(definition.afterExport)
    {
        if (!definition.filter.isEmpty())
            filter = Expression::parse(definition.filter);
    }

    const ExportDefinition definition;
    const LineBuilder builder;
    std::optional<Expression> filter;
    const AfterExportCommand afterExport;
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

    const quint64 changeCount = Expimp::staticTable().changeCount();
    const Milliseconds moment = Clock::current().monotonic();
    Kept& entry = kept[{table.name(), definitionName(name)}];
    if (entry.changeCount != changeCount || std::chrono::abs(moment - entry.readAt) >= refreshInterval) {
        entry = {};
        if (auto found = findExportDefinition(table.name(), name))
            entry.prepared = std::make_unique<PreparedExport>(table, std::move(*found));
        entry.changeCount = changeCount;
        entry.readAt = moment;
    }
    return entry.prepared.get();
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
    const QString file = lines ? exportFilePath(definition.file, scope)
                               : withKindSuffix(exportFilePath(definition.file, scope), definition.kind);
    ExportContent content(definition, prepared->builder);
    content.add(record);
    const bool appends = lines && definition.append && QFileInfo::exists(file);
    try {
        content.write(file, appends);
    } catch (const FileError& error) {
        logError(error.message());
        const QString text =
            !lines    ? translated("DBF bestand kan niet worden aangemaakt of geopend : %1").arg(errorText(error))
            : appends ? translated("Bestand kan niet worden geopend (%1)").arg(QDir::toNativeSeparators(file))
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
