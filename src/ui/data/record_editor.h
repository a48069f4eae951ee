#pragma once

#include "platform/db/cursor.h"
#include "platform/db/lock.h"

namespace quendral {

/// The record protocol of a data form, without the form: it walks a table, holds one row in a buffer, locks it, and
/// writes it in one transaction with its second part and with whatever depends on it.
/// A write that fails leaves the buffer and the lock as they were, so that it can be tried again.
class RecordEditor {
public:
    /// Writes that stand or fall with the record.
    using Work = std::function<void()>;

    enum class Claim { Taken, Gone, Locked, SecondPartMissing };
    enum class KeyUse { Free, Taken, Deleted };

    /// `record` is the buffer. `second`, if given, is one for a table that holds the rest of the same record, under
    /// an index of the same name.
    RecordEditor(Record& record, const Index& mainindex, Record* second = nullptr);

    /// The order of first(), previous(), next() and last(); at first that of the main index.
    void setOrder(const Index& index);
    // Each move fills the buffer. At an end of the table it stays there.
    void first();
    void previous();
    void next();
    void last();
    /// Moves only when a row has this key.
    bool seek(const Index& index, const Key& key);
    /// To this key of the main index, else to the one that follows it, else to the last.
    void seekNear(const Key& key);
    /// Fills the buffer anew. When the row has gone it moves to the following one, and returns false.
    bool reread();

    bool isEmpty() const { return !m_cursor.isOnRow(); }
    bool isFirst() const { return isEmpty() || !m_cursor.hasPrevious(); }
    bool isLast() const { return isEmpty() || !m_cursor.hasNext(); }

    /// Locks the row and reads it anew. The lock is kept for `Taken` and for `SecondPartMissing`.
    Claim claim();
    void release() { m_lock.reset(); }

    /// Makes the buffer a new record: a copy of the row with `templateKey`, if there is one.
    void startNew(const std::optional<Key>& templateKey = {});
    /// What has become of the key that the buffer holds. A deleted row keeps a unique key until it is packed.
    KeyUse keyUse() const;

    /// Inserts or updates, with the audit fields, and releases the lock.
    void save(const Work& before, const Work& after);
    /// After save(), what reread() does. The save left the buffers as their rows then were, so the rows are read only
    /// when this program has written their tables since.
    bool rereadSaved();
    /// Whether the last save inserted the row or changed a field of the order of the moves.
    bool movedInOrder() const { return m_moved; }
    /// Deletes the claimed row, releases the lock and moves to the following row.
    void remove(const Work& before);
    /// Inserts the buffer as a new row, to which `before` must give its key, and moves there.
    /// After a failure the buffer holds the row that was to be copied.
    void copy(const Work& before, const Work& after);

private:
    void standOn(const Record& record);
    void load();
    void read(Record& buffer, const Key& key) const;
    const Index& indexOf(const Record& buffer) const;
    void write();

    Record& m_record;
    Record* m_second;
    const Index& m_mainindex;
    Cursor<Row> m_cursor;
    std::optional<Lock> m_lock;
    bool m_moved = true;
    /// The change counts of the tables of the buffers once they were written, while the rows are as they were written.
    std::optional<std::pair<quint64, quint64>> m_writtenAt;
};

} // namespace quendral
