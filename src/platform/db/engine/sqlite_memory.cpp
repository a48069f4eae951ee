// SQLite's memory: the system's allocator, and pages of small blocks for a thread that reads a large schema.

#include "platform/db/engine/sqlite_memory.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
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

/// The start of a page of small blocks: how many blocks on it are given out, and one for the thread that carves it.
struct alignas(grain) Page {
    std::atomic<std::size_t> held;
};

struct FreeBlock {
    FreeBlock* next;
};

void release(Page* page);
Page* pageOf(void* start);

/// What a thread inside SqliteSmallBlocks or SqliteKeptBlocks has.
struct SmallBlocks {
    /// Small blocks come from the pages.
    bool on = false;
    /// Blocks freed outside stay in the lists too, until the thread ends.
    bool kept = false;
    FreeBlock* freed[sizeClasses] = {};
    Page* page = nullptr;
    char* next = nullptr;
    char* end = nullptr;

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

void release(Page* page)
{
    if (page->held.fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(page);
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
            void* fresh = std::aligned_alloc(pageSize, pageSize);
            if (!fresh)
                return nullptr;
            if (small.page)
                release(small.page);
            small.page = new (fresh) Page{1};
            small.next = static_cast<char*>(fresh) + sizeof(Page);
            small.end = static_cast<char*>(fresh) + pageSize;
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

SqliteSmallBlocks::SqliteSmallBlocks() : m_wasOn(std::exchange(small.on, true)) {}

SqliteSmallBlocks::~SqliteSmallBlocks()
{
    small.on = m_wasOn;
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
