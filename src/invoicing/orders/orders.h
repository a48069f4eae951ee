#pragma once

namespace quendral {

/// The order form, its search and print, and the dimensions dialogs of document lines.
void registerCustomerOrders();
void registerOrderPrint();
void registerOrderPrintSelection();
void registerOrderLists();

} // namespace quendral
