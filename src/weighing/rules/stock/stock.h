#pragma once

#include "platform/db/memory_table.h"

namespace quendral {

struct Weeg;

/// Books gross less tare of a complete weighing on its product's silo: in for incoming, out for outgoing goods.
/// It is one atomic change, to be made once, in the transaction that stores the completion.
void UpdateSilo(const Weeg& wg);

/// A change of a product's stock by hand.
struct StockCorrection {
    Date date;
    Decimal quantity;
    QString description;
};

/// Stores one for a product of `family`: 1 incoming, 2 outgoing, 3 general.
void addStockCorrection(int family, const QString& product, const StockCorrection& correction);

struct StockMovements {
    Decimal stock; ///< at the end of the period
    /// By date: `type` ("WG" weighing, "WP" product line, "--" correction), `datum`, `info`, `netto` and `id`.
    MemoryTable list;
};

/// "Get product stock movements" from one day up to another, or up to today. Family 0 is incoming and outgoing.
StockMovements GetProduktVoorraadbewegingen(int family, const QString& product, Date from, Decimal startingStock,
                                            Date to = {});

/// "Get product quantity": negative for outgoing and internal weighings.
Decimal GetProduktAantal(int soort, Decimal quantity);

/// A concrete order, in m3.
struct OrderTotal {
    Decimal weighed;
    Decimal ordered;
};
OrderTotal GetOrderTotaal(const QString& order);

/// "To be loaded": the kg that a weighing of the buffer asks for, or what its badge's maximum gross leaves of that.
Decimal TirveskTeBeladen(const QString& weighingNumber);

} // namespace quendral
