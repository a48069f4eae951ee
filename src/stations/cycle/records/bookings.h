#pragma once

#include "platform/base/decimal.h"

// What a weighing of the cycle changes in other tables. Each belongs in the transaction that stores it, and is an
// atomic change that no open card can hold up.

namespace quendral {

struct Weeg;

/// Why an order does not take a weighing.
enum class OrderRefusal { None, Unknown, Closed, InUse, Exceeded };

/// "Check order": adds a weight to an order. One that the driver typed takes the load that fills it, and then closes;
/// one from a badge takes only what stays below its maximum.
OrderRefusal cyclus_save_controleorder(const QString& code, Decimal kg, bool isTyped);

/// Notes which containers are on the site.
void cyclus_save_containers_update(const Weeg& wg);

/// Counts a complete outgoing load on its batch location.
void cyclus_save_updatelocatie(const Weeg& wg);

/// Books the net on the weighing's silo, or without one on its product's.
void updatesilo(const Weeg& wg);

} // namespace quendral
