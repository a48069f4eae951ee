#include "lib/exchange/exports.h"
#include "lib/interaction/messages.h"
#include "lib/text/templates.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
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
    if (definition.kind != FileKind::Fixed && definition.kind != FileKind::Separated) {
        logError(QString("Export %1 of %2: only fixed and separated lines are written one record at a time")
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
    const QString file = exportFilePath(definition.file, scope);
    const LineBuilder builder(record.table(), definition, LineDialect::OneRecord);
    const QByteArray line = toWindows1252(builder.line(record) + "\r\n");
    const bool appends = definition.append && QFileInfo::exists(file);
    try {
        makeFolder(QFileInfo(file).absolutePath());
        appends ? appendToFile(file, line) : replaceFile(file, line);
    } catch (const FileError& error) {
        logError(error.message());
        const QString text = appends ? translated("Bestand kan niet worden geopend (%1)")
                                     : translated("Bestand kan niet worden aangemaakt (%1)");
        // A passing notice: this runs after a save, also on a lane that nobody watches.
        showNotice(text.arg(QDir::toNativeSeparators(file)));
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
