/*
 * Turns a template of fixed texts and expressions into what is printed for the row that the report
 * stands on. The constructor does the work that is the same for all rows: it parses and translates
 * the template, registers the totals that it reads and finds the fields behind its values. After
 * that value() and text() only evaluate, so one object serves row after row. A sole expression
 * keeps its own type, while any other template is joined into one text. The ReportRows given must
 * outlive the object, which keeps a pointer to it.
 */
#include "platform/report/layout/printed_text.h"

#include "platform/report/pages/page.h"

namespace quendral {
namespace {

/// For a calculated number that is given no decimals.
constexpr int mostFreeDecimals = 4;

QString numberText(Decimal number, const ReportNumberFormat& format)
{
    if (format.noZero && number.isZero())
        return {};
    QString text = format.decimals < 0 ? number.rounded(mostFreeDecimals).toString() : number.toString(format.decimals);
    // The text has a point for its decimals here, which becomes a comma; without one, grouping
    // starts from the end of the text.
    qsizetype point = text.indexOf('.');
    if (point < 0)
        point = text.size();
    else
        text[point] = ',';
    const qsizetype firstDigit = text.startsWith('-') ? 1 : 0;
    // Goes leftwards from the decimal mark, so an insertion does not shift the places still to
    // come. 1234567.50 has its mark at 7, gets dots at 4 and 1, and ends as 1.234.567,50. The
    // comparison with the first digit keeps -123 from becoming -.123.
    while (!format.ungrouped && (point -= 3) > firstDigit)
        text.insert(point, '.');
    return text;
}

bool isControl(QChar character)
{
    // A soft break within a value counts as a control character, because texts are later cut into
    // lines at that character.
    return (character < ' ' && character != '\n') || character == softBreak;
}

/// Without padding, and with no control characters but line breaks.
QString cleaned(QString text)
{
    if (std::ranges::any_of(std::as_const(text), isControl)) {
        // The pair goes first, or each would give two line breaks.
        text.replace("\r\n", "\n").replace('\r', '\n');
        std::ranges::replace_if(text, isControl, QChar(' '));
    }
    while (text.endsWith(' ') || text.endsWith('\n'))
        text.chop(1);
    return text;
}

} // namespace

PrintedText::PrintedText(const QString& content, ReportNumberFormat format, ReportRows& rows,
                         const ReportTranslator& translator)
    : m_rows(&rows), m_yes(translator ? translator("Ja") : "Ja")
{
    TextTemplate parsed = TextTemplate::parse(content);
    if (translator)
        parsed.translate(translator);
    m_isSole = parsed.sole();
    if (!format.decimalsFrom.isEmpty())
        m_decimals = rows.compile(format.decimalsFrom);
    // This has to happen before the first row is counted, since a total starts empty when it is
    // registered.
    rows.keepTotalsOf(parsed.names());
    m_readsPageNumber = std::ranges::any_of(parsed.names(), [](const Name& name) {
        return name.qualifier == "report" && (name.member == "page" || name.member == "pages");
    });

    for (const TextTemplate::Part& source : parsed.parts) {
        Part& part = m_parts.emplace_back(Part{source, format});
        const auto name = source.expression.soleName();
        if (!name || !(part.field = rows.fieldBehind(*name)))
            continue;
        // A total or a named expression can have a field behind it too, so finding one is not
        // enough. Only when the row's own table gives the same declaration may the value be read
        // straight from the record.
        part.isOfRow = part.field == fieldNamed(rows.record().table(), *name);
        if (format.decimals < 0 && format.decimalsFrom.isEmpty())
            part.format.decimals = part.field->decimals;
        // A whole-number field holds a code, a year or a serial number more often than an amount.
        part.format.ungrouped |= part.field->type == FieldType::Integer && name->qualifier != "sum";
    }
}

Value PrintedText::partValue(const Part& part) const
{
    return part.isOfRow ? m_rows->record().get(*part.field) : m_rows->evaluate(part.expression);
}

Value PrintedText::value() const
{
    if (m_isSole)
        return partValue(m_parts[0]);
    QString text;
    for (const Part& part : m_parts)
        text += part.fixed + partText(partValue(part), formatNow(part.format));
    return text;
}

ReportNumberFormat PrintedText::formatNow(const ReportNumberFormat& format) const
{
    if (m_decimals.isEmpty())
        return format;
    ReportNumberFormat now = format;
    const Value decimals = m_rows->evaluate(m_decimals);
    // The limits also keep a negative result from meaning "no decimals given": -1 becomes 0 and 12
    // becomes 8. A result that is no number leaves the format as it was.
    if (decimals.type() == ValueType::Number)
        now.decimals = std::clamp(decimals.number().toInt(), 0, 8);
    return now;
}

QString PrintedText::partText(const Value& value, const ReportNumberFormat& format) const
{
    switch (value.type()) {
    case ValueType::Text: return cleaned(value.text());
    case ValueType::Number: return numberText(value.number(), format);
    case ValueType::Logical: return value.logical() ? m_yes : QString();
    case ValueType::Date: return value.date().toString();
    // The empty value is caught first, as chopped() may not cut more characters than there are.
    case ValueType::DateTime: return value.isEmpty() ? QString() : value.dateTime().toString().chopped(3);
    case ValueType::Null:
    case ValueType::Bytes: break;
    }
    return {};
}

} // namespace quendral
