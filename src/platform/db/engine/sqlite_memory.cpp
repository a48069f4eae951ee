// SQLite's memory: the system's allocator, and pages of small blocks for a thread that reads a large schema.

#include "platform/db/engine/sqlite_memory.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace quendral {
namespace {

// Each block has a header of 8 bytes before what SQLite gets, as SQLite's own allocator gives it: the size that SQLite
// may use, shifted by one, and in the lowest bit whether the block lies on a page of small blocks. SQLite asks for 8
// bytes of alignment.
using Header = std::uint64_t;
constexpr Header onPage = 1;

constexpr std::size_t pageSize = 64 * 1024; ///< aligned to its size, so that a block finds its page
constexpr std::size_t grain = 16;
constexpr std::size_t largestSmall = 1024; ///< with its header
constexpr std::size_t sizeClasses = largestSmall / grain;

/// Room for pages of small blocks on one of the system's huge pages, for a thread that reads a schema: the system
/// gives its memory at once, where it gives the pages of the heap one at a time. Reading the declarations of some
/// thousand tables and indexes fills some 1.7 MB of small blocks, whose 400 page faults took about a fifth of the
/// reading's time.
struct Region {
    /// How many of its pages are held, and one for the thread that carves it.
    std::atomic<std::size_t> held;
    /// What was mapped for it, of which it is the part on a huge page's bounds.
    void* mapped;
};

constexpr std::size_t regionSize = 2 * 1024 * 1024;

/// The start of a page of small blocks: how many blocks on it are given out, and one for the thread that carves it.
struct alignas(grain) Page {
    std::atomic<std::size_t> held;
    /// Where it lies on a region; null for a page of the heap.
    Region* region;
};

struct FreeBlock {
    FreeBlock* next;
};

void release(Page* page);
void releaseRegion(Region* region);
Page* pageOf(void* start);

/// What a thread inside SqliteSmallBlocks or SqliteKeptBlocks has.
struct SmallBlocks {
    /// Small blocks come from the pages.
    bool on = false;
    /// New pages come from regions.
    bool onRegions = false;
    /// Blocks freed outside stay in the lists too, until the thread ends.
    bool kept = false;
    FreeBlock* freed[sizeClasses] = {};
    Page* page = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    Region* region = nullptr;
    char* nextPage = nullptr;
    char* regionEnd = nullptr;

    /// Gives the free blocks and the page being carved back, so that a page goes once all of its blocks are freed.
    void giveBack()
    {
        kept = false;
        for (FreeBlock*& first : freed) {
            for (FreeBlock* block = std::exchange(first, nullptr); block;)
                release(pageOf(std::exchange(block, block->next)));
        }
        if (page)
            release(std::exchange(page, nullptr));
        next = end = nullptr;
        if (region)
            releaseRegion(std::exchange(region, nullptr));
        nextPage = regionEnd = nullptr;
    }
};

// The library is loaded with the program, never later: its threads' variables are in the block that each thread starts
// with, which spares every block a call to find them.
[[gnu::tls_model("initial-exec")]] thread_local SmallBlocks small;

/// Gives back at its end what a thread kept.
struct KeptUntilTheEnd {
    ~KeptUntilTheEnd() { small.giveBack(); }
};

[[gnu::tls_model("initial-exec")]] thread_local KeptUntilTheEnd keptUntilTheEnd;

Header& headerOf(void* block)
{
    return static_cast<Header*>(block)[-1];
}

Page* pageOf(void* start)
{
    return reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1));
}

void releaseRegion(Region* region)
{
    if (region->held.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        munmap(region->mapped, 2 * regionSize);
        delete region;
    }
}

