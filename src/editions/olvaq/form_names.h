#pragma once

#include "platform/base/form_ref.h"

// The forms of the grain cooperative's edition, by the names under which they are opened.

namespace quendral::forms {

/// The edition's weighing screen; with (true, -1) it makes a delivery note (leveringsbon) without weighing.
inline const FormRef olvaq_weeg_uitvoeren{"olvaq_weeg_uitvoeren"};

} // namespace quendral::forms
