#pragma once

#include "platform/db/query.h"

// The rows that the reports of weighings read as `sqlWeeg`.

namespace quendral {

/// What the column `GewichtNet` holds.
enum class NetQuantity { Kilograms, CubicMetres, AsWeighed };

/// The weighings that a filter text selects, with `GewichtNet`, `prod_sort`, `Stockageplaats` and the present names of
/// their parties and sites, whose other fields the filter may read too. Raises ExpressionError.
Query listedWeighings(const QString& filter = {}, NetQuantity quantity = NetQuantity::Kilograms);

/// Adds `KltLevCode` and `KltLevNaam`: the customer (klant) or the supplier (leverancier).
void addParty(Query& weighings, bool isCustomer);

/// Adds `prijs_transport` and `bedrag`: the transport and the whole amount that the weighing bills at its stored
/// prices, as an invoice bills them.
void addBilledAmounts(Query& weighings);

/// Adds `Prijs`, `Per`, `Aantal` and `Totaal`, at the prices that the master data have now, to the weighings with
/// their `prijs_transport`.
void addPresentPrices(Query& weighings);

/// The registers of the Qerna certification: incoming, outgoing and refused weighings.
enum class Register { Entry = 1, Exit, Refusals };

/// The weighings that belong in one.
Condition belongsIn(Register book);

/// Answers once for each combination of values in the columns `key`, for as long as the result lives.
std::function<Value(const Record&)> remembered(Query::Names key, std::function<Value(const Record&)> lookUp);

/// Sets `wg_transfer` of the listed weighings that still exist. A user who cancels is told how far it came.
void markExported(const MemoryTable& listed);

/// Writes the second-weighing ticket of each listed weighing to weging_NUMBER.pdf in a folder, if that exists. The
/// stored weighings do not change.
void writeTicketFiles(const MemoryTable& listed, const QString& printSetting, const QString& folder);

} // namespace quendral
