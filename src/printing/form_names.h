#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef editrap{u"editrap"};
inline constexpr FormRef prdriver{u"prdriver"};
inline constexpr FormRef printer_setup{u"printer_setup"};
inline constexpr FormRef printers{u"printers"};
inline constexpr FormRef prsetup{u"prsetup"};
inline constexpr FormRef tickets{u"tickets"};
/// Limits a list by how a few fields begin and what they hold; returns the condition, or "EXIT".
inline constexpr FormRef tmqfilter{u"tmqfilter"};
inline constexpr FormRef tmqloadprinters{u"tmqloadprinters"};
inline constexpr FormRef tmqprinterdocinstel{u"tmqprinterdocinstel"};
inline constexpr FormRef tmqprinterdocsetup{u"tmqprinterdocsetup"};
inline constexpr FormRef tmqprtdef{u"tmqprtdef"};

// Named here and not in this program: opening one tells the user that it does not exist.
/// A printer set-up of the site's own, which the hot key opens when there is one.
inline constexpr FormRef printers_setup{u"printers_setup"};

} // namespace quendral::forms
