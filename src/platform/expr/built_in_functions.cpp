/*
 * Supplies the functions that expressions call by name, as a table of names, argument counts and
 * bodies. A body takes the Arguments and returns a Value; short ones stand in the table itself,
 * longer ones above it. Positions in a text count from 1, with 0 for not found, and lengths that a
 * caller asks for pass through checkedLength(). MIN, MAX and BETWEEN share one ordering, isLess().
 * pictureText() does the formatting for TRANSFORM and can be called from elsewhere too.
 */
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/expr/syntax.h"

namespace quendral {
namespace {

constexpr int many = std::numeric_limits<int>::max();
constexpr int mostDecimals = 18;

qsizetype lengthOf(const Value& value)
{
    return checkedLength(value.integer());
}

// Negative counts are kept, down to -18, for ROUND; numberText() takes them as 0.
int decimalsOf(const Value& value)
{
    return std::clamp(value.integer(), -mostDecimals, mostDecimals);
}

/// Right-aligned. Decimals give way when the width is short, and then the number turns into stars.
QString numberText(Decimal number, qsizetype width, int decimals)
{
    // 12.5 with width 4 and 2 decimals is first tried as "12.50", which is too long, and then fits
    // as "12.5". With width 1 not even the whole number fits, and the result is "*".
    for (int shown = std::max(decimals, 0); shown >= 0; --shown) {
        if (const QString text = number.toString(shown); text.size() <= width)
            return text.rightJustified(width);
    }
    return QString(width, u'*');
}

Value transform(Arguments a)
{
    // A picture only applies to a number; a value of another type gives its plain text.
    return a.size() > 1 && a[0].type() == ValueType::Number ? pictureText(a[0].number(), a[1].text()) : a[0].toString();
}

Value substring(Arguments a)
{
    // SUBSTR("abcdef", 2, 3) gives "bcd". Without a third argument the -1 makes mid() run to the
    // end of the text.
    return a[1].integer() < 1 ? QString() : a[0].text().mid(a[1].integer() - 1, a.size() > 2 ? lengthOf(a[2]) : -1);
}

Value replaceAll(Arguments a)
{
    QString text = a[0].text();
    // Qt finds an empty text at every position, so replacing it would put the new text between all
    // characters.
    if (a[1].text().isEmpty())
        return text;
    checkedLength(text.size() + text.count(a[1].text()) * (a[2].text().size() - a[1].text().size()));
    return text.replace(a[1].text(), a[2].text());
}

Value replaceCharacters(Arguments a)
{
    const QString from = a[1].text(), to = a[2].text();
    QString text;
    for (const QChar character : a[0].text()) {
        const qsizetype found = from.indexOf(character);
        // A character without a counterpart in `to` is dropped, as mid() past the end is empty:
        // CHRTRAN("a-b.c", "-.", "_") gives "a_bc".
        text += found < 0 ? QString(character) : to.mid(found, 1);
    }
    return text;
}

Value repeat(Arguments a)
{
    // Called for its check alone, before the result is built: two acceptable factors can still
    // make too long a text.
    checkedLength(a[0].text().size() * lengthOf(a[1]));
    return a[0].text().repeated(lengthOf(a[1]));
}

Value position(Arguments a, bool last)
{
    const QString sought = a[0].text(), text = a[1].text();
    // Qt's -1 for not found becomes 0 by the addition. An empty text is handled apart, since Qt
    // would find it and so give a position.
    return sought.isEmpty() ? 0 : (last ? text.lastIndexOf(sought) : text.indexOf(sought)) + 1;
}

FunctionBody padding(QString (*pad)(const QString&, qsizetype, QChar))
{
    // The added blank makes front() valid when the fill text is empty, and is then the fill
    // itself. Of a longer fill text only the first character counts.
    return [pad](Arguments a) { return pad(a[0].toString(), lengthOf(a[1]), (a[2].text() + u' ').front()); };
}

bool isLess(const Value& a, const Value& b)
{
    return compareValues(a, b) < 0;
}

/// Only blanks count, as in the database, so that a filter selects the same rows wherever it is evaluated.
bool isEmpty(const Value& value)
{
    return value.type() == ValueType::Text ? trimRight(value.text()).isEmpty() : value.isEmpty();
}

Value inList(Arguments a)
{
    // The first argument is the value sought, so the list begins at the second.
    return std::any_of(a.begin() + 1, a.end(), [&](const Value& listed) { return valuesMatch(a[0], listed); });
}

/// An empty date keeps its width, since tickets and fixed files show it.
QString dateText(Date date)
{
    return date.isEmpty() ? QString("  /  /    ") : date.toString();
}

Value moment(Arguments a)
{
    const Date date(a[0].integer(), a[1].integer(), a[2].integer());
    // Only a call without arguments gives the current moment. DATE uses this too and keeps just
    // the date.
    return a.size() == 0 ? now() : DateTime(date, a[3].integer(), a[4].integer(), a[5].integer());
}

Value momentText(Arguments a)
{
    const DateTime moment = a[0].dateTime();
    // A code other than 1 or 2 is no error and gives the full text.
    switch (a[1].integer()) {
    case 1: return moment.date().toCompact() + moment.timeText().remove(u':');
    case 2: return moment.timeText();
    default: return moment.toString();
    }
}

} // namespace

QString pictureText(Decimal number, QString picture)
{
    // The flags run from the "@" up to the first blank: "@lz 999" gives the flags "@LZ" and leaves
    // "999" as the picture.
    const QString flags = picture.startsWith(u'@') ? picture.section(u' ', 0, 0).toUpper() : QString();
    picture = picture.mid(flags.isEmpty() ? 0 : flags.size() + 1);
    // The flags are cut off by now and do not count for the width: zero in "@Z 99.99" gives five
    // blanks.
    if (flags.contains(u'Z') && number.isZero())
        return QString(picture.size(), u' ');
    if (picture.isEmpty())
        return number.toString();

    const QString whole = picture.section(u'.', 0, 0);
    const auto decimals = static_cast<int>(std::min<qsizetype>(picture.section(u'.', 1).size(), mostDecimals));
    QString digits = number.toString(decimals);
    // Splits off the decimals together with their point. 1234.5 in "9,999.99" is written as
    // "1234.50", which leaves "1234" in digits and ".50" in text.
    QString text = decimals > 0 ? digits.right(decimals + 1) : QString();
    digits.chop(text.size());
    // Zeros would end up in front of the minus sign, as in "00-5", so a negative number is filled
    // with blanks.
    const QChar fill = flags.contains(u'L') && number >= 0 ? u'0' : u' ';
    // Works from right to left, taking digits from the end. In "9,999", 1234 becomes "1,234",
    // while 234 has run out of digits at the comma, which turns into fill: "  234". A minus sign
    // that is left alone takes whatever place comes next, even the comma's, so -234 becomes "
    // -234".
    for (auto place = whole.rbegin(); place != whole.rend(); ++place) {
        if (digits.isEmpty()) {
            text.prepend(fill);
        } else if (*place == u'9' || *place == u'#' || digits == "-") {
            text.prepend(digits.back());
            digits.chop(1);
        } else {
            text.prepend(*place);
        }
    }
    // Digits or a minus sign left over mean that the number does not fit: 12345 in "9,999.99"
    // still has its "1" and gives eight stars, not a wrong amount.
    return digits.isEmpty() ? text : QString(picture.size(), u'*');
}

std::vector<Function> builtInFunctions()
{
    using A = Arguments;
    // Each entry holds the name, the least and the most arguments, and the body. BETWEEN includes
    // both bounds. ASC goes through uchar so that codes from 128 up do not turn negative, and
    // gives 0 for an empty text, since the data of an empty QByteArray still ends in a zero byte.
    // STR is 10 wide unless told otherwise.
    return {
        {"EMPTY", 1, 1, [](A a) { return isEmpty(a[0]); }},
        {"EVL", 2, 2, [](A a) { return isEmpty(a[0]) ? a[1] : a[0]; }},
        {"BETWEEN", 3, 3, [](A a) { return !isLess(a[0], a[1]) && !isLess(a[2], a[0]); }},
        {"INLIST", 2, many, inList},
        {"MIN", 2, many, [](A a) { return *std::min_element(a.begin(), a.end(), isLess); }},
        {"MAX", 2, many, [](A a) { return *std::max_element(a.begin(), a.end(), isLess); }},

        {"UPPER", 1, 1, [](A a) { return a[0].text().toUpper(); }},
        {"LOWER", 1, 1, [](A a) { return a[0].text().toLower(); }},
        {"ALLTRIM", 1, 1, [](A a) { return trimLeft(a.code(0)); }},
        {"LTRIM", 1, 1, [](A a) { return trimLeft(a[0].text()); }},
        {"RTRIM", 1, 1, [](A a) { return a.code(0); }},
        {"TRIM", 1, 1, [](A a) { return a.code(0); }},
        {"LEN", 1, 1, [](A a) { return a[0].text().size(); }},
        {"LEFT", 2, 2, [](A a) { return a[0].text().left(lengthOf(a[1])); }},
        {"RIGHT", 2, 2, [](A a) { return a[0].text().right(lengthOf(a[1])); }},
        {"SUBSTR", 2, 3, substring},
        {"PADL", 2, 3, padding(padLeft)},
        {"PADR", 2, 3, padding(padRight)},
        {"PADC", 2, 3, padding(padCentre)},
        {"SPACE", 1, 1, [](A a) { return QString(lengthOf(a[0]), u' '); }},
        {"REPLICATE", 2, 2, repeat},
        {"AT", 2, 2, [](A a) { return position(a, false); }},
        {"RAT", 2, 2, [](A a) { return position(a, true); }},
        {"STRTRAN", 2, 3, replaceAll},
        {"CHRTRAN", 3, 3, replaceCharacters},
        {"LIKE", 2, 2, [](A a) { return matchesWildcards(a.code(0), a.code(1)); }},
        {"CHR", 1, 1, [](A a) { return fromWindows1252(QByteArray(1, static_cast<char>(a[0].integer()))); }},
        {"ASC", 1, 1, [](A a) { return int{static_cast<uchar>(*toWindows1252(a[0].text().left(1)).constData())}; }},

        {"VAL", 1, 1, [](A a) { return Decimal::leading(a[0].text()); }},
        {"STR", 1, 3,
         [](A a) { return numberText(a[0].number(), checkedLength(a.integerOr(1, 10)), decimalsOf(a[2])); }},
        {"TRANSFORM", 1, 2, transform},
        {"ROUND", 1, 2, [](A a) { return a[0].number().rounded(decimalsOf(a[1])); }},
        {"INT", 1, 1, [](A a) { return a[0].number().truncated(); }},
        {"FLOOR", 1, 1, [](A a) { return a[0].number().floor(); }},
        {"CEILING", 1, 1, [](A a) { return a[0].number().ceiling(); }},
        {"ABS", 1, 1, [](A a) { return a[0].number().abs(); }},
        {"MOD", 2, 2, [](A a) { return a[0].number() % a[1].number(); }},

        {"DATE", 0, 3, [](A a) { return moment(a).date(); }},
        {"DATETIME", 0, 6, moment},
        {"TIME", 0, 0, [](A) { return now().timeText(); }},
        {"DTOS", 1, 1, [](A a) { return padRight(a[0].date().toCompact(), 8); }},
        {"DTOC", 1, 1, [](A a) { return dateText(a[0].date()); }},
        {"CTOD", 1, 1, [](A a) { return Date::parse(a[0].text()).value_or(Date()); }},
        {"TTOC", 1, 2, momentText},
        {"TTOD", 1, 1, [](A a) { return a[0].date(); }},
        {"DTOT", 1, 1, [](A a) { return a[0].dateTime(); }},
        {"YEAR", 1, 1, [](A a) { return a[0].date().year(); }},
        {"MONTH", 1, 1, [](A a) { return a[0].date().month(); }},
        {"DAY", 1, 1, [](A a) { return a[0].date().day(); }},
        {"DOW", 1, 1, [](A a) { return a[0].date().dayOfWeek(); }},
        {"GOMONTH", 2, 2, [](A a) { return a[0].date().addMonths(a[1].integer()); }},
        {"HOUR", 1, 1, [](A a) { return a[0].dateTime().hour(); }},
        {"MINUTE", 1, 1, [](A a) { return a[0].dateTime().minute(); }},
        {"SEC", 1, 1, [](A a) { return a[0].dateTime().second(); }},
    };
}

} // namespace quendral
