#pragma once

namespace quendral {

/// The digits of an invoicing document's number (invoices, credit notes, orders, delivery, warehouse and return
/// notes): typed, searched and printed with leading zeros to this width.
inline constexpr int documentNumberDigits = 8;

} // namespace quendral
