#include "platform/db/engine/sqlite_memory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quendral {
namespace {

/// A block of SQLite's filled with a byte of its own, to find one that another overwrote.
struct Filled {
    void* block;
    int bytes;
    unsigned char mark;

    bool intact() const
    {
        const auto* byte = static_cast<const unsigned char*>(block);
        return sqlite3_msize(block) >= sqlite3_uint64(bytes) &&
               std::all_of(byte, byte + bytes, [this](unsigned char each) { return each == mark; });
    }
};

Filled filled(int bytes, unsigned char mark)
{
    void* block = sqlite3_malloc(bytes);
    std::memset(block, mark, std::size_t(bytes));
    return {block, bytes, mark};
}

bool allIntact(const std::vector<Filled>& blocks)
{
    return std::ranges::all_of(blocks, &Filled::intact);
}

TEST(SqliteMemory, SmallBlocksKeepTheirContentThroughReuseGrowthAndAFreeOnAnotherThread)
{
    useSqliteMemory(); // as the first connection does
    std::vector<Filled> kept, others;
    std::thread([&] {
        const SqliteSmallBlocks small;
        for (int round = 0; round < 3000; ++round) {
            const int bytes = 1 + round * 7 % 1100; // small ones, and some beyond them
            Filled block = filled(bytes, static_cast<unsigned char>(round));
            // A third goes at once, and its room serves the next of its size.
            if (round % 3 == 0) {
                sqlite3_free(block.block);
                continue;
            }
            (round % 3 == 1 ? kept : others).push_back(block);
        }
        // Grown past its size, a block moves with its content; grown within it, it stays.
        for (Filled& block : others | std::views::take(500)) {
            block.bytes = block.bytes * 3 + 5;
            block.block = sqlite3_realloc(block.block, block.bytes);
            std::memset(block.block, block.mark, std::size_t(block.bytes));
        }
        EXPECT_TRUE(allIntact(kept));
        EXPECT_TRUE(allIntact(others));
    }).join();

    // Outside, on another thread, they are freed and grown as any other.
    EXPECT_TRUE(allIntact(kept));
    EXPECT_TRUE(allIntact(others));
    for (Filled& block : kept) {
        const int before = block.bytes;
        block.bytes += 2000;
        block.block = sqlite3_realloc(block.block, block.bytes);
        EXPECT_EQ(std::memcmp(block.block, std::vector<unsigned char>(std::size_t(before), block.mark).data(),
                              std::size_t(before)),
                  0);
        std::memset(block.block, block.mark, std::size_t(block.bytes));
    }
    EXPECT_TRUE(allIntact(kept));
    for (const std::vector<Filled>* blocks : {&kept, &others})
        for (const Filled& block : *blocks)
            sqlite3_free(block.block);
}

/// Whether the system still has memory mapped at `address`.
bool isMapped(const void* address)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    unsigned char resident = 0;
    void* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~(page - 1));
    return mincore(start, page, &resident) == 0 || errno != ENOMEM;
}

TEST(SqliteMemory, SmallBlocksOfSeveralHugePagesKeepTheirContentAndEachGoesBackOnceAllOfItsBlocksAreFreed)
{
    useSqliteMemory();
    // Some 6 MB of small blocks, more than two regions hold.
    std::vector<Filled> blocks;
    std::thread([&] {
        const SqliteSmallBlocks small;
        for (int at = 0; at < 60'000; ++at)
            blocks.push_back(filled(40 + at % 120, static_cast<unsigned char>(at)));
    }).join();
    EXPECT_TRUE(allIntact(blocks));
    const void* first = blocks.front().block;
    const void* last = blocks.back().block;
    // Freed on another thread, in the order that they were given out: the first huge page goes while the last is held.
    for (std::size_t at = 0; at + 1 < blocks.size(); ++at) {
        EXPECT_TRUE(isMapped(last));
        sqlite3_free(blocks[at].block);
    }
    EXPECT_FALSE(isMapped(first));
    EXPECT_TRUE(isMapped(last));
    EXPECT_TRUE(blocks.back().intact());
    sqlite3_free(blocks.back().block);
    EXPECT_FALSE(isMapped(last));
}

TEST(SqliteMemory, ADatabaseReadInSmallBlocksServesAnotherThreadAndCloses)
{
    useSqliteMemory();
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto run = [&](const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); };
    ASSERT_EQ(run("CREATE TABLE a(x text NOT NULL DEFAULT '', y numeric NOT NULL DEFAULT 0);"
                  "CREATE INDEX a_x ON a(upper(x)) WHERE y = 0; INSERT INTO a(x) VALUES('een')"),
              SQLITE_OK);
    std::thread([&] {
        const SqliteSmallBlocks small;
        EXPECT_EQ(run("CREATE TABLE b(z text DEFAULT 'twee'); INSERT INTO b DEFAULT VALUES"), SQLITE_OK);
    }).join();
    // A change of the schema frees the declarations that the worker read.
    EXPECT_EQ(run("ALTER TABLE b ADD COLUMN w integer DEFAULT 3; DROP INDEX a_x"), SQLITE_OK);
    std::string read;
    sqlite3_exec(
        handle, "SELECT x || z || w FROM a, b",
        [](void* into, int, char** values, char**) {
            *static_cast<std::string*>(into) = values[0];
            return 0;
        },
        &read, nullptr);
    EXPECT_EQ(read, "eentwee3");
    EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
}

TEST(SqliteMemory, BlocksFreedAfterATransactionServeTheNextOneSoThatTheThreadsMemoryStaysAsOneTransactionUsed)
{
    useSqliteMemory();
    std::thread([] {
        constexpr int rounds = 50;
        constexpr int perRound = 300;
        std::set<void*> small;        // the places of the small blocks given out
        std::vector<Filled> outlived; // as a statement prepared in a transaction outlives it
        for (int round = 0; round < rounds; ++round) {
            std::vector<Filled> blocks;
            {
                const SqliteKeptBlocks transaction;
                for (int at = 0; at < perRound; ++at)
                    blocks.push_back(filled(1 + at * 13 % 1100, static_cast<unsigned char>(round + at)));
                outlived.push_back(filled(40, static_cast<unsigned char>(round)));
            }
            EXPECT_TRUE(allIntact(blocks));
            EXPECT_TRUE(allIntact(outlived));
            // Freed outside, as the engine frees what a statement held when it is next reset.
            for (const Filled& block : blocks) {
                if (block.bytes + 8 <= 1024)
                    small.insert(block.block);
                sqlite3_free(block.block);
            }
        }
        // Each round took the places that the one before freed, but for the one block that outlived it.
        EXPECT_LE(small.size(), std::size_t(perRound + rounds));
        EXPECT_GT(small.size(), std::size_t(perRound / 2));
        for (const Filled& block : outlived)
            sqlite3_free(block.block);
    }).join();
}

} // namespace
} // namespace quendral
