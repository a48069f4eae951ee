#pragma once

#include <QStringList>

namespace quendral {

/// "Order to shipping notes": after asking, delivers what is due now of all orders of a customer onto delivery notes,
/// one for each run of orders with the same terms, in one transaction, then prints them when `autoprint` is on.
/// Lines on a warehouse note are left out. Returns the numbers of the notes made.
QStringList OrderVzn(const QString& klant);

/// The same onto invoices.
QStringList OrderFakt(const QString& klant);

} // namespace quendral
