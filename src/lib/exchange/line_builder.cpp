#include "lib/exchange/exports.h"

#include "platform/base/text.h"
#include "platform/db/record.h"
#include "platform/expr/expression.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace quendral {

namespace {

/// "26/12/26"; the empty date keeps its separators.
std::array<QChar, 8> dateCharacters(const Date& date)
{
    if (date.isEmpty())
        return {u' ', u' ', u'/', u' ', u' ', u'/', u' ', u' '};
    // Taken apart once and written digit by digit: each record of an export has several dates.
    int year = 0, month = 0, dayOfMonth = 0;
    date.toQDate().getDate(&year, &month, &dayOfMonth);
    const auto twoDigits = [](int number) { return std::array{QChar(u'0' + number / 10), QChar(u'0' + number % 10)}; };
    const auto d = twoDigits(dayOfMonth), m = twoDigits(month), y = twoDigits(std::abs(year) % 100);
    return {d[0], d[1], u'/', m[0], m[1], u'/', y[0], y[1]};
}

QString dateText(const Date& date)
{
    const std::array<QChar, 8> text = dateCharacters(date);
    return QString(text.data(), text.size());
}

/// trimmed(), without looking through a text that has no blank at either end, as most values have not.
QString withoutBlanksAround(QString text)
{
    if (!text.isEmpty() && (text.at(0).isSpace() || text.at(text.size() - 1).isSpace()))
        return std::move(text).trimmed();
    return text;
}

/// A value on one line: a line break in it would split the record.
QString oneLine(QString text)
{
    // Looked through once: mostly there is none, and the text is then only read.
    const auto isBreak = [](QChar character) { return character == u'\r' || character == u'\n'; };
    if (std::any_of(text.cbegin(), text.cend(), isBreak))
        std::replace_if(text.begin(), text.end(), isBreak, u' ');
    return text;
}

/// A number with its decimals, cut to its width as its field would hold it.
QString numberText(const Value& value, int width, int decimals)
{
    QString text = value.number().toString(decimals);
    text.truncate(std::max(width, 0));
    return text;
}

} // namespace

LineBuilder::LineBuilder(const Table& table, const ExportDefinition& definition, LineDialect dialect)
    : m_definition(definition), m_dialect(dialect), m_table(table)
{
    const bool fixed = definition.kind == FileKind::Fixed;
    for (const ExportLine& line : definition.lines) {
        Column column{.from = line.from, .to = line.to, .description = line.description.trimmed()};
        column.expression = Expression::parse(line.effectiveExpression());
        if (const auto name = column.expression.soleName()) {
            column.field = fieldNamed(table, *name);
            if (column.field &&
                (column.field->type == FieldType::Decimal || column.field->type == FieldType::Integer)) {
                column.width = column.field->width;
                column.decimals = column.field->decimals;
            }
        }
        m_length = std::max(m_length, fixed ? line.to : line.from);
        m_columns.push_back(std::move(column));
    }
    if (!fixed) {
        m_shown.assign(m_length, nullptr);
        for (const Column& column : m_columns)
            if (column.from >= 1 && column.from <= m_length && !column.expression.isEmpty())
                m_shown[column.from - 1] = &column;
        m_separators = m_length > 0 ? m_length - (dialect == LineDialect::OneRecord ? 0 : 1) : 0;
        m_separator = toWindows1252(definition.effectiveSeparator());
    }
}

Value LineBuilder::valueOf(const Column& column, const Record& record, const Scope& scope, bool fixed) const
{
    // A field of the record is read as the expression would read it, without looking up its name. A separated file
    // trims it again, so it need not be padded first.
    const bool ownField = column.field && &record.table() == &m_table;
    return !ownField ? column.expression.evaluate(scope)
           : fixed   ? record.getPadded(*column.field)
                     : record.get(*column.field);
}

