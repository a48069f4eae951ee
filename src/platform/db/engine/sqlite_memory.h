#pragma once

namespace quendral {

/// Gives SQLite the memory allocator below; before its first connection, which otherwise keeps SQLite's own.
void useSqliteMemory();

/// While one lives, the small blocks that SQLite asks for on this thread come from pages of their own, and a block
/// freed here serves the next of its size at once. Reading the declarations of some thousand tables and indexes makes
/// about 90,000 such blocks, a fifth of the reading's time in the system's allocator. The pages lie on the system's
/// huge pages, where it has them. Blocks that outlive it, such as the declarations, are freed as any other; their pages
/// go back once all of theirs are, and a huge page once all of its pages are.
class SqliteSmallBlocks {
public:
    SqliteSmallBlocks();
    ~SqliteSmallBlocks();
    SqliteSmallBlocks(const SqliteSmallBlocks&) = delete;
    SqliteSmallBlocks& operator=(const SqliteSmallBlocks&) = delete;

private:
    bool m_wasOn;
    bool m_wasOnRegions;
};

/// The same for a transaction, except that the thread keeps the blocks freed until it ends, for its next transaction.
/// An UPDATE copies each text of the old row into a block of its own and frees it again when it ends: a wide row
/// makes some hundreds, more than the system's allocator keeps at hand. A thread keeps as many blocks of each size as
/// its transactions once held at the same time.
class SqliteKeptBlocks {
public:
    SqliteKeptBlocks();
    ~SqliteKeptBlocks();
    SqliteKeptBlocks(const SqliteKeptBlocks&) = delete;
    SqliteKeptBlocks& operator=(const SqliteKeptBlocks&) = delete;

private:
    bool m_wasOn;
};

} // namespace quendral
