#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/exchange/after_export.h"
#include "lib/exchange/export_files.h"
#include "lib/exchange/export_marks.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/text/templates.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/lock.h"
#include "platform/expr/filter.h"
#include "platform/expr/isolated_script.h"

#include <QDir>
#include <QFileInfo>

#include <deque>
#include <memory>

namespace quendral {
namespace {

void report(const QString& text, bool quiet)
{
    logError(text);
    quiet ? showNotice(text) : inform(text, MessageKind::Warning);
}

/// A stored path: "c:\" is the program folder, and either slash and any letter case will do.
QString storedPath(QString path)
{
    path = path.trimmed();
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter()) {
        path = path.mid(2);
        while (path.startsWith(u'\\') || path.startsWith(u'/'))
            path = path.mid(1);
    }
    return resolvePath(path);
}

} // namespace

/// The file that a stored name means for a record: "[expression]" parts of the name are its values.
QString exportFilePath(const QString& stored, const Scope& scope)
{
    return storedPath(expandedName(stored, scope));
}

QString exportScriptPath(const QString& table, const QString& definition)
{
    const QString name = definitionName(definition);
    const QString base = table.trimmed().toLower() + (name == standardDefinition ? "" : "_" + name.toLower());
    return appl.path("Export/" + safeFileName(base + ".lua"));
}

QString importScriptPath(const QString& table)
{
    return appl.path("Import/" + safeFileName(table.trimmed().toLower() + ".lua"));
}

namespace {

/// The file that a definition writes, or nothing (said) when it cannot be written.
std::optional<QString> exportTarget(const ExportDefinition& definition, bool quiet)
{
    if (definition.kind == FileKind::None) {
        report(translated("De exportdefinitie heeft geen type (%1)").arg(definition.name), quiet);
        return std::nullopt;
    }
    QString file = storedPath(definition.file);
    if (definition.kind == FileKind::Xml)
        file = expandedName(file, Scope());
    file = withKindSuffix(file, definition.kind);
    if (definition.kind == FileKind::Xml) {
        const QString folder = QFileInfo(file).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            report(translated("Bestandslocatie %1 bestaat niet !").arg(QDir::toNativeSeparators(folder)), quiet);
            return std::nullopt;
        }
    }
    return file;
}

/// The request's filter or the definition's, with what the user answers to a "?" filter and fills in on the
/// definition's filter form; nothing when the user cancels either.
std::optional<QString> exportFilter(const ExportRequest& request, const ExportDefinition& definition)
{
    QString filter = request.filter.trimmed().isEmpty() ? definition.filter : request.filter.trimmed();
    if (filter.startsWith(u'?')) {
        // A cancel stops the run; an empty answer exports every row.
        const auto answer = askText(translated("Filter file %1").arg(request.table.trimmed().toLower()),
                                    translated("Filter"), filter.mid(1).trimmed());
        if (!answer)
            return std::nullopt;
        filter = *answer;
    }
    if (!definition.filterForm.isEmpty()) {
        const Value formFilter = runForm(FormRef::fromData(definition.filterForm));
        if (formFilter.isEmpty())
            return std::nullopt;
        filter = filter.isEmpty() ? formFilter.toString() : "(" + filter + ") and (" + formFilter.toString() + ")";
    }
    return filter;
}

/// Lays out the rows in the file's content, or hands each to the site's export script when there is one, and returns
/// them. A row that someone holds is left out.
std::deque<Row> exportRows(const ExportRequest& request, const QString& file, Cursor<Row>& rows, ExportContent& content)
{
    const Table& table = rows.table();
    const QString scriptPath = exportScriptPath(request.table, request.definition);
    const QString scriptSource = QFileInfo::exists(scriptPath) ? readTextFile(scriptPath) : QString();
    // The site's script runs in the script worker, where one that hangs costs only its own answer. Its globals last
    // from one row to the next.
    std::optional<IsolatedScript> script;
    Row scripted(table);
    if (!isBlank(scriptSource)) {
        script.emplace(ScriptLimits{}, IsolatedScript::Globals::Kept);
        script->bindRecord(table.name(), std::as_const(scripted));
        script->bindValue("file", file);
    }

    // A held row's lock is not kept: a run over many rows would hold as many locks. The marking sees instead whether
    // a row has changed since it was written.
    std::deque<Row> exported; // of whole rows: a vector would copy them all as it grows
    for (const Row& found : rows) {
        if (!Lock::tryTake(found))
            continue;
        if (exported.size() % 500 == 0)
            showStatus(translated("Even geduld, bezig met exporteren .. (%1)").arg(exported.size() + 1));
        if (script) {
            scripted = found;
            script->run(scriptSource, QFileInfo(scriptPath).fileName());
        } else {
            content.add(found);
        }
        exported.push_back(found);
    }
    showStatus({});
    return exported;
}

