/*
 * Turns the records of an export into one output file. An `ExportContent` takes records one by one
 * through `add()`, as evaluated values for table files and sheets and as text for the other kinds,
 * and `write()` later renders what was gathered, choosing by the same kind. A column's place in
 * the definition's lines ties its value to its name and type, so the lines must not change in
 * between.
 */
#include "lib/exchange/export_files.h"
#include "lib/text/templates.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/spreadsheet.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quendral {
namespace {

// Only the last extension is replaced: "a.b.txt" with "dbf" becomes "a.b.dbf". Without `always`, a
// path that has an extension is returned as it came.
QString withSuffix(const QString& path, const QString& suffix, bool always)
{
    const QFileInfo info(path);
    if (!always && !info.suffix().isEmpty())
        return path;
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + "." + suffix;
}

/// What a table file's or a sheet's column holds.
Value columnValue(const ExportLine& line, const Value& value)
{
    const QString type = line.columnType.trimmed().toUpper();
    if (type == "N") {
        // Text is converted and any other type gives way to a default number, so that the column
        // holds numbers only.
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
        // Zeros are cut only behind a decimal point: "12.50000000" becomes "12.5" and "3.00000000"
        // becomes "3", while "100" keeps its zeros.
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
    case ValueType::Date:
        // An empty date keeps the eight characters of a filled one.
        return value.date().isEmpty() ? QString("  /  /  ") : value.date().toQDate().toString("dd/MM/yy");
    case ValueType::Logical: return QString(value.logical() ? "Y" : "N");
    case ValueType::Text: return value.text().trimmed();
    case ValueType::DateTime: return value.toString();
    default: return QString();
    }
}

// Types other than N and D become text columns, matching the last branch of `columnValue()`.
std::vector<Field> columnsOf(const ExportDefinition& definition)
{
    std::vector<Field> fields;
    for (const ExportLine& line : definition.lines) {
        const QString type = line.columnType.trimmed().toUpper();
        Field field{.name = line.description.trimmed(), .width = line.width, .decimals = line.decimals};
        field.type = type == "N" ? FieldType::Decimal : type == "D" ? FieldType::Date : FieldType::Text;
        // A dBASE date is stored as eight digits, YYYYMMDD, whatever width the line gives.
        if (field.type == FieldType::Date)
            field.width = 8;
        fields.push_back(field);
    }
    return fields;
}

// `toHtmlEscaped()` leaves the apostrophe alone. It is replaced afterwards, so that the ampersand
// of "&apos;" is not escaped again.
QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\'', "&apos;");
}

bool isTableKind(FileKind kind)
{
    return kind == FileKind::Table || kind == FileKind::Spreadsheet;
}

} // namespace

// `m_ownBuilder` is declared before `m_builder` and so exists when the reference binds to it. The
// definition is held by reference too and must outlive the content.
ExportContent::ExportContent(const Table& table, const ExportDefinition& definition, LineDialect dialect)
    : m_definition(definition), m_ownBuilder(std::in_place, table, definition, dialect), m_builder(*m_ownBuilder)
{
}

ExportContent::ExportContent(const ExportDefinition& definition, const LineBuilder& builder)
    : m_definition(definition), m_builder(builder)
{
}

// Text is only ever added at the end, so this has to come before the first `add()`. Sheets get
// their heading in `write()` instead.
void ExportContent::addHeading()
{
    m_text += m_builder.heading() + "\r\n";
}

