/*
 * Overloads that GoogleTest finds by the argument's namespace: global for the Qt types, quendral
 * for the platform's own.
 */
#pragma once

// Makes failed expectations readable. The build includes it in every test.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Unprintable bytes appear as percent codes: a zero byte as %00, and a percent sign itself as %25.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]").toStdString() << '"';
}

namespace quendral {

// Declarations are enough for references.
class Date;
class DateTime;
class Decimal;
class Value;

void PrintTo(const Date& date, std::ostream* out);
void PrintTo(const DateTime& moment, std::ostream* out);
void PrintTo(const Decimal& number, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);

} // namespace quendral
