/*
 * Reads and writes days and moments as text and calculates with them. A day is kept as a Julian
 * day number and a time as seconds since midnight, so differences are plain subtractions. The
 * parsers for typed text tell blank input, which gives an empty value, from wrong input, which
 * gives nothing; the ISO readers give an empty value for both. Impossible days and times are
 * caught in the constructors, on which the readers rely.
 */
#include "platform/base/date.h"

#include "platform/base/text.h"

#include <QRegularExpression>

#include <algorithm>

namespace quendral {
namespace {

constexpr int secondsPerDay = 24 * 3600;

/// The value of a run of digits, or -1.
int numberAt(QStringView text, qsizetype from, qsizetype length)
{
    // The caller makes sure that the run lies within the text. The -1 needs no test there, since
    // no date or time accepts it as a part.
    int number = 0;
    for (const QChar digit : text.sliced(from, length)) {
        if (!isDigit(digit))
            return -1;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

/// Fills the letters y, m and d of a pattern with digits, from the right. Lists do this for every row.
QString formatted(Date date, QString pattern)
{
    if (date.isEmpty())
        return {};
    int year = 0, month = 0, day = 0;
    date.toQDate().getDate(&year, &month, &day);
    // From the right, each letter takes the last digit that its part has left: for 2026 the four
    // y's receive 6, 2, 0 and 2, and a month of 3 gets its leading zero by itself.
    for (auto place = pattern.rbegin(); place != pattern.rend(); ++place) {
        if (int* part = *place == u'y' ? &year : *place == u'm' ? &month : *place == u'd' ? &day : nullptr) {
            *place = QChar(u'0' + *part % 10);
            *part /= 10;
        }
    }
    return pattern;
}

} // namespace

Date::Date(QDate date)
{
    // The first day of year 1 and the last of year 9999. The lower bound also stops a year of -1
    // from numberAt(), which QDate takes for a year before our era.
    constexpr qint64 firstDay = 1'721'426, lastDay = 5'373'484;
    if (date.isValid() && date.toJulianDay() >= firstDay && date.toJulianDay() <= lastDay)
        m_julianDay = static_cast<int>(date.toJulianDay());
}

std::optional<Date> Date::parse(QStringView text)
{
    // Read by hand: a pattern costs the first reading, on the worker that reads the settings at the start, half a
    // million instructions to compile.
    const QStringView trimmed = text.trimmed();
    const auto isSeparator = [](QChar character) {
        return character == u' ' || character == u'.' || character == u'/' || character == u'-';
    };
    // This holds for a text without characters too, and for a form's unfilled "  /  /", so both
    // give the empty date.
    if (std::ranges::all_of(trimmed, isSeparator))
        return Date();
    const auto lengthOf = [&trimmed](qsizetype from, const auto& belongs) {
        qsizetype to = from;
        while (to < trimmed.size() && belongs(trimmed[to]))
            ++to;
        return to - from;
    };
    const auto digits = [&](qsizetype from) { return lengthOf(from, isDigit); };
    const auto separators = [&](qsizetype from) { return lengthOf(from, isSeparator); };

    // The day and the month of one or two digits, each followed by separators, or of two digits each without; then
    // the year, of four digits or two.
    int day = 0, month = 0;
    qsizetype yearAt = 0;
    if (const qsizetype dayDigits = digits(0); dayDigits == 1 || dayDigits == 2) {
        const qsizetype monthAt = dayDigits + separators(dayDigits), monthDigits = digits(monthAt);
        // In "1/2/26" the month is at 2 and the year at 4. A missing separator on either side of
        // the month is refused, as the digits could then be split in more than one way.
        yearAt = monthAt + monthDigits + separators(monthAt + monthDigits);
        if (monthAt == dayDigits || monthDigits < 1 || monthDigits > 2 || yearAt == monthAt + monthDigits)
            return std::nullopt;
        day = numberAt(trimmed, 0, dayDigits);
        month = numberAt(trimmed, monthAt, monthDigits);
    } else if (dayDigits >= 6) {
        // "261226" and "26122026" both leave the year from position 4. Seven digits would leave it
        // three, which the test below refuses.
        day = numberAt(trimmed, 0, 2);
        month = numberAt(trimmed, 2, 2);
        yearAt = 4;
    } else {
        return std::nullopt;
    }
    const qsizetype yearDigits = trimmed.size() - yearAt;
    if ((yearDigits != 4 && yearDigits != 2) || digits(yearAt) != yearDigits)
        return std::nullopt;
    int year = numberAt(trimmed, yearAt, yearDigits);
    // 69 becomes 2069 and 70 becomes 1970.
    if (yearDigits == 2)
        year += year < 70 ? 2000 : 1900;
    // A day such as 31/02 comes out empty here, and must not pass for a blank input.
    const Date date(year, month, day);
    return date.isEmpty() ? std::nullopt : std::optional(date);
}

Date Date::fromIso(QStringView text)
{
    if (text.size() == 8)
        return {numberAt(text, 0, 4), numberAt(text, 4, 2), numberAt(text, 6, 2)};
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-')
        return {numberAt(text, 0, 4), numberAt(text, 5, 2), numberAt(text, 8, 2)};
    return {};
}

QString Date::toString() const
{
    return formatted(*this, QStringLiteral("dd/mm/yyyy"));
}

QString Date::toIso() const
{
    return formatted(*this, QStringLiteral("yyyy-mm-dd"));
}

QString Date::toCompact() const
{
    return formatted(*this, QStringLiteral("yyyymmdd"));
}

DateTime::DateTime(Date date, int hour, int minute, int second)
{
    // With a wrong time the whole moment stays empty, the date included, so an empty date never
    // goes with seconds.
    if (!date.isEmpty() && QTime::isValid(hour, minute, second)) {
        m_date = date;
        m_seconds = hour * 3600 + minute * 60 + second;
    }
}

DateTime::DateTime(const QDateTime& moment)
    : DateTime(Date(moment.date()), moment.time().hour(), moment.time().minute(), moment.time().second())
{
}

std::optional<DateTime> DateTime::parse(QStringView text)
{
    // The second alternative takes the blanks and colons of an unfilled time. The first group is
    // lazy, so that it leaves the time to the groups after it.
    static const QRegularExpression parts(R"(^(.*?)(?: +(\d\d?):(\d\d)(?::(\d\d))?|[ :]*)$)");
    const auto match = parts.match(text.trimmed().toString());
    const auto date = Date::parse(match.captured(1));
    if (!match.hasMatch() || !date)
        return std::nullopt;
    const DateTime moment(*date, match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    // Hours that were typed must lead to a moment: 25:00, or a time after a blank date, is
    // refused. Without hours an empty moment is fine.
    return moment.isEmpty() && match.capturedLength(2) > 0 ? std::nullopt : std::optional(moment);
}

DateTime DateTime::fromIso(QStringView text)
{
    // A text without seconds is taken as a date only, so "2026-12-26 14:30" comes out empty by its
    // length.
    if (text.size() < 19)
        return DateTime(Date::fromIso(text));
    return DateTime(Date::fromIso(text.first(10)), numberAt(text, 11, 2), numberAt(text, 14, 2), numberAt(text, 17, 2));
}

QString DateTime::toString() const
{
    return isEmpty() ? QString() : m_date.toString() + u' ' + timeText();
}

QString DateTime::toIso() const
{
    return isEmpty() ? QString() : m_date.toIso() + u' ' + timeText();
}

QString DateTime::timeText() const
{
    if (isEmpty())
        return {};
    // Every stamp that is written goes through here.
    QString text = QStringLiteral("00:00:00");
    const auto put = [&](int at, int part) {
        text[at] = QChar(u'0' + part / 10);
        text[at + 1] = QChar(u'0' + part % 10);
    };
    put(0, hour());
    put(3, minute());
    put(6, second());
    return text;
}

DateTime DateTime::operator+(std::chrono::seconds span) const
{
    const auto total = span + std::chrono::seconds(m_seconds);
    // Rounds down, so that the rest is never negative: 00:00:10 less 20 seconds is -10 in total,
    // which is day -1 and 86390 seconds, or 23:59:50 the day before. An empty date stays empty
    // through addDays().
    const auto days = std::chrono::floor<std::chrono::days>(total);
    const auto rest = static_cast<int>((total - days).count());
    return DateTime(Date(m_date.toQDate().addDays(days.count())), rest / 3600, rest / 60 % 60, rest % 60);
}

std::chrono::seconds DateTime::operator-(DateTime other) const
{
    if (isEmpty() || other.isEmpty())
        return {};
    // Widened before the multiplication, since 32 bits of seconds hold only some 68 years. Each
    // day counts as 24 hours, also when summer time begins or ends.
    return std::chrono::seconds(qint64{m_date - other.m_date} * secondsPerDay + m_seconds - other.m_seconds);
}

} // namespace quendral
