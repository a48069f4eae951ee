#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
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
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "platform/expr/filter.h"
#include "platform/expr/script.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/spreadsheet.h"

#include <QDir>
#include <QFileInfo>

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

QString withSuffix(const QString& path, const QString& suffix, bool always)
{
    const QFileInfo info(path);
    if (!always && !info.suffix().isEmpty())
        return path;
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + "." + suffix;
}

/// Lets a record's values choose the name of the file, and only its name.
QString expandedName(const QString& path, const Scope& scope)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    QString name = xEval(path.mid(cut), scope);
    static const QRegularExpression unsafe(R"([:\\/?*<>|\t"\r\n])");
    name.remove(unsafe);
    return path.left(cut) + name;
}

/// What a table file's or a sheet's column holds.
Value columnValue(const ExportLine& line, const Value& value)
{
    const QString type = line.columnType.trimmed().toUpper();
    if (type == "N") {
        if (value.type() == ValueType::Text)
            return Decimal::leading(value.text().trimmed());
        return value.type() == ValueType::Number ? value : Value(Decimal());
    }
    if (type == "D") {
        if (value.type() == ValueType::Text)
            return Date::parse(value.text().trimmed()).value_or(Date());
        return value.type() == ValueType::Date ? value : Value(Date());
    }
    switch (value.type()) {
    case ValueType::Number: {
        QString text = value.number().rounded(8).toString(8);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
    case ValueType::Date:
        return value.date().isEmpty() ? QString("  /  /  ") : value.date().toQDate().toString("dd/MM/yy");
    case ValueType::Logical: return QString(value.logical() ? "Y" : "N");
    case ValueType::Text: return value.text().trimmed();
    case ValueType::DateTime: return value.toString();
    default: return QString();
    }
}

std::vector<Field> columnsOf(const ExportDefinition& definition)
{
    std::vector<Field> fields;
    for (const ExportLine& line : definition.lines) {
        const QString type = line.columnType.trimmed().toUpper();
        Field field{.name = line.description.trimmed(), .width = line.width, .decimals = line.decimals};
        field.type = type == "N" ? FieldType::Decimal : type == "D" ? FieldType::Date : FieldType::Text;
        if (field.type == FieldType::Date)
            field.width = 8;
        fields.push_back(field);
    }
    return fields;
}

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\'', "&apos;");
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

