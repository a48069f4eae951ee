#pragma once

#include "ui/detail/tmqpagecontrol.h"

namespace quendral {

// The program's clipboard holds named groups of lines until the program ends. A group can be pasted wherever lines of
// its type are asked for.

/// Asks for a name, and keeps the selected lines under it.
void copyclipboard(const tmqpagecontrol& lines, const tmqpagecontrol::Selection& selection, const QString& type);

/// Lets the user choose a group of this type, and adds its lines at the end.
void pasteclipboard(tmqpagecontrol& lines, const QString& type);

} // namespace quendral