void ExportContent::add(const Record& record)
{
    switch (m_definition.kind) {
    case FileKind::Table:
    case FileKind::Spreadsheet: {
        std::vector<Value> values;
        const Scope scope(record);
        for (const ExportLine& line : m_definition.lines) {
            // A line without expression and field still adds a value, which keeps the later values
            // under their own columns.
            const Expression expression = Expression::parse(line.effectiveExpression());
            values.push_back(columnValue(line, expression.isEmpty() ? Value() : expression.evaluate(scope)));
        }
        m_tableRows.push_back(std::move(values));
        break;
    }
    case FileKind::Xml: {
        QString detail = m_definition.xmlDetail;
        const std::vector<QString> texts = m_builder.texts(record);
        // With the description "Weight" and the text "12", each "@Weight@" in the detail becomes
        // "12".
        for (size_t i = 0; i < m_definition.lines.size(); ++i)
            detail.replace("@" + m_definition.lines[i].description.trimmed() + "@", xmlEscaped(texts[i]));
        m_text += detail + "\r\n";
        break;
    }
    default: m_text += m_builder.line(record) + "\r\n";
    }
}

// Gathered content is not cleared. `append` counts for fixed and separated files only; the other
// kinds are written anew.
void ExportContent::write(const QString& file, bool append) const
{
    switch (m_definition.kind) {
    case FileKind::Fixed:
    case FileKind::Separated:
        // Without any text, an existing file stays as it is and no new one is made.
        if (!m_text.isEmpty()) {
            keepGroupFolder(QFileInfo(file).absolutePath());
            append ? appendToFile(file, toWindows1252(m_text)) : replaceFile(file, toWindows1252(m_text));
        }
        break;
    case FileKind::Table: {
        keepGroupFolder(QFileInfo(file).absolutePath());
        DbfWriter writer(file, columnsOf(m_definition));
        for (const auto& values : m_tableRows)
            writer.addRow(values);
        writer.finish();
        break;
    }
    case FileKind::Spreadsheet: {
        keepGroupFolder(QFileInfo(file).absolutePath());
        SpreadsheetWriter writer(file);
        std::vector<SheetCell> heading;
        for (const ExportLine& line : m_definition.lines)
            heading.push_back({.value = line.description.trimmed(), .style = {.bold = true}});
        writer.addRow(heading);
        for (const auto& values : m_tableRows) {
            std::vector<SheetCell> cells;
            for (const Value& value : values)
                cells.push_back({.value = value});
            writer.addRow(cells);
        }
        writer.finish();
        break;
    }
    case FileKind::Xml:
        keepGroupFolder(QFileInfo(file).absolutePath());
        // The header is copied because `replace()` changes the string it works on. A header
        // without "@XMLDetail@" yields a file without the records.
        replaceFile(file, toWindows1252(QString(m_definition.xmlHeader).replace("@XMLDetail@", m_text)));
        break;
    default: break;
    }
}

// A separated file may keep an extension of its own, such as "list.txt"; for a table file that
// name becomes "list.dbf". Fixed files keep their name unchanged.
QString withKindSuffix(const QString& file, FileKind kind)
{
    switch (kind) {
    case FileKind::Separated: return withSuffix(file, "csv", false);
    case FileKind::Table: return withSuffix(file, "dbf", true);
    case FileKind::Spreadsheet: return withSuffix(file, "xls", true);
    case FileKind::Xml: return withSuffix(file, "XML", true);
    default: return file;
    }
}

// A definition without lines counts as complete, as does one of a text kind.
bool columnsAreComplete(const ExportDefinition& definition)
{
    if (!isTableKind(definition.kind))
        return true;
    for (const ExportLine& line : definition.lines)
        if (line.description.trimmed().isEmpty() || line.columnType.trimmed().isEmpty() || line.width <= 0)
            return false;
    return true;
}

QString expandedName(const QString& path, const Scope& scope)
{
    // Without a slash of either sort `lastIndexOf()` gives -1, so `cut` is 0 and the whole path is
    // the name.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    QString name = xEval(path.mid(cut), scope);
    static const QRegularExpression unsafe(R"([:\\/?*<>|\t"\r\n])");
    // Cleaning comes after the expansion so that it also covers the record's values: "12/3"
    // becomes "123" and adds no folder level.
    name.remove(unsafe);
    return path.left(cut) + name;
}

} // namespace quendral