std::optional<QString> exportfile(const ExportRequest& request)
{
    fillStandardDefinition();
    const auto found = findExportDefinition(request.table, request.definition);
    if (!found)
        return std::nullopt;
    const ExportDefinition& definition = *found;
    const Table& table = tableNamed(request.table.trimmed().toLower());
    const bool quiet = request.quiet;

    if (definition.kind == FileKind::None) {
        report(translated("De exportdefinitie heeft geen type (%1)").arg(definition.name), quiet);
        return std::nullopt;
    }

    QString file = storedPath(definition.file);
    switch (definition.kind) {
    case FileKind::Separated: file = withSuffix(file, "csv", false); break;
    case FileKind::Table: file = withSuffix(file, "dbf", true); break;
    case FileKind::Spreadsheet: file = withSuffix(file, "xls", true); break;
    case FileKind::Xml: {
        file = withSuffix(expandedName(file, Scope()), "XML", true);
        const QString folder = QFileInfo(file).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            report(translated("Bestandslocatie %1 bestaat niet !").arg(QDir::toNativeSeparators(folder)), quiet);
            return std::nullopt;
        }
        break;
    }
    default: break;
    }

    QString filter = request.filter.trimmed().isEmpty() ? definition.filter : request.filter.trimmed();
    if (filter.startsWith(u'?')) {
        filter = tmqInputBox(translated("Filter file %1").arg(request.table.trimmed().toLower()), translated("Filter"),
                             filter.mid(1).trimmed());
        if (filter.isEmpty())
            return std::nullopt;
    }
    if (!definition.filterForm.isEmpty()) {
        const Value formFilter = runForm(FormRef::fromData(definition.filterForm));
        if (formFilter.isEmpty())
            return std::nullopt;
        filter = filter.isEmpty() ? formFilter.toString() : "(" + filter + ") and (" + formFilter.toString() + ")";
    }
    Cursor<Row> rows(table);
    try {
        applyFilter(rows, filter);
    } catch (const ExpressionError& error) {
        logError(error.message());
        inform(translated("Error in Filter"), MessageKind::Error);
        return std::nullopt;
    }
    DSP_Debug(filter);

    const bool isTable = definition.kind == FileKind::Table || definition.kind == FileKind::Spreadsheet;
    if (isTable) {
        for (const ExportLine& line : definition.lines) {
            if (line.description.trimmed().isEmpty() || line.columnType.trimmed().isEmpty() || line.width <= 0) {
                inform(translated("Niet alle veldgegevens werden ingevuld"), MessageKind::Warning);
                return std::nullopt;
            }
        }
    }

    const LineBuilder builder(table, definition, LineDialect::Run);
    const bool replaces = !definition.append || !QFileInfo::exists(file);
    QString text;
    if (definition.kind == FileKind::Separated && definition.headings && replaces)
        text = builder.heading() + "\r\n";

    const QString scriptPath = exportScriptPath(request.table, request.definition);
    const QString scriptSource = QFileInfo::exists(scriptPath) ? readTextFile(scriptPath) : QString();
    std::optional<Script> script;
    if (!isBlank(scriptSource))
        script.emplace();

    // Each exported row stays locked until it is marked, so that nobody changes it in between.
    std::vector<std::pair<Row, Lock>> exported;
    std::vector<std::vector<Value>> tableRows;
    QString details;
    for (const Row& found : rows) {
        auto lock = Lock::tryTake(found);
        if (!lock)
            continue;
        Row row = found;
        if (exported.size() % 500 == 0)
            showStatus(translated("Even geduld, bezig met exporteren .. (%1)").arg(exported.size() + 1));
        if (script) {
            Row copy = row;
            script->bindRecord(table.name(), copy);
            script->bindValue("file", file);
            script->run(scriptSource, QFileInfo(scriptPath).fileName());
        } else if (isTable) {
            std::vector<Value> values;
            const Scope scope(row);
            for (const ExportLine& line : definition.lines) {
                const Expression expression = Expression::parse(line.effectiveExpression());
                values.push_back(columnValue(line, expression.isEmpty() ? Value() : expression.evaluate(scope)));
            }
            tableRows.push_back(std::move(values));
        } else if (definition.kind == FileKind::Xml) {
            QString detail = definition.xmlDetail;
            const std::vector<QString> texts = builder.texts(row);
            for (size_t i = 0; i < definition.lines.size(); ++i)
                detail.replace("@" + definition.lines[i].description.trimmed() + "@", xmlEscaped(texts[i]));
            details += detail + "\r\n";
        } else {
            text += builder.line(row) + "\r\n";
        }
        exported.emplace_back(std::move(row), std::move(*lock));
    }
    showStatus({});

    // The file is written whole before any row is marked: a failed write leaves every row to be exported again.
    try {
        switch (definition.kind) {
        case FileKind::Fixed:
        case FileKind::Separated:
            if (!text.isEmpty()) {
                makeFolder(QFileInfo(file).absolutePath());
                definition.append ? appendToFile(file, toWindows1252(text)) : replaceFile(file, toWindows1252(text));
            }
            break;
        case FileKind::Table: {
            DbfWriter writer(file, columnsOf(definition));
            for (const auto& values : tableRows)
                writer.addRow(values);
            writer.finish();
            break;
        }
        case FileKind::Spreadsheet: {
            SpreadsheetWriter writer(file);
            std::vector<SheetCell> heading;
            for (const ExportLine& line : definition.lines)
                heading.push_back({.value = line.description.trimmed(), .style = {.bold = true}});
            writer.addRow(heading);
            for (const auto& values : tableRows) {
                std::vector<SheetCell> cells;
                for (const Value& value : values)
                    cells.push_back({.value = value});
                writer.addRow(cells);
            }
            writer.finish();
            break;
        }
        case FileKind::Xml:
            replaceFile(file, toWindows1252(QString(definition.xmlHeader).replace("@XMLDetail@", details)));
            break;
        default: break;
        }
    } catch (const FileError& error) {
        if (isTable)
            report(translated("DBF bestand kan niet worden aangemaakt of geopend : %1").arg(errorText(error)), quiet);
        else
            report(translated("Bestand kan niet worden aangemaakt (%1)").arg(QDir::toNativeSeparators(file)), quiet);
        return std::nullopt;
    }

    if (!definition.afterExport.isEmpty() || !request.flagField.isEmpty()) {
        const Field* flag = request.flagField.isEmpty() ? nullptr : &table.field(request.flagField);
        Script afterExport;
        transaction([&] {
            for (auto& [row, lock] : exported) {
                Row marked = row;
                if (!definition.afterExport.isEmpty()) {
                    afterExport.bindRecord(table.name(), marked);
                    afterExport.run(definition.afterExport, translated("Na export"));
                }
                if (flag)
                    marked.set(*flag, true);
                update(marked);
            }
        });
    }
    return file;
}

} // namespace quendral
