#pragma once

#include "platform/base/text.h"
#include "platform/db/data.h"

namespace quendral {

/// The row of a code, by the table's index `code`; a blank one for a code that is empty or unknown.
template <typename T>
T rowOf(const QString& code)
{
    return isBlank(code) ? T() : find(T::code, code).value_or(T());
}

} // namespace quendral
