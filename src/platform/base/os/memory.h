#pragma once

namespace quendral {

/// Has large blocks, such as the pictures of windows, go back to the system when they are freed. Otherwise a program
/// that runs for months keeps the most that it ever needed. Call it once, at the start.
void returnFreedMemory();

} // namespace quendral
