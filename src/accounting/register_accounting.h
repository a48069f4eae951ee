#pragma once

namespace quendral {

/// The forms of the bookkeeping: posting, the accounting export, the invoice history and its reprint.
void registerAccounting();

} // namespace quendral
