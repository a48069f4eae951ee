#include "platform/base/os/memory.h"

#include "platform/base/background.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace quendral {
namespace {

/// Has the system give the pages from `start` on, a few at a time. While it gives pages, the map of the process's
/// memory stays locked against changes: a thread that starts a thread, loads a library or grows its heap waits for the
/// whole call.
void populate(std::uintptr_t start, std::size_t length)
{
    constexpr std::size_t step = 64 * 1024;
    for (std::uintptr_t at = start, end = start + length; at < end; at += step) {
        // It stops without harm where the room ends.
        if (madvise(reinterpret_cast<void*>(at), std::min<std::size_t>(step, end - at), MADV_POPULATE_WRITE) != 0)
            return;
    }
}

} // namespace

void returnFreedMemory()
{
    constexpr int largeBlock = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
    // A worker's heap otherwise grows by one page per system call: opening the dossier took some 500 of them, to parse
    // the declarations of its tables. What the heaps keep beyond their use stays at this.
    mallopt(M_TOP_PAD, 8 * largeBlock);
}

std::shared_future<void> preparePagesAhead(const void* from, std::size_t bytes)
{
    // From the page that holds the first byte: its other bytes are had already, and stay as they are.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(from) & ~(page - 1);
    const std::size_t length = std::uintptr_t(from) + bytes - start;
    return onThreadOfItsOwn([start, length] { populate(start, length); });
}

namespace {

constexpr std::size_t heapBlock = 256 * 1024;

/// Where the room at the top of the main thread's heap begins, once it has room for `bytes` or as much as it keeps.
/// It ends where the heap ends.
std::uintptr_t makeRoomAtHeapTop(std::size_t bytes)
{
    // The heap grows at its top, which keeps what is given back there, up to the pad that returnFreedMemory() sets.
    // Blocks taken and given back first make it large enough; each is small enough to come from the heap itself.
    std::vector<void*> taken;
    for (std::size_t room = mallinfo2().keepcost; room < bytes; room += heapBlock)
        taken.push_back(std::malloc(heapBlock));
    for (void* each : taken)
        std::free(each);

    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t room = std::min<std::uintptr_t>(bytes, mallinfo2().keepcost);
    return (end - room + page - 1) & ~(page - 1);
}

} // namespace

void prepareMainHeapWhile(std::size_t bytes, const std::function<bool()>& waiting)
{
    if (!waiting())
        return;
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    for (std::uintptr_t at = makeRoomAtHeapTop(bytes); at < end && waiting(); at += heapBlock) {
        if (madvise(reinterpret_cast<void*>(at), std::min<std::uintptr_t>(heapBlock, end - at), MADV_POPULATE_WRITE) !=
            0)
            return;
    }
}

std::shared_future<void> prepareMainHeapAhead(std::size_t bytes)
{
    const std::uintptr_t start = makeRoomAtHeapTop(bytes);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    return onThreadOfItsOwn([start, end] { populate(start, end - start); });
}

} // namespace quendral
