#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef editrap{"editrap"};
inline const FormRef prdriver{"prdriver"};
inline const FormRef printer_setup{"printer_setup"};
inline const FormRef printers{"printers"};
inline const FormRef prsetup{"prsetup"};
inline const FormRef tickets{"tickets"};
/// Limits a list by how a few fields begin and what they hold; returns the condition, or "EXIT".
inline const FormRef tmqfilter{"tmqfilter"};
inline const FormRef tmqloadprinters{"tmqloadprinters"};
inline const FormRef tmqprinterdocinstel{"tmqprinterdocinstel"};
inline const FormRef tmqprinterdocsetup{"tmqprinterdocsetup"};
inline const FormRef tmqprtdef{"tmqprtdef"};

// Named here and not in this program: opening one tells the user that it does not exist.
/// A printer set-up of the site's own, which the hot key opens when there is one.
inline const FormRef printers_setup{"printers_setup"};

} // namespace quendral::forms
