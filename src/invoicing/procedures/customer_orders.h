#pragma once

#include <QStringList>

#include <optional>

namespace quendral {

/// "Order to shipping notes": after asking, delivers what is due now of all orders of a customer onto delivery notes,
/// one for each run of orders with the same terms, in one transaction, then prints them when `autoprint` is on.
/// Lines on a warehouse note are left out. Returns the numbers of the notes made; nothing when no line of the
/// customer's orders is due now, which it says before it asks anything.
std::optional<QStringList> OrderVzn(const QString& klant);

/// The same onto invoices.
std::optional<QStringList> OrderFakt(const QString& klant);

} // namespace quendral
