#pragma once

// The rows of the customers' list print.

#include "platform/db/memory_table.h"
#include "platform/db/query.h"

#include <functional>

namespace quendral {

/// The customers with their country, type, agent, payment term and title.
Query describedCustomers(Query customers);

/// Runs a query into the rows of a print; the print dialog shows progress while it does.
using GatherRows = std::function<MemoryTable(const Query&)>;

/// The customers' list with a row for each pair of customer and contact person, with the contact's title. With a
/// selection of interests (matched by `mode`, see intresseSelect), a pair passes by the contact's interests; a
/// customer without contacts forms one pair, and one whose own interests pass is listed once, without a contact, when
/// none of its contacts does.
MemoryTable customersByContact(const Query& customers, const QString& interests, int mode, const GatherRows& gather);

} // namespace quendral
