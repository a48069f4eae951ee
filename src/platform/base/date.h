#pragma once

#include <QDateTime>

#include <chrono>
#include <compare>
#include <optional>

namespace quendral {

/// A calendar day in the years 1 to 9999, or the empty date, which sorts first and stays empty in calculations.
class Date {
public:
    constexpr Date() = default;
    /// Empty when there is no such day.
    Date(int year, int month, int day) : Date(QDate(year, month, day)) {}
    explicit Date(QDate date);

    /// Reads "26/12/2026", with any separator or none and the year in two or four digits. Blanks give the empty date,
    /// anything else nothing.
    static std::optional<Date> parse(QStringView text);
    /// Reads "2026-12-26" or "20261226"; empty when it is neither.
    static Date fromIso(QStringView text);

    bool isEmpty() const { return m_julianDay == 0; }
    /// The parts of the empty date are 0.
    int year() const { return toQDate().year(); }
    int month() const { return toQDate().month(); }
    int day() const { return toQDate().day(); }
    /// Monday is 1 and Sunday 7.
    int dayOfWeek() const { return toQDate().dayOfWeek(); }
    QDate toQDate() const { return isEmpty() ? QDate() : QDate::fromJulianDay(m_julianDay); }

    /// "26/12/2026", "2026-12-26" and "20261226"; the empty date is an empty text.
    QString toString() const;
    QString toIso() const;
    QString toCompact() const;

    /// A day that the month lacks becomes its last.
    Date addMonths(int months) const { return Date(toQDate().addMonths(months)); }
    Date operator+(int days) const { return Date(toQDate().addDays(days)); }
    Date operator-(int days) const { return Date(toQDate().addDays(-qint64{days})); }
    /// The days since `other`; 0 when either is empty.
    int operator-(Date other) const { return isEmpty() || other.isEmpty() ? 0 : m_julianDay - other.m_julianDay; }

    auto operator<=>(const Date&) const = default;

private:
    int m_julianDay = 0;
};

/// What the clock on the wall shows, to the second and without a time zone; or empty, like a Date.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(Date date, int hour = 0, int minute = 0, int second = 0);
    explicit DateTime(const QDateTime& moment);

    /// Reads a date as Date::parse() does, with "14:30" or "14:30:05" after it or not.
    static std::optional<DateTime> parse(QStringView text);
    /// Reads "2026-12-26 14:30:05", with a blank or a T in between or without the time; empty when it is not that.
    static DateTime fromIso(QStringView text);

    bool isEmpty() const { return m_date.isEmpty(); }
    Date date() const { return m_date; }
    int hour() const { return m_seconds / 3600; }
    int minute() const { return m_seconds / 60 % 60; }
    int second() const { return m_seconds % 60; }
    int secondOfDay() const { return m_seconds; }
    QTime time() const { return {hour(), minute(), second()}; }

    /// "26/12/2026 14:30:05", "2026-12-26 14:30:05" and "14:30:05"; empty is an empty text.
    QString toString() const;
    QString toIso() const;
    QString timeText() const;

    DateTime operator+(std::chrono::seconds span) const;
    DateTime operator-(std::chrono::seconds span) const { return *this + -span; }
    /// The time since `other`; 0 when either is empty.
    std::chrono::seconds operator-(DateTime other) const;

    auto operator<=>(const DateTime&) const = default;

private:
    Date m_date;
    int m_seconds = 0;
};

} // namespace quendral
