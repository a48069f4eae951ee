#pragma once

#include "lib/appl/appl.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "ui/controls/choices.h"

#include <algorithm>

namespace quendral {

/// The rows of a code table for a drop-down list, in the order of their text, which may show in capitals.
template <class T>
Choices sortedRows(QString T::*code, QString T::*text, bool upper = false)
{
    Choices rows;
    for (const T& row : Cursor<T>())
        rows.push_back({Value(row.*code), upper ? (row.*text).toUpper() : row.*text});
    std::ranges::sort(rows, {}, &Choice::text);
    return rows;
}

/// The rows of a payment or delivery terms table for a drop-down list, asked at every refresh and in the order of their
/// text: the row's French where the program speaks French and the row has one, else its Dutch.
template <class T>
ChoiceSource rowsInLanguage(QString T::*code, QString T::*dutch, QString T::*french, bool upper)
{
    return [code, dutch, french, upper] {
        Choices rows;
        for (const T& row : Cursor<T>()) {
            const QString& text = appl.taal == "F" && !isBlank(row.*french) ? row.*french : row.*dutch;
            rows.push_back({Value(row.*code), upper ? text.toUpper() : text});
        }
        std::ranges::sort(rows, {}, &Choice::text);
        return rows;
    };
}

} // namespace quendral
