#pragma once

namespace quendral {

/// The window of a badge terminal.
void registerReaderWindow();
/// The window of a badge terminal on TCP.
void registerTcpReaderWindow();

} // namespace quendral
