#pragma once

#include <QString>

namespace quendral {

struct Pemra_orders;

/// How an order file went.
struct OrderImport {
    int orders = 0;  ///< lines read as an order
    QString refusal; ///< why nothing was stored; empty when the file went in
};

/// Reads the customer system's order file: one order per line at fixed columns. The orders, their customers and their
/// destinations are stored in one transaction; after that the file moves to the folder "Imported" beside it. When a
/// row is in use elsewhere, or the file cannot be read, nothing is stored and the file stays where it is.
OrderImport importOrderFile(const QString& path);

/// The customer's town and post code by the address rule: a Belgian address ("BE ") keeps them apart, another puts the
/// country and the post code before the town.
struct Address {
    QString town;
    QString postCode;
};
Address addressOf(const QString& country, const QString& postCode, const QString& town);

} // namespace quendral
