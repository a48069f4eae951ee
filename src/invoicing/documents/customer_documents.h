#pragma once

namespace quendral {

/// The lists of one customer's orders, delivery notes and invoices that the customer form offers.
void registerCustomerDocuments();

} // namespace quendral
