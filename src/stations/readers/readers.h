#pragma once

namespace quendral {

/// The window of a badge terminal.
void registerReaderWindow();

} // namespace quendral
