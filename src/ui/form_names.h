#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef calculator{"calculator"};
inline const FormRef tmqcalendar{"tmqcalendar"};
inline const FormRef tmqcodeeditor{"tmqcodeeditor"};
inline const FormRef tmqdocumentopmaak_keuze{"tmqdocumentopmaak_keuze"};
inline const FormRef tmqfilename{"tmqfilename"};
inline const FormRef tmqinfo{"tmqinfo"};
inline const FormRef tmqinputbox{"tmqinputbox"};
inline const FormRef tmqintresses{"tmqintresses"};
inline const FormRef tmqzoom{"tmqzoom"};

} // namespace quendral::forms
