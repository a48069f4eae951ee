#pragma once

#include "platform/base/decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace quendral {

struct F_arpx;
struct F_dopx;
struct F_hopx;

// The rules of the order form: what an order takes from its customer, what a line takes from its article, how its
// quantity and the order's total are reckoned, and what it books in the article's count of customer orders.

/// The defaults of a new line of an order.
void newOrderLine(F_dopx& line, const F_hopx& order);

/// What a line takes from the article chosen on it, or loses when there is none: description and unit in the order's
/// language, account, contribution, location, VAT code, pieces, price and discount.
void takeArticle(F_dopx& line, const F_hopx& order, const std::optional<F_arpx>& article);

/// The quantity of a line: content, dimensions and multiplier multiplied, each 0 counting as 1, to `decimals`.
Decimal orderLineQuantity(const F_dopx& line, int decimals);

/// The decimals of a line's quantity: the article's when it has a dimension set, else 3.
int quantityDecimals(const std::optional<F_arpx>& article);

/// What a line holds in the article's count of customer orders: its pieces on a line counted in pieces, else its
/// content.
Decimal bookedQuantity(const F_dopx& line);

/// Books the change of a stored line in the ordered counter (`ar_ibo`, movement "O"): the difference, or the old
/// line back and the new one in full when its article changed. A blank old line is a new one, a blank new line a
/// deleted one.
void bookOrdered(const F_dopx& line, const F_dopx& old, const F_hopx& order);

/// The number of an order in the history: the year's last two digits and the order number.
QString historyNumber(const F_hopx& order);

/// Copies an order and its lines into the history tables.
void copyToHistory(const F_hopx& order);

} // namespace quendral
