#pragma once

#include "platform/base/form_ref.h"

// The forms of the site that weighs its vehicles in parts, by the names under which they are opened.

namespace quendral::forms {

/// The weighing screen over `weeg2`. Arguments: new (true) or open, indicator, the weighing due (1, 2 or 3) or the
/// code of the weighing to open, and a number plate whose known tare serves as the first weighing.
inline constexpr FormRef weeg_hovecht{u"weeg_hovecht"};
/// The weighings of that screen that are still in `weeg2`; gives the chosen code.
inline constexpr FormRef weeg_hovecht_search{u"weeg_hovecht_search"};

} // namespace quendral::forms
