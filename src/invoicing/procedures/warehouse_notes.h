#pragma once

#include <QStringList>

namespace quendral {

struct F_hopx;

/// Whether a warehouse note holds the one order or all open orders of its customer.
enum class WarehouseScope { Order, Customer };

/// "Order to warehouse notes": puts the lines to deliver now that stand on no note yet onto warehouse notes, for the
/// order alone or for all orders of its customer, one note for each run of orders with the same terms; then prints
/// them. When the order itself has no such line nothing is made, and unless `quiet` the user is told so.
/// Returns the numbers of the notes made.
QStringList OrderMag(const F_hopx& order, WarehouseScope scope, bool quiet = false);

/// "Warehouse note to delivery note" and "to invoice": delivers what the note reserved of each of its lines, books it
/// like any delivery of an order, releases the lines from the note and prints the document when `autoprint` is on.
/// Returns the document's number; empty when the note holds no line.
QString MagBon(const QString& magnr);
QString MagFak(const QString& magnr);

} // namespace quendral
