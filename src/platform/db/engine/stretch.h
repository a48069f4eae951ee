#pragma once

#include "platform/db/engine/sql.h"
#include "platform/db/engine/stored_row.h"

namespace quendral {

/// A place in an order: values for its first segments, and after all of those perhaps a row id. Empty is an open end.
using KeyPlace = std::vector<Value>;

/// The key's values in the types of the order's segments, as the database holds them.
KeyPlace placeOf(const Ordering& ordering, const Key& key);
/// The key with blanks for the segments that it does not reach.
Key wholeKey(const Ordering& ordering, const Key& key);
/// The first and the last place of the keys that begin with this one.
std::pair<KeyPlace, KeyPlace> placesOfPrefix(const Ordering& ordering, const Key& key);
/// Where a record stands, without its row id.
KeyPlace placeOf(const Ordering& ordering, const Record& record);

/// Compares as far as both go.
std::strong_ordering comparePlaces(const Ordering& ordering, const KeyPlace& a, const KeyPlace& b);

/// A stretch of a table in some order, and the SQL that reads it.
///
/// "After (a, b, id)" is read as three statements: the same a and b with a later id, the same a with a later b, and a
/// later a. Each is one descent of the index on both engines, whatever the directions and however many keys are equal.
struct Stretch {
    const Table& table;
    const Ordering& ordering;
    const Index* index = nullptr;
    Condition condition;
    bool withDeleted = false;
    bool forward = true;
    KeyPlace start, end;             ///< In the direction of the walk.
    bool startsAfter = false;        ///< Leaves out the rows at `start`.
    Condition shortcut;              ///< A part of the condition that an index narrows to few rows.
    const FieldList* only = nullptr; ///< The fields to read, of the table itself; null for all.

    /// Keeps only what also lies from or up to this place.
    void narrowStart(const KeyPlace& place, bool after = false);
    void narrowEnd(const KeyPlace& place);
    /// SQLite keeps no statistics, and would follow the order through all years to find one month. This counts for it.
    void findShortcut();

    /// Otherwise the database may have to search or sort for each page.
    bool followsIndex() const { return condition.isAlways() && (index || ordering.empty()); }

    std::vector<Stored> read(std::size_t most) const;
    /// read(), reusing what it can of the rows of the page before (Connection::readRows()).
    std::vector<Stored> read(std::size_t most, std::vector<Stored>& spent) const;
    /// The statements that read() runs, with their values left out, for a connection of that engine.
    std::vector<std::string> readStatements(Dialect dialect) const;
    /// The statements that give the ids of all these rows in order, for any connection of the same engine.
    std::vector<Sql> idStatements() const;
    bool hasRows() const;
    qint64 count() const;

private:
    /// The rows that equal `start` in the segments before `level`, and lie from or after it in that one.
    struct Piece {
        std::size_t level;
        bool included;
        bool exact;    ///< It ends where it starts.
        bool meetsEnd; ///< `end` lies inside it.
    };

    std::vector<Piece> pieces() const;
    /// Reads at most `most` rows of the piece.
    Sql select(Dialect dialect, const Piece& piece, std::size_t most) const;
    std::strong_ordering compare(const KeyPlace& a, const KeyPlace& b) const;
    bool ascends(std::size_t level) const;
    void writeSegment(Sql& sql, std::size_t level) const;
    void writeEnd(Sql& sql, std::size_t level) const;
    void writeWhere(Sql& sql, const Piece& piece) const;
    void writeOrder(Sql& sql, const Piece& piece) const;
};

} // namespace quendral
