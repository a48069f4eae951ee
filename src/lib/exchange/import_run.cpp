#include "lib/exchange/exports.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "platform/expr/expression.h"
#include "platform/expr/script.h"
#include "platform/io/formats/dbf.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// The variable that takes the place of "$" in a conversion expression.
constexpr auto valueRead = "ei_waarde";

/// The expression with its first "$" outside quotes read as the value, or nothing when it has none.
std::optional<QString> withValueBound(const QString& expression)
{
    QChar quote;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'$') {
            return expression.left(i) + " " + valueRead + " " + expression.mid(i + 1);
        }
    }
    return std::nullopt;
}

Value converted(const Expression& expression, bool bindsValue, const Value& value)
{
    if (expression.isEmpty())
        return value;
    Scope scope;
    if (bindsValue)
        scope.setVariable(valueRead, value);
    return expression.evaluate(scope);
}

/// A value read from a file, in the type of its field.
Value typed(const Field& field, const Value& read)
{
    const bool isText = read.type() != ValueType::Number;
    const QString text = read.isNull() ? QString() : isText ? read.toString() : QString();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: return isText ? text : read.number().rounded(0).toString();
    case FieldType::Integer:
    case FieldType::Decimal: return isText ? Decimal::leading(text.trimmed()) : read.number();
    case FieldType::Date:
        if (read.type() == ValueType::Date)
            return read;
        return Date::parse(text.trimmed()).value_or(Date());
    case FieldType::Logical:
        if (!isText)
            return read.number() == Decimal(1);
        return text.startsWith(u'Y') || text.startsWith(u'J') || text.startsWith(u'1');
    default: return field.blank();
    }
}

struct ImportField {
    const Field* field;
    ImportLine line;
    Expression expression;
    bool bindsValue = false;
};

/// One line of the file, or one record of a table file.
class SourceLine {
public:
    SourceLine(const ImportDefinition& definition, QString text) : m_definition(definition), m_text(std::move(text))
    {
        if (definition.kind == FileKind::Separated)
            m_fields = m_text.split(separator());
    }
    SourceLine(const ImportDefinition& definition, const DbfTable& table, size_t row)
        : m_definition(definition), m_table(&table), m_row(row)
    {
    }

    Value value(const ImportLine& line) const
    {
        Value value;
        if (m_table) {
            value = line.sourceColumn.trimmed().isEmpty() ? Value(QString())
                                                          : m_table->value(m_row, line.sourceColumn.trimmed());
        } else if (m_definition.kind == FileKind::Fixed) {
            value = line.from >= 1 ? m_text.mid(line.from - 1, std::max(0, line.to - line.from + 1)) : QString();
        } else {
            QString field = line.from >= 1 && line.from <= m_fields.size() ? trimRight(m_fields[line.from - 1]) : "";
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2);
            value = field;
        }
        if (value.type() == ValueType::Text)
            return value.text().remove(u'"');
        return value;
    }

private:
    QString separator() const
    {
        return m_definition.separator.trimmed().isEmpty() ? QString(";") : m_definition.separator;
    }

    const ImportDefinition& m_definition;
    QString m_text;
    QStringList m_fields;
    const DbfTable* m_table = nullptr;
    size_t m_row = 0;
};

} // namespace

QString importfile(const QString& tableName, const QString& definitionName)
{
    fillStandardDefinition();
    const QString name = tableName.trimmed();
    const auto found = findImportDefinition(name, definitionName);
    const Table* table = findTable(name.toLower());
    if (!found || !table)
        return translated("Bestandsdefinitie niet gevonden (%1)").arg(name);
    const ImportDefinition& definition = *found;

    // The import fields, in the table's order.
    std::vector<ImportField> fields;
    for (const Field& field : table->fields()) {
        for (const ImportLine& line : definition.lines) {
            if (line.field.trimmed().compare(field.name, Qt::CaseInsensitive) != 0)
                continue;
            const auto bound = withValueBound(line.expression);
            fields.push_back({.field = &field,
                              .line = line,
                              .expression = Expression::parse(bound.value_or(line.expression)),
                              .bindsValue = bound.has_value()});
            break;
        }
    }
    const QString keyName = keyFieldOf(definition.keyReference);
    const Field* keyField = keyName.isEmpty() ? nullptr : table->findField(keyName);
    const auto keyImport =
        std::find_if(fields.begin(), fields.end(), [&](const ImportField& f) { return f.field == keyField; });
    const bool keyIsRead = keyField && keyImport != fields.end();
    if (!keyField || (!keyIsRead && definition.counter.isEmpty()))
        return translated("Geen sleutelveld gedefineerd (%1)").arg(name);

    if (definition.kind != FileKind::Fixed && definition.kind != FileKind::Separated &&
        definition.kind != FileKind::Table)
        return translated("Dit bestandstype kan niet worden ingelezen (%1)").arg(name);
    const QString file = exportFilePath(definition.file, Scope());
    if (!QFileInfo(file).isFile())
        return translated("Import bestand niet gevonden (%1)").arg(name);

    QStringList lines;
    DbfTable dbf;
    size_t count = 0;
    if (definition.kind == FileKind::Table) {
        dbf = readDbf(file);
        count = dbf.rows.size();
    } else {
        lines = fromWindows1252(readFile(file)).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QString& line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
        count = lines.size();
    }

    // Emptying the table and reading the file are one action: a failed import leaves the table as it was.
    transaction([&] {
        if (definition.emptyFirst) {
            showStatus(translated("Bezig met schrappen records van doelbestand [%1] ..").arg(name));
            removeAll(Cursor<Row>(*table));
            if (!definition.counter.isEmpty())
                ResetNummer(definition.counter);
        }
        int imported = 0;
        for (size_t i = 0; i < count; ++i) {
            const SourceLine source =
                definition.kind == FileKind::Table ? SourceLine(definition, dbf, i) : SourceLine(definition, lines[i]);
            Value key;
            if (keyIsRead) {
                key = keyField->convert(converted(keyImport->expression, keyImport->bindsValue,
                                                  typed(*keyField, source.value(keyImport->line))));
            } else {
                key = drawCode(definition.counter, 6, [&](const QString& code) {
                    return Cursor<Row>(*table).where(col(*keyField).beginsWith(code)).first();
                });
            }
            if (key.isEmpty())
                continue;
            if (++imported % 100 == 1)
                showStatus(translated("Bezig met inlezen van records .. [%1] (%2)").arg(file).arg(imported));
            const auto existing = Cursor<Row>(*table).where(col(*keyField) == keyField->fit(key)).firstRecord();
            Row record = existing ? *existing : Row(*table);
            for (const ImportField& f : fields) {
                if (keyIsRead && f.field == keyField)
                    continue;
                record.set(*f.field, converted(f.expression, f.bindsValue, typed(*f.field, source.value(f.line))));
            }
            record.set(*keyField, key);
            save(record);
        }
    });

    const QString script = importScriptPath(name);
    if (QFileInfo::exists(script) && !isBlank(readTextFile(script)))
        Script().run(readTextFile(script), QFileInfo(script).fileName());
    showStatus({});
    return {};
}

} // namespace quendral
