#pragma once

#include "platform/db/record.h"

namespace quendral {

/// What became of a transaction, for the records that were written in it.
struct Outcome {
    enum class State { Open, Kept, Undone };

    State state = State::Open;
    std::shared_ptr<const Outcome> outer;

    /// The transaction on which its fate now hangs: one that is kept passes that on to the one around it.
    const Outcome& decider() const { return state == State::Kept && outer ? outer->decider() : *this; }
};

/// How far a connection had seen the database written: by the commits of all connections, and by its own changes.
struct WriteStamp {
    bool known = false;
    quint64 commits = 0;
    qint64 ownChanges = 0;

    friend bool operator==(const WriteStamp&, const WriteStamp&) = default;
};

/// A row as the database held it. Records and cursors share it.
struct StoredRow {
    explicit StoredRow(const Table& table) : values(table) {}
    /// With a copy of the values of `from`.
    explicit StoredRow(const Record& from) : values(from) { values.detachRow(); }

    Row values;
    RowId id = 0;
    bool deleted = false;
    /// Only some of its fields were read, so it cannot be written.
    bool partial = false;
    /// How far the database had been written when the row was read outside a transaction.
    WriteStamp readStamp;
    /// Of a row that was written in a transaction: that transaction, and what the record was before it.
    std::shared_ptr<const Outcome> outcome;
    mutable std::shared_ptr<const StoredRow> before;
};

using Stored = std::shared_ptr<const StoredRow>;

/// The inside of a Record, for this module.
struct RecordAccess {
    static std::byte* values(Record& record);
    static const std::byte* values(const Record& record) { return values(const_cast<Record&>(record)); }
    /// Leaves out writes that were rolled back. Null for a new record.
    static const Stored& stored(const Record& record);
    static void setStored(Record& record, Stored row) { record.m_stored = std::move(row); }
    /// Makes the record one of this table, which must be like its own.
    static void setTable(Record& record, const Table& table);
    /// Makes the record that row.
    static void load(Record& record, Stored row);
};

} // namespace quendral
