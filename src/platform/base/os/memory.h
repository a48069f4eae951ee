#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace quendral {

/// Has large blocks, such as the pictures of windows, go back to the system when they are freed. Otherwise a program
/// that runs for months keeps the most that it ever needed. A heap grows in steps of a few megabytes, and keeps as much
/// free. Call it once, at the start.
void returnFreedMemory();

/// For memory that is already had but not yet used, such as a window's picture before it is first painted: another
/// thread has the system give it the pages of those `bytes` from `from` on, without changing them, so that the work
/// which fills them does not stop at each new page. The result is ready once they are had; memory that is given back
/// meanwhile is not harmed, as the pages are had without their contents being touched.
std::shared_future<void> preparePagesAhead(const void* from, std::size_t bytes);

/// For the main thread while it waits: has the system give it the pages of the next `bytes` of its heap, a few at a
/// time for as long as `waiting` holds, so that the work after the wait fills them without stopping at each new page.
/// It changes no memory that is in use.
void prepareMainHeapWhile(std::size_t bytes, const std::function<bool()>& waiting);

/// For the main thread before work that fills its heap: makes room at the heap's top for the next `bytes` (at most
/// what the heap keeps there, see returnFreedMemory()), and has another thread have the system give its pages, as
/// preparePagesAhead() does.
std::shared_future<void> prepareMainHeapAhead(std::size_t bytes);

/// Code that the work after a wait runs for the first time: the section of the program's own code that `programSection`
/// names, such as the one that the link puts the start's functions in, and the code of the loaded libraries whose file
/// names begin with one of `libraries`.
struct FirstRunCode {
    std::string programSection;
    std::vector<std::string> libraries;
};

/// For the main thread while it waits, after prepareMainHeapWhile(): has the system map that code, a few pages at a
/// time for as long as `waiting` holds, the program's first. The first run of each page of code otherwise stops the
/// thread for some microseconds, for the system to map that page and those around it.
void prepareCodeWhile(const FirstRunCode& code, const std::function<bool()>& waiting);

} // namespace quendral
