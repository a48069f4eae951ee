#pragma once

namespace quendral {

/// Has large blocks, such as the pictures of windows, go back to the system when they are freed. Otherwise a program
/// that runs for months keeps the most that it ever needed. A heap grows in steps of a few megabytes, and keeps as much
/// free. Call it once, at the start.
void returnFreedMemory();

} // namespace quendral
