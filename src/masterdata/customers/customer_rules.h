#pragma once

#include "platform/base/date.h"

namespace quendral {

struct Klpx;

/// The defaults of a new customer whose code was drawn from this counter, which tells its firm.
void setCustomerDefaults(Klpx& customer, const QString& counter);

/// A warning about another customer with the same VAT number, or else the same name; empty when there is none.
QString duplicateWarning(const Klpx& customer);

/// Whether another customer has these initials.
bool initialsInUse(const Klpx& customer);

/// Stores a new supplier with the customer's name, address and terms, and returns its code.
QString supplierFromCustomer(const Klpx& customer);

/// Stores under one customer a copy of each delivery address of another.
void copyDeliveryAddresses(const QString& from, const QString& to);

/// The filter, in the expression language, for a customer's weighings by the date of their first weighing. An end
/// without a start is ignored, and so is a kind other than incoming or outgoing.
QString weighingsFilter(const QString& customer, Date from, Date to, int soort);

} // namespace quendral
