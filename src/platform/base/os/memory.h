#pragma once

#include <cstddef>
#include <functional>
#include <future>

namespace quendral {

/// Has large blocks, such as the pictures of windows, go back to the system when they are freed. Otherwise a program
/// that runs for months keeps the most that it ever needed. A heap grows in steps of a few megabytes, and keeps as much
/// free. Call it once, at the start.
void returnFreedMemory();

/// Has another thread ask the system for the pages of the next `bytes` of this thread's heap, so that work which fills
/// megabytes of it at once does not stop at each new page while the system gives it one. It changes no memory: only a
/// gain, which is lost where the system cannot, or where the heap has less room. Keep the result while the work goes
/// on; it is ready once that thread is done.
std::future<void> prepareHeapAhead(std::size_t bytes);

/// The same for memory that is already had but not yet used, such as a window's picture before it is first painted:
/// another thread has the system give it the pages of those `bytes` from `from` on, without changing them.
std::future<void> preparePagesAhead(const void* from, std::size_t bytes);

/// For the main thread while it waits: has the system give it the pages of the next `bytes` of its heap, a few at a
/// time for as long as `waiting` holds, so that the work after the wait fills them without stopping at each new page.
/// It changes no memory that is in use.
void prepareMainHeapWhile(std::size_t bytes, const std::function<bool()>& waiting);

} // namespace quendral
