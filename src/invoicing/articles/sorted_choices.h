#pragma once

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

} // namespace quendral
