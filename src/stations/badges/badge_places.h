#pragma once

#include "lib/editions/edition.h"
#include "platform/base/decimal.h"
#include "platform/db/lookup.h"

#include <functional>

namespace quendral {

struct Badges;

namespace places {

/// The cards carry a delivery note of the edition's order system in the place of an order: the key that looks it up.
inline const ExtensionPoint<DeclaredLookupOf> badgeDeliveryNote{"badgeDeliveryNote"};
/// Tells the order system which vehicle fetches a delivery note, after a card with one was saved with another note or
/// vehicle: (delivery note at its full width, weight, vehicle, tare).
inline const ExtensionPoint<std::function<void(const QString&, Decimal, const QString&, Decimal)>> deliveryNoteUpload{
    "deliveryNoteUpload"};
/// The site's own check of a card before it is saved: the text of its refusal, or an empty one.
inline const ExtensionPoint<std::function<QString(const Badges&)>> badgeCardCheck{"badgeCardCheck"};

} // namespace places

void declareBadgePlaces();

} // namespace quendral
