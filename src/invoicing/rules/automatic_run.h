#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace quendral {

struct Weeg;

/// What the automatic invoicing run takes: the completed weighings of a period on their weighing date.
struct AutomaticRun {
    Date vandatum{};
    Date totdatum{};
    bool controlegefact = true; ///< only what no route billed yet (`isBilled`)
    QString klant{};            ///< only this customer; empty for all
    Date facturatieDatum{};     ///< of every invoice
};

/// The three layouts, by the settings `factwerf` and `factgandrum`.
enum class RunLayout {
    PerSite,  ///< A: per site and product, priced from the price lists
    PerPrice, ///< B: per product and stored price
    Plain,    ///< C: per product, priced from the price lists
};
RunLayout runLayout();

/// The weighings that take part, in the order that the layout invoices them, without those of customers that are not
/// invoiced and products that may not be.
std::vector<Weeg> runWeighings(const AutomaticRun& run);

/// Of those, the ones that have no price, for the user to give one.
std::vector<Weeg> unpricedWeighings(const AutomaticRun& run);

/// Stores the prices given to unpriced weighings, each in its own weighing.
void storePrices(const std::vector<Weeg>& priced);

/// The run's price of a product for a customer: the customer's list price, else the product's. Tells the user of a
/// product that is in neither, and gives 0.
Decimal runPrice(int soort, const QString& product, const QString& customer, const QString& weighingNumber);

/// What the run billed for one weighing: the quantity in the unit of its line, the price of that line, and its
/// transport, which its line (or its period's line) carries beside the goods.
struct RunBilled {
    QString code; ///< `wg_code`
    Decimal quantity;
    QString unit;
    Decimal price;
    Decimal transport;
};

struct RunOutcome {
    QStringList numbers;           ///< of the invoices made, each committed with the marks of its weighings
    std::vector<Weeg> invoiced;    ///< all weighings invoiced, for the list after the run
    std::vector<RunBilled> billed; ///< what the invoices bill for each of them
};

/// Makes an invoice per customer and marks its weighings invoiced (`wg_gefact`). Each invoice is one transaction; a
/// customer whose weighings another workstation holds or marked meanwhile gets none, and the user is told.
/// `printed` is called after each commit.
RunOutcome runInvoicing(const AutomaticRun& run, const std::function<void(const QString& number)>& printed = {});

} // namespace quendral
