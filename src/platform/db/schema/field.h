#pragma once

#include "platform/base/value.h"

namespace quendral {

enum class FieldType { Text, Memo, Integer, Decimal, Logical, Date, DateTime, Blob };

/// A column as it was declared. Tables that are `like` each other share their Field objects.
struct Field {
    QString name; ///< In lower case.
    FieldType type = FieldType::Text;
    int width = 0; ///< Characters; for a number they include the sign, the point and the decimals. 0 is no limit.
    int decimals = 0;
    QString caption;
    bool upper = false; ///< It is typed in capitals.
    /// Some rows that a new dossier brings hold the program's own names here, which are shown in the user's language.
    bool shippedNames = false;
    Value initial;  ///< What a new record holds; null for blank.
    int offset = 0; ///< Where its member lies in a record. The table fills this in.

    ValueType valueType() const;
    Value blank() const { return Value::blank(valueType()); }
    /// The value in this field's type: null is blank, and text is read or written as Value does it. Raises TypeError.
    Value convert(const Value& value) const;
    /// The value as it is stored: text cut and without trailing blanks, a number rounded. Raises OverflowError.
    Value fit(const Value& value) const;
    /// Whether a number is small enough for this field.
    bool holds(Decimal number) const;
    /// The largest number that it holds.
    Decimal largest() const;
};

/// Some fields of one table.
using FieldList = std::vector<const Field*>;

} // namespace quendral
