#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quendral {

/// One stock movement of an article, as a document line books it.
struct StockMove {
    QString article;  ///< group (3 characters) and code, as one key
    QString link;     ///< the components of this link are booked too
    Decimal quantity; ///< a difference: the change of a line's quantity
    QString type;     ///< "L" delivery, "F" invoice, "O" customer order, ...: see stockEffect()
    QString document;
    QString project;
    Decimal purchasePrice; ///< journalled only when not 0
    Decimal salesPrice;
    QString supplier;
    QString customer;                 ///< "MAN" is no customer; "PL" and a number is a crew
    std::optional<Decimal> cancelled; ///< the part of an order that this settles; none counts as 0
    std::optional<Decimal> ordered;   ///< receipts: what was ordered from the supplier
    QString unit;                     ///< empty: the article's
    Date date;                        ///< empty: today
    QString description;              ///< empty: the user's initials in the journal
    /// The currency that the journal gives the movement, when the caller has it from movementCurrency() already.
    std::optional<QString> currency = {};
};

/// What a movement type does to the three counters of an article and to the journal.
struct StockEffect {
    int onHand = 0;        ///< ar_vor changes by this times the quantity
    int fromSuppliers = 0; ///< ar_ilb
    int byCustomers = 0;   ///< ar_ibo
    int cancelled = 0;     ///< ar_ibo (or ar_ilb for receipts) changes by this times the cancelled quantity
    bool receipt = false;  ///< ar_ilb drops by the ordered quantity
    QString direction;     ///< bv_bew: "O", "I" or "K"; empty: no journal row
    int journalSign = 0;
};

/// The effect of a movement type; an unknown type does nothing.
StockEffect stockEffect(const QString& type);

/// "Update stock": changes the article's counters and journals the movement in f_bvpx, both in one transaction or
/// neither (the caller's, when one is open, which its failure then undoes), follows the components of a given link,
/// and hands the movement to the central stock, when this dossier shares one, once the caller's transaction has
/// committed. Counters change by atomic additions, so two workstations never wait for each other.
void UpdVrr(const StockMove& move);
/// Books the movements as UpdVrr() books each of them, in their order and in one transaction: their articles are read
/// together, and each article's counters change by one statement.
void UpdVrr(const std::vector<StockMove>& moves);

/// The currency of a movement's supplier, or else of its customer; a crew or "MAN" has none.
QString movementCurrency(const QString& supplier, const QString& customer);

/// "Composed update stock": booking the warehouse stock of a composed article. Nothing is kept for it.
void SamUpdVrr(const QString& article);

/// The central stock of a group of dossiers, which receives every movement before it is booked here.
/// The invoicing module sets it when the dossier takes part in one.
void setCentralStock(std::function<void(const StockMove&)> book);
bool hasCentralStock();

/// "Update empties": a customer's balance of returnable empties. Types "L" and "DL" take them from our stock.
void UpdLG(const QString& code, const QString& customer, Decimal quantity, const QString& type = "O");
/// The same for a supplier; "L" and "DL" add them to our stock.
void UpdLGLV(const QString& code, const QString& supplier, Decimal quantity, const QString& type = "I");

/// "Packaging description" and weight of an empties code; empty and 0 for an unknown one.
QString VerpakkingOmschrijving(const QString& code);
Decimal VerpakkingGewicht(const QString& code);

} // namespace quendral