std::vector<QString> LineBuilder::texts(const Record& record) const
{
    const bool fixed = m_definition.kind == FileKind::Fixed;
    static const QString yes("Y"), no("N");
    std::vector<QString> texts;
    texts.reserve(m_columns.size());
    const Scope scope(record);
    for (const Column& column : m_columns) {
        if (column.expression.isEmpty()) {
            texts.emplace_back();
            continue;
        }
        const Value value = valueOf(column, record, scope, fixed);
        const int width = std::max(0, column.to - column.from + 1);
        // Only a text can hold a line break: numbers, dates and logicals are written as they come.
        QString text;
        switch (value.type()) {
        case ValueType::Text:
            text = oneLine(fixed ? padRight(value.text(), width).left(width) : withoutBlanksAround(value.text()));
            break;
        case ValueType::Number:
            text = numberText(value, column.width, column.decimals);
            text =
                fixed ? padLeft(padLeft(text, column.width), width).left(width) : withoutBlanksAround(std::move(text));
            break;
        case ValueType::Date:
            text = fixed ? padRight(dateText(value.date()), width).left(width)
                         : withoutBlanksAround(dateText(value.date()));
            break;
        case ValueType::DateTime:
            text = oneLine(fixed ? padRight(value.toString(), width).left(width) : value.toString());
            break;
        case ValueType::Logical:
            text = fixed ? padRight(value.logical() ? yes : no, width).left(width) : value.logical() ? yes : no;
            break;
        default: break;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

QString LineBuilder::layout(const std::vector<QString>& texts, bool filled) const
{
    if (m_definition.kind == FileKind::Fixed) {
        QString line(m_length, u' ');
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const Column& column = m_columns[i];
            if (column.from < 1 || column.to < column.from || (!filled && texts[i].isEmpty()))
                continue;
            line.replace(column.from - 1, column.to - column.from + 1, texts[i]);
        }
        return line;
    }
    const QString separator = m_definition.effectiveSeparator();
    if (m_dialect == LineDialect::Run && separator == "C") {
        QStringList values;
        for (const QString& text : texts) {
            if (!values.isEmpty() || !text.isEmpty())
                values << text;
        }
        return values.join("\r\n");
    }
    const SeparatedLine parts = separated(texts, filled);
    qsizetype size = parts.separators * separator.size();
    for (const QString* field : parts.fields)
        size += field->size();
    QString line(size, Qt::Uninitialized);
    QChar* into = line.data();
    for (qsizetype at = 0; at < m_length; ++at) {
        into = std::copy(parts.fields[at]->cbegin(), parts.fields[at]->cend(), into);
        if (at < parts.separators)
            into = std::copy(separator.cbegin(), separator.cend(), into);
    }
    return line;
}

LineBuilder::SeparatedLine LineBuilder::separated(const std::vector<QString>& texts, bool filled) const
{
    // Each column holds one blank until a line fills it, a later line in the same column winning; the last column of
    // a run is empty instead.
    static const QString blank(" ");
    SeparatedLine parts{.fields = QVarLengthArray<const QString*, 64>(m_length, &blank)};
    static const QString nothing;
    if (m_dialect == LineDialect::Run && m_length > 0)
        parts.fields.back() = &nothing;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int at = m_columns[i].from;
        if (at >= 1 && at <= m_length && (filled || !m_columns[i].expression.isEmpty()))
            parts.fields[at - 1] = &texts[i];
    }
    parts.separators = m_length > 0 ? m_length - (m_dialect == LineDialect::OneRecord ? 0 : 1) : 0;
    return parts;
}

QString LineBuilder::line(const Record& record) const
{
    return layout(texts(record), false);
}

QByteArray LineBuilder::encodedLine(const Record& record) const
{
    const QString separator = m_definition.effectiveSeparator();
    if (m_definition.kind == FileKind::Fixed || (m_dialect == LineDialect::Run && separator == "C"))
        return toWindows1252(layout(texts(record), false)).append("\r\n");
    // Each value is encoded where it stands, as texts() and separated() would lay it out: a lane writes a line for
    // each weighing it saves, and its texts need not be made first.
    QVarLengthArray<char, 1024> bytes(1024);
    qsizetype used = 0;
    const auto room = [&](qsizetype more) {
        if (used + more > bytes.size())
            bytes.resize(std::max(2 * bytes.size(), used + more));
        return bytes.data() + used;
    };
    // Where the text begins; a character takes a byte at most.
    const auto append = [&](QStringView text) {
        const qsizetype from = used;
        char* const into = room(text.size());
        used += intoWindows1252(text, into) - into;
        return from;
    };
    // A value on one line: a line break in it would split the record.
    const auto withoutBreaks = [&](qsizetype from) {
        std::replace_if(
            bytes.data() + from, bytes.data() + used, [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
    };
    const auto appendByte = [&](char byte) {
        *room(1) = byte;
        ++used;
    };
    const Scope scope(record);
    for (qsizetype at = 0; at < m_length; ++at) {
        if (const Column* column = m_shown[at]) {
            const Value value = valueOf(*column, record, scope, false);
            switch (value.type()) {
            case ValueType::Text: withoutBreaks(append(QStringView(value.text()).trimmed())); break;
            case ValueType::Number:
                append(QStringView(numberText(value, column->width, column->decimals)).trimmed());
                break;
            case ValueType::Date: {
                const std::array<QChar, 8> date = dateCharacters(value.date());
                append(QStringView(date.data(), date.size()).trimmed());
                break;
            }
            case ValueType::DateTime: withoutBreaks(append(value.toString())); break;
            case ValueType::Logical: appendByte(value.logical() ? 'Y' : 'N'); break;
            default: break;
            }
        } else if (m_dialect == LineDialect::OneRecord || at + 1 < m_length) {
            appendByte(' ');
        }
        if (at < m_separators && m_separator.size() == 1) {
            appendByte(m_separator.front());
        } else if (at < m_separators) {
            char* into = room(m_separator.size());
            used += std::copy(m_separator.cbegin(), m_separator.cend(), into) - into;
        }
    }
    appendByte('\r');
    appendByte('\n');
    return QByteArray(bytes.constData(), used);
}

QString LineBuilder::heading() const
{
    std::vector<QString> descriptions;
    for (const Column& column : m_columns)
        descriptions.push_back(column.description);
    return layout(descriptions, true);
}

} // namespace quendral
