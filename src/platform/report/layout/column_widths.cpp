/*
 * Gives the columns of a list their widths and left edges. placeColumns() first has complete()
 * fill in what each column leaves open, then fitPage() measures all columns and adjusts letter
 * size and orientation until their least widths fit, and finally the room on the page is divided.
 * A need has two widths: what a column wants, and the least it can do with. The page setup in the
 * definition is changed along the way, so a caller must use it as it is afterwards.
 */
#include "platform/report/layout/column_widths.h"

#include "platform/report/layout/printed_text.h"
#include "platform/report/pages/text_metrics.h"

namespace quendral {
namespace {

// At this size or below, fitPage() stops making the letters smaller.
constexpr double smallestLetters = 6;
/// In characters. A text field up to the first width holds a code, which must not wrap.
constexpr int longestCode = 10;
// A longer text field, or one without a width, is measured as if it had this many characters.
constexpr int longestText = 40;

/// What is known of a column's values.
struct ColumnShape {
    // A copy, because complete() adapts width and decimals to this column.
    Field field;
    QString caption; ///< Translated.
};

// The 0 that stands in after a failure is a number, so such a column is measured and aligned as
// one.
Value sampleOf(const PrintedText& content)
{
    try {
        return content.value();
    } catch (const ReportError&) {
        // Such as a division by the blank row of an empty list. A real row that fails says so when it is printed.
        return 0;
    }
}

/// A calculated text is as wide as its padded fields make it.
Field fieldLike(const Value& sample, int decimals)
{
    switch (sample.type()) {
    // Negative decimals mean that none were set: that gives a width of 10 with 2 decimals, while 3
    // decimals give 11.
    case ValueType::Number: return {{}, FieldType::Decimal, 8 + std::max(decimals, 2), decimals < 0 ? 2 : decimals};
    case ValueType::Logical: return {{}, FieldType::Logical};
    case ValueType::Date: return {{}, FieldType::Date};
    case ValueType::DateTime: return {{}, FieldType::DateTime};
    default: return {{}, FieldType::Text, std::max(longestCode + 6, int(sample.toString().size()))};
    }
}

// Writes the caption and alignment into the column itself, and returns what is needed to measure
// it. The caption has to be filled in before the last line, which prints it as a template with the
// translator.
ColumnShape complete(ReportColumn& column, ReportRows& rows, const ReportTranslator& translator)
{
    const PrintedText content(column.cell.content, {}, rows, {});
    const int decimals = column.cell.format.decimals;
    Field field = content.field() ? *content.field() : fieldLike(sampleOf(content), decimals);
    if (decimals >= 0) {
        field.width += decimals - field.decimals;
        field.decimals = decimals;
    }
    // A total can be longer than the values that it adds up.
    if (column.sum)
        field.width += 2;
    if (column.caption.isEmpty())
        column.caption = field.caption.isEmpty() ? field.name : field.caption;
    if (column.cell.align == ReportAlign::Automatic)
        column.cell.align = field.valueType() == ValueType::Number ? ReportAlign::Right : ReportAlign::Left;
    return {field, PrintedText(column.caption, {}, rows, translator).text()};
}

WidthNeed needOf(const ReportColumn& column, const ColumnShape& shape, const ReportDefinition& definition)
{
    // A set width is both wanted and least, so it takes no part in the division of extra room.
    if (column.width > 0)
        return {column.width, column.width};
    WidthNeed need = widthFor(shape.field, definition.completed(column.cell.style));
    TextMetrics captions(definition.completed({.bold = true}));
    const auto room = [&](const QString& text) { return captions.width(text) + 2 * cellPadding + 0.1; };
    // A caption may wrap between words but not within one, so the longest word sets the least
    // width. The whole caption on one line is what the column wants.
    for (const QString& word : shape.caption.simplified().split(' '))
        need.least = std::max(need.least, room(word));
    need.wanted = std::max({need.wanted, need.least, room(shape.caption)});
    return need;
}

WidthNeed sumOf(const std::vector<WidthNeed>& needs)
{
    WidthNeed sum;
    for (const WidthNeed& need : needs)
        sum = {sum.wanted + need.wanted, sum.least + need.least};
    return sum;
}

/// Makes the letters a little smaller, then turns the page, then makes them smaller still until the columns fit, and
/// gives what they need then.
std::vector<WidthNeed> fitPage(ReportPageSetup& page, const std::function<std::vector<WidthNeed>()>& measure)
{
    // `measure` must read this same page, or the loop would not see its own changes. From size 9
    // with automatic orientation it tries 9, 8.5 and 8, then landscape at 9 again, and from there
    // down in halves. If the columns are still too wide at the smallest size, their needs are
    // returned all the same.
    for (const double ownSize = page.size;;) {
        const std::vector<WidthNeed> needs = measure();
        const bool fits = sumOf(needs).least <= page.bodyWidth();
        if (!fits && page.orientation == PageOrientation::Automatic && page.size <= ownSize - 1) {
            page.orientation = PageOrientation::Landscape;
            page.size = ownSize;
        } else if (!fits && page.size > smallestLetters) {
            page.size -= 0.5;
        } else {
            return needs;
        }
    }
}

} // namespace

WidthNeed widthFor(const Field& field, const ReportStyle& style)
{
    TextMetrics metrics(style);
    const auto room = [&](const QString& text) { return metrics.width(text) + 2 * cellPadding + 0.2; };
    const auto exactly = [&](const QString& text) { return WidthNeed{room(text), room(text)}; };
    const auto number = [&](int digits) {
        // Seven digits and 2 decimals make nine zeros and three signs, as in 1.234.567,89.
        return room(QString(digits + field.decimals, '0') + QString((digits - 1) / 3 + (field.decimals > 0), '.'));
    };
    switch (field.valueType()) {
    case ValueType::Number: {
        // The width includes the decimals and their sign: 10 with 2 decimals leaves 7 digits. The
        // column wants room for at most 10 digits, and can do with at most 7.
        const int digits = std::max(1, (field.width > 0 ? field.width : 9) - field.decimals - (field.decimals > 0));
        return {number(std::min(digits, 10)), number(std::min(digits, 7))};
    }
    case ValueType::Logical: return exactly("Oui");
    case ValueType::Date: return exactly("00/00/0000");
    case ValueType::DateTime: return exactly("00/00/0000 00:00");
    default: break;
    }
    const int length = field.width > 0 ? std::min(field.width, longestText) : longestText;
    // A code gets the same width twice, so extra room is not what keeps it on one line. Capitals
    // with a W leave space for wide letters.
    if (length <= longestCode)
        return exactly(QString(length - 1, 'X') + 'W');
    // A text of 40 wants 40 letters, but can do with 10 + 30 / 4 = 17, as it may wrap.
    return {room(QString(length, 'n')), room(QString(longestCode + (length - longestCode) / 4, 'n'))};
}

std::vector<PlacedColumn> placeColumns(const std::vector<ReportColumn>& columns, ReportDefinition& definition,
                                       ReportRows& rows, const ReportTranslator& translator)
{
    std::vector<PlacedColumn> placed;
    std::vector<ColumnShape> shapes;
    for (const ReportColumn& column : columns)
        shapes.push_back(complete(placed.emplace_back(PlacedColumn{column}), rows, translator));
    const std::vector<WidthNeed> needs = fitPage(definition.page, [&] {
        std::vector<WidthNeed> all;
        for (size_t place = 0; place < placed.size(); ++place)
            all.push_back(needOf(placed[place], shapes[place], definition));
        return all;
    });

    // What is left after the least goes to those that want more, and what is left then to all that have no set width.
    const double available = definition.page.bodyWidth();
    const WidthNeed sum = sumOf(needs);
    // The part of the extra wishes that can be met. With a least of 100, a wanted of 200 and 150
    // available it is 0.5, so a column between 20 and 60 becomes 40.
    const double share =
        sum.wanted > sum.least ? std::clamp((available - sum.least) / (sum.wanted - sum.least), 0.0, 1.0) : 0;
    // Counted before the loop below overwrites the widths. The 1 in the next line avoids a
    // division by zero when each column has a set width.
    const auto free = std::ranges::count(placed, 0.0, &PlacedColumn::width);
    const double spare = std::max(0.0, available - sum.wanted) / double(std::max<std::ptrdiff_t>(free, 1));
    double left = 0;
    for (size_t place = 0; PlacedColumn & column : placed) {
        const auto [wanted, least] = needs[place++];
        // When even the least does not fit, all columns shrink alike, those with a set width too:
        // 80 available for 100 gives each 80 percent.
        column.width =
            least * std::min(1.0, available / sum.least) + (wanted - least) * share + (column.width > 0 ? 0 : spare);
        column.left = std::exchange(left, left + column.width);
    }
    return placed;
}

} // namespace quendral
