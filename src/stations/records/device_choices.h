#pragma once

#include "ui/controls/choices.h"

namespace quendral {

/// This workstation's indicators by address and name, each standing for its number.
Choices indicatorChoices();
/// The same for its badge readers.
Choices readerChoices();
/// The same for its touch displays.
Choices touchDisplayChoices();
/// Its tag readers by description; none while they are not used.
Choices tagReaderChoices();

} // namespace quendral
