#pragma once

#include <QString>
#include <optional>

namespace quendral {

struct Pemra_orders;
struct Pemra_weeg_orders;
struct Weeg;

/// The number of the weighing that uses the order already; nothing when no weighing does. A weighing that is gone
/// gives an empty number.
std::optional<QString> weighingUsing(const Pemra_orders& order);

/// What an order fills in on a weighing: customer, destination and the product whose code in the order system is the
/// order's. Returns the message for a product that no outgoing product has, or several; else nothing.
QString takeOrder(Weeg& wg, Pemra_weeg_orders& details, const Pemra_orders& order);

/// Empties the order details of a weighing; its parties and product stay.
void clearOrderDetails(Pemra_weeg_orders& details);

/// Links the weighing's order to it, in the transaction that stores the weighing. An order that is gone, or that
/// another user holds, stays unlinked.
void linkOrder(const Weeg& wg);

} // namespace quendral
