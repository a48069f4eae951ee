#pragma once

#include <QString>

namespace quendral {

struct Badges;

/// Where a plant's control system loads the trucks from silos (routine "TIRVESK"), a card with an identification is a
/// loading order: it needs a product, a silo for an outgoing one, and the weight asked. The refusal, or nothing.
QString checkLoadingOrder(const Badges& card);

} // namespace quendral
