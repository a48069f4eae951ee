#pragma once

#include "ui/form/hooks.h"

// What a menu entry does is written as the name of a command or a form, in any letter case. A form may get arguments,
// which are expressions without commas: `tarra`, `commcent(1)`.

namespace quendral {

/// Names something that a menu can do besides opening a form. Replaces an earlier one of that name.
void registerCommand(const QString& name, Action command);

/// Whether the text names a registered command or form.
bool isKnownAction(const QString& action);

/// Runs the command, or opens the form; one without arguments that is open comes forward. Raises when it is neither.
void runAction(const QString& action);

} // namespace quendral
