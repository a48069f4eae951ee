#pragma once

#include "platform/base/form_ref.h"

// The forms of the tank-loading edition, by the names under which they are opened.

namespace quendral::forms {

/// The edition's weighing screen, which loads the vehicle from the tanks.
inline const FormRef kalmuren_weeg_uitvoeren{"kalmuren_weeg_uitvoeren"};
/// "Status tanks": the loading controllers of weighbridges 1 to 3; one window per workstation.
inline const FormRef kalmuren_tanks{"kalmuren_tanks"};
/// The loading history of a weighing. Argument: its text.
inline const FormRef kalmuren_weeg_laadhistoriek{"kalmuren_weeg_laadhistoriek"};
inline const FormRef kalmuren_tank{"kalmuren_tank"};
inline const FormRef kalmuren_tank_search{"kalmuren_tank_search"};

} // namespace quendral::forms
