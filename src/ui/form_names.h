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

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// The lines on the clipboard, to paste into a form's detail lines.
inline const FormRef tmqclipboardpaste{"tmqclipboardpaste"};
/// What to do with a record that another workstation changed while it was being edited.
inline const FormRef tmqupdatecheck{"tmqupdatecheck"};

} // namespace quendral::forms
