/*
 * Prints the platform's values through their own toString; a Value is preceded by the name of its
 * type, so that a number and a text that read alike differ in a failed expectation.
 */
#include "platform/base/value.h"

namespace quendral {

void PrintTo(const Date& date, std::ostream* out)
{
    *out << '{' << date.toString().toStdString() << '}';
}

void PrintTo(const DateTime& moment, std::ostream* out)
{
    *out << '{' << moment.toString().toStdString() << '}';
}

void PrintTo(const Decimal& number, std::ostream* out)
{
    *out << number.toString().toStdString();
}

void PrintTo(const Value& value, std::ostream* out)
{
    *out << typeName(value.type()).toStdString() << " \"" << value.toString().toStdString() << '"';
}

} // namespace quendral
