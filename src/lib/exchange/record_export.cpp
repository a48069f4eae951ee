#include "lib/exchange/export_files.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/expr/script.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {

bool exportRecord(const Record& record, const QString& definitionName)
{
    const auto found = findExportDefinition(record.table().name(), definitionName);
    if (!found)
        return false;
    const ExportDefinition& definition = *found;
    if (definition.kind == FileKind::None || !columnsAreComplete(definition)) {
        logError(QString("Export %1 of %2: the definition has no kind, or a column without name, type or width")
                     .arg(definition.name, definition.table));
        return false;
    }
    const Scope scope(record);
    if (!definition.filter.isEmpty() && !Expression::parse(definition.filter).holds(scope))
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
    ExportContent content(record.table(), definition, LineDialect::OneRecord);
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
    if (!definition.afterExport.isEmpty()) {
        Row row = record;
        Script script;
        script.bindRecord(record.table().name(), row);
        script.run(definition.afterExport, translated("Na export"));
        if (row.isChanged())
            update(row);
    }
    return true;
}

} // namespace quendral
