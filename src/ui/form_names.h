#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline constexpr FormRef calculator{u"calculator"};
inline constexpr FormRef tmqcalendar{u"tmqcalendar"};
inline constexpr FormRef tmqcodeeditor{u"tmqcodeeditor"};
inline constexpr FormRef tmqdocumentopmaak_keuze{u"tmqdocumentopmaak_keuze"};
inline constexpr FormRef tmqfilename{u"tmqfilename"};
inline constexpr FormRef tmqinfo{u"tmqinfo"};
inline constexpr FormRef tmqinputbox{u"tmqinputbox"};
inline constexpr FormRef tmqintresses{u"tmqintresses"};
inline constexpr FormRef tmqzoom{u"tmqzoom"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// The lines on the clipboard, to paste into a form's detail lines.
inline constexpr FormRef tmqclipboardpaste{u"tmqclipboardpaste"};
/// What to do with a record that another workstation changed while it was being edited.
inline constexpr FormRef tmqupdatecheck{u"tmqupdatecheck"};

} // namespace quendral::forms
