#pragma once

#include "platform/base/form_ref.h"

// The forms of the tank-loading edition, by the names under which they are opened.

namespace quendral::forms {

/// The edition's weighing screen, which loads the vehicle from the tanks.
inline constexpr FormRef kalmuren_weeg_uitvoeren{u"kalmuren_weeg_uitvoeren"};
/// "Status tanks": the loading controllers of weighbridges 1 to 3; one window per workstation.
inline constexpr FormRef kalmuren_tanks{u"kalmuren_tanks"};
/// The loading history of a weighing. Argument: its text.
inline constexpr FormRef kalmuren_weeg_laadhistoriek{u"kalmuren_weeg_laadhistoriek"};
inline constexpr FormRef kalmuren_tank{u"kalmuren_tank"};
inline constexpr FormRef kalmuren_tank_search{u"kalmuren_tank_search"};

} // namespace quendral::forms