void release(Page* page)
{
    if (page->held.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (page->region)
        releaseRegion(page->region);
    else
        std::free(page);
}

/// A region on a huge page's bounds, which the thread carves from now on; null where the system has no room. Twice its
/// size is mapped, so that a part of it lies on those bounds: the rest is never touched, and so takes no memory.
Region* newRegion()
{
    void* mapped = mmap(nullptr, 2 * regionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = (reinterpret_cast<std::uintptr_t>(mapped) + regionSize - 1) & ~(regionSize - 1);
    // Without huge pages, the system gives its pages one by one, as for the heap.
    madvise(reinterpret_cast<void*>(start), regionSize, MADV_HUGEPAGE);
    Region* region = new (std::nothrow) Region{{1}, mapped};
    if (!region) {
        munmap(mapped, 2 * regionSize);
        return nullptr;
    }
    small.nextPage = reinterpret_cast<char*>(start);
    small.regionEnd = small.nextPage + regionSize;
    return region;
}

/// A fresh page, from the thread's region where it has one.
Page* newPage()
{
    if (small.onRegions && small.nextPage == small.regionEnd) {
        if (small.region)
            releaseRegion(std::exchange(small.region, nullptr));
        small.nextPage = small.regionEnd = nullptr;
        small.region = newRegion();
    }
    if (small.onRegions && small.region) {
        small.region->held.fetch_add(1, std::memory_order_relaxed);
        return new (std::exchange(small.nextPage, small.nextPage + pageSize)) Page{{1}, small.region};
    }
    void* fresh = std::aligned_alloc(pageSize, pageSize);
    return fresh ? new (fresh) Page{{1}, nullptr} : nullptr;
}

/// Room for the header and the block, in the grain.
std::size_t spanOf(int bytes)
{
    return (std::size_t(bytes) + sizeof(Header) + grain - 1) & ~(grain - 1);
}

void* fromPage(std::size_t span)
{
    const std::size_t sizeClass = span / grain - 1;
    char* start = reinterpret_cast<char*>(small.freed[sizeClass]);
    if (start) {
        small.freed[sizeClass] = small.freed[sizeClass]->next;
    } else {
        if (std::size_t(small.end - small.next) < span) { // no page yet, or this one is full
            Page* fresh = newPage();
            if (!fresh)
                return nullptr;
            if (small.page)
                release(small.page);
            small.page = fresh;
            small.next = reinterpret_cast<char*>(fresh) + sizeof(Page);
            small.end = reinterpret_cast<char*>(fresh) + pageSize;
        }
        start = std::exchange(small.next, small.next + span);
        small.page->held.fetch_add(1, std::memory_order_relaxed);
    }
    void* block = start + sizeof(Header);
    headerOf(block) = Header(span - sizeof(Header)) << 1 | onPage;
    return block;
}

void* allocate(int bytes)
{
    if (small.on && spanOf(bytes) <= largestSmall)
        return fromPage(spanOf(bytes));
    void* start = std::malloc(std::size_t(bytes) + sizeof(Header));
    if (!start)
        return nullptr;
    void* block = static_cast<char*>(start) + sizeof(Header);
    headerOf(block) = Header(bytes) << 1;
    return block;
}

int sizeOf(void* block)
{
    return block ? int(headerOf(block) >> 1) : 0;
}

void deallocate(void* block)
{
    if (!block)
        return;
    const Header header = headerOf(block);
    char* start = static_cast<char*>(block) - sizeof(Header);
    if (!(header & onPage))
        return std::free(start);
    if (!small.on && !small.kept)
        return release(pageOf(start));
    // Still held by its page: the next block of its size is this one.
    auto* freed = reinterpret_cast<FreeBlock*>(start);
    const std::size_t sizeClass = ((header >> 1) + sizeof(Header)) / grain - 1;
    freed->next = std::exchange(small.freed[sizeClass], freed);
}

void* reallocate(void* block, int bytes)
{
    if (!block)
        return allocate(bytes);
    const Header header = headerOf(block);
    if (!(header & onPage)) {
        void* start = std::realloc(static_cast<char*>(block) - sizeof(Header), std::size_t(bytes) + sizeof(Header));
        if (!start)
            return nullptr;
        void* moved = static_cast<char*>(start) + sizeof(Header);
        headerOf(moved) = Header(bytes) << 1;
        return moved;
    }
    if (bytes <= sizeOf(block))
        return block;
    void* moved = allocate(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::size_t(sizeOf(block)));
    deallocate(block);
    return moved;
}

int roundUp(int bytes)
{
    return int(spanOf(bytes) - sizeof(Header));
}

int startUp(void*)
{
    return SQLITE_OK;
}

void shutDown(void*) {}

} // namespace

void useSqliteMemory()
{
    static const sqlite3_mem_methods methods{allocate, deallocate, reallocate, sizeOf,
                                             roundUp,  startUp,    shutDown,   nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}

SqliteSmallBlocks::SqliteSmallBlocks()
    : m_wasOn(std::exchange(small.on, true)), m_wasOnRegions(std::exchange(small.onRegions, true))
{
}

SqliteSmallBlocks::~SqliteSmallBlocks()
{
    small.on = m_wasOn;
    small.onRegions = m_wasOnRegions;
    if (!small.on && !small.kept)
        small.giveBack();
}

SqliteKeptBlocks::SqliteKeptBlocks() : m_wasOn(std::exchange(small.on, true))
{
    if (!small.kept) {
        small.kept = true;
        [[maybe_unused]] const KeptUntilTheEnd& once = keptUntilTheEnd; // made now, and ended with the thread
    }
}

SqliteKeptBlocks::~SqliteKeptBlocks()
{
    small.on = m_wasOn;
}

} // namespace quendral