/// What marks the written rows: the definition's command after an export, and the request's flag field, in one
/// transaction. A row changed or deleted since it was written stays unmarked, so that the next run writes it as it
/// is now.
std::function<void()> markingOf(const ExportRequest& request, const ExportDefinition& definition, const Table& table,
                                std::deque<Row> exported)
{
    const Field* flag = request.flagField.isEmpty() ? nullptr : &table.field(request.flagField);
    auto pending = std::make_shared<std::deque<Row>>(std::move(exported));
    return [pending, flag, afterExportCommand = definition.afterExport] {
        // The command runs first, outside the transaction, since it may wait for the script worker; what it changed is
        // written with the marks.
        AfterExportCommand afterExport(afterExportCommand);
        for (Row& marked : *pending)
            afterExport.apply(marked);
        // updateEach() writes them all in one transaction: one around it would only make it a savepoint, for which
        // SQLite keeps a copy of every page that the marks change and, for a few hundred rows, writes it to a file.
        std::vector<Record*> records;
        records.reserve(pending->size());
        for (Row& marked : *pending) {
            if (flag)
                marked.set(*flag, true);
            records.push_back(&marked);
        }
        updateEach(records, OnConflict::RaiseOnAnyField, [](Record&, const ConflictError&) {});
        pending->clear();
    };
}

} // namespace

std::optional<QString> exportfile(const ExportRequest& request)
{
    fillStandardDefinition();
    const auto found = findExportDefinition(request.table, request.definition);
    if (!found)
        return std::nullopt;
    const ExportDefinition& definition = *found;
    const Table& table = tableNamed(request.table.trimmed().toLower());
    const bool quiet = request.quiet;
    const auto target = exportTarget(definition, quiet);
    if (!target)
        return std::nullopt;
    const QString& file = *target;
    const auto filter = exportFilter(request, definition);
    if (!filter)
        return std::nullopt;

    // A record that a lane exported a moment ago has its mark in a journal yet.
    applyExportMarks();
    Cursor<Row> rows(table);
    try {
        applyFilter(rows, *filter);
    } catch (const ExpressionError& error) {
        logError(error.message());
        report(translated("Error in Filter"), quiet);
        return std::nullopt;
    }
    DSP_Debug(*filter);
    if (!columnsAreComplete(definition)) {
        inform(translated("Niet alle veldgegevens werden ingevuld"), MessageKind::Warning);
        return std::nullopt;
    }

    const bool replaces = !definition.append || !QFileInfo::exists(file);
    ExportContent content(table, definition, LineDialect::Run);
    if (definition.kind == FileKind::Separated && definition.headings && replaces)
        content.addHeading();
    std::deque<Row> exported = exportRows(request, file, rows, content);

    // The file is written whole before any row is marked: a failed write leaves every row to be exported again.
    try {
        content.write(file, definition.append);
    } catch (const FileError& error) {
        if (definition.kind == FileKind::Table || definition.kind == FileKind::Spreadsheet)
            report(translated("DBF bestand kan niet worden aangemaakt of geopend : %1").arg(errorText(error)), quiet);
        else
            report(translated("Bestand kan niet worden aangemaakt (%1)").arg(QDir::toNativeSeparators(file)), quiet);
        return std::nullopt;
    }

    if (definition.afterExport.isEmpty() && request.flagField.isEmpty()) {
        if (request.deliver)
            request.deliver(file, [] {});
        return file;
    }
    auto mark = markingOf(request, definition, table, std::move(exported));
    if (request.deliver)
        request.deliver(file, std::move(mark));
    else
        mark();
    return file;
}

} // namespace quendral
