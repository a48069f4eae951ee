#pragma once

namespace quendral {

/// The order form, its search and print, and the dimensions dialogs of document lines.
void registerOrders();
void registerOrderPrint();

} // namespace quendral
