#pragma once

#include "stations/cycle/cycle_services.h"
#include "stations/cycle/passage.h"

namespace quendral {

/// What happens with a weight.
struct WeightVerdict {
    CycleState next = CycleState::Save;
    /// The code of a text for the driver.
    QString message{};
};

struct WeightCheck {
    WeightVerdict verdict{};
    /// When there is one, the verdict needs the operator's yes.
    std::optional<WeightQuestion> question{};
    WeightVerdict ifDeclined{};
};

/// Compares the weight that was read with the badge's limits, in the site's way (`typecontrolegewichten`). An
/// overweight is logged and announced here. `grossOnly`: the overweight log looks at the gross weight alone.
WeightCheck checkWeight(const Passage& passage, bool grossOnly = false);

} // namespace quendral
