#pragma once

#include "platform/db/data.h"
#include "platform/db/record.h"

// What the document prints hand their reports besides their own rows.

namespace quendral {

/// The columns of a printed document's VAT summary rows.
inline constexpr const char* vatSummaryColumns = R"(
  btw_code text(1)
  btw_tarief text(20)
  btw_bedrag decimal(15,2)
  btw_basis decimal(15,2)
  btw_btw decimal(15,2)
  btw_korting decimal(15,2)
)";

/// The record under a key, or a blank one of its table, so that the report's fields of it print empty.
template <typename T, typename... Key>
Row rowOrBlank(IndexOf<T> index, const Key&... key)
{
    return Row(find(index, key...).value_or(T()));
}

} // namespace quendral
