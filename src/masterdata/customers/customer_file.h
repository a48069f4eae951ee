#pragma once

// The rules of the full customer form (the customer file of the invoicing side), over records.

#include "platform/base/decimal.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace quendral {

struct Klpx;
struct F_fhpx;

/// The values of a new customer, from the settings.
void setNewCustomerDefaults(Klpx& customer);

/// Why a customer cannot be deleted: its documents, its history or its bookings; empty when it can.
QString reasonToKeepCustomer(const QString& code);

/// Deletes what goes with a customer: its invoice history lines, delivery addresses, contacts and special prices.
/// Inside the transaction of the delete.
void deleteCustomerLines(const QString& code);

/// Notes who changed the customer, and when.
void stampCustomer(Klpx& customer);

/// The colour that tells the outcome of the online check of the enterprise number: green for valid, dark red for
/// invalid, and none (invalid colour) otherwise.
QColor vatCheckColour(int outcome);

/// The opening hours: for each day, Monday first, the start and end of two periods, as "hh:mm" or empty.
using OpeningHours = std::array<QString, 28>;
/// Read from `kl_openingsuren`; 00:00 counts as empty.
OpeningHours openingHoursOf(const QString& stored);
/// Written back, each time in five places.
QString storedOpeningHours(const OpeningHours& hours);
/// Why the time of `slot` (0 to 27) does not fit the times before it on its day; empty when it does.
QString checkOpeningHour(const OpeningHours& hours, int slot);

/// The turnover of a customer in a calendar year, as page "Halvorn" shows it.
struct YearTurnover {
    int year = 0;
    Decimal total, invoices, creditNotes, creditShare;
};
YearTurnover turnoverOf(const QString& customer, int year);

/// The lines of a customer's invoice history (historiek) that page "Historiek" lists, newest first: of one document,
/// given as its kind and number ("F00000012"), or of all; and when there is a filter, those whose article or
/// description holds it, in any case, with `*` for any text and `?` for any one character.
std::vector<F_fhpx> customerHistory(const QString& customer, const QString& document, const QString& filter);
/// A history line's unit price in euro, less its discount.
Decimal historyNetPrice(const F_fhpx& line);
/// The documents of a customer's history, newest first, as the choice of one of them shows them.
std::vector<std::pair<QString, QString>> historyDocuments(const QString& customer);

} // namespace quendral
