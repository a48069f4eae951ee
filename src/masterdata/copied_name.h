#pragma once

#include "ui/key/key_input.h"

namespace quendral {

/// Copies the description of a code at the moment it is entered. Unlike with `fills`, a later edit of the record leaves
/// the copy alone, also when the code's row has been renamed or deleted since.
inline tmqkeyinput& copyingName(tmqkeyinput& code, QString& name)
{
    return code.changed([&code, &name] { name = code.lookup().descriptionOf(code.record()); });
}

} // namespace quendral
