#pragma once

#include <QString>

namespace quendral {

class Value;

/// The digits of an invoicing document's number (invoices, credit notes, orders, delivery, warehouse and return
/// notes): typed, searched and printed with leading zeros to this width.
inline constexpr int documentNumberDigits = 8;

/// A document's number as another form hands it over, such as the one a print opens on: with its zeros in front, and
/// empty when none is given.
QString givenDocumentNumber(const Value& given);

} // namespace quendral
