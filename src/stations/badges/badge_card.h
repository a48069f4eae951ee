#pragma once

#include "platform/base/decimal.h"
#include "weighing/rules/access/badges.h"

#include <functional>

namespace quendral {

/// What a card stores of a PIN; nothing for an empty one.
QString hashPin(const QString& pin);
/// Whether what a driver typed is the PIN of this hash. Zeros in front of a PIN of digits do not count.
bool pinMatches(const QString& hash, const QString& typed);

/// The translation code of the first of its papers that is no longer valid; else nothing.
QString expiredPapers(const Badges& card);

/// Fills up the card's number, and says why the card cannot be saved; nothing when it can.
QString checkCard(Badges& card);

/// The same for the older card forms, which check neither the papers, nor the state, nor what the site adds.
QString checkOlderCard(Badges& card);

/// Empties what depends on the kind of weighing (weegsoort): party, site, product and information.
void set_weegsoort_init(Badges& card);

/// The site runs the order-linked edition, whose cards carry a delivery note in place of an order.
bool usesDeliveryNotes();

/// Tells the edition's order system which vehicle fetches the delivery note, for a card that was saved with another
/// delivery note or vehicle than `before`.
void uploadDeliveryNote(const Badges& card, const Badges& before);

} // namespace quendral
