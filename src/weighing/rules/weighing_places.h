#pragma once

#include "lib/editions/places.h"

namespace quendral::places {

/// The record card shows the delivery note of the weighing in the place of its fifth information field.
inline const ExtensionPoint<bool> cardDeliveryNote{"cardDeliveryNote"};
/// Buttons that the consultation of the weighings shows beside its own.
inline const ExtensionPoint<std::vector<EditionButton>> consultationButtons{"consultationButtons"};

} // namespace quendral::places

namespace quendral {

void declareWeighingPlaces();

} // namespace quendral
