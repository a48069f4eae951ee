/*
 * Moves through a table with a cursor and keeps one record buffer, or two that share a key, in
 * step with the row it stands on. Each move ends in load(), which fills the buffers and discards
 * what was in them. An edit starts with claim(), which locks and rereads the row, and ends with
 * save() or remove(), which write in a transaction and then release the lock. startNew() and
 * copy() detach the buffers from their rows, so that a later save creates new ones.
 */
#include "ui/data/record_editor.h"

#include "platform/db/data.h"
#include "ui/data/audit.h"

namespace quendral {

RecordEditor::RecordEditor(Record& record, const Index& mainindex, Record* second)
    : m_record(record), m_second(second), m_mainindex(mainindex), m_cursor(mainindex)
{
    load();
}

void RecordEditor::setOrder(const Index& index)
{
    // Copied before the order changes, so that the cursor can return to the same row in the new
    // order.
    const Row shown = *m_cursor;
    m_cursor.setOrder(index);
    if (!shown.isNew())
        m_cursor.standOn(shown);
}

void RecordEditor::first()
{
    m_cursor.first();
    load();
}

void RecordEditor::previous()
{
    // Stepping past the first row stays on it, as next() stays on the last.
    if (!m_cursor.previous())
        m_cursor.first();
    load();
}

void RecordEditor::next()
{
    if (!m_cursor.next())
        m_cursor.last();
    load();
}

void RecordEditor::last()
{
    m_cursor.last();
    load();
}

bool RecordEditor::seek(const Index& index, const Key& key)
{
    const auto row = find(index, key);
    if (row)
        standOn(*row);
    return row.has_value();
}

void RecordEditor::seekNear(const Key& key)
{
    Cursor<Row> byKey(m_mainindex);
    // With no row at or near the key, the last row is taken; only an empty table gets past both.
    if (byKey.seekNear(key) || byKey.last())
        standOn(*byKey);
    else
        last();
}

bool RecordEditor::reread()
{
    // If the row has gone, the editor moves on to the next one, but still returns false.
    const bool isThere = m_cursor.isOnRow() && m_cursor.goTo(m_cursor->rowId());
    if (isThere)
        load();
    else
        next();
    return isThere;
}

RecordEditor::Claim RecordEditor::claim()
{
    release();
    if (isEmpty())
        return Claim::Gone;

    // The lock comes first: what is read before it may be out of date by the time it is granted.
    auto lock = Lock::tryTake(*m_cursor);
    // A row that has gone is reported before a failed lock. On both early returns the local lock,
    // if taken, is given up.
    if (!reread())
        return Claim::Gone;
    if (!lock)
        return Claim::Locked;
    m_lock = std::move(lock);
    // The lock is kept even when the second part is missing.
    return m_second && m_second->isNew() ? Claim::SecondPartMissing : Claim::Taken;
}

void RecordEditor::startNew(const std::optional<Key>& templateKey)
{
    release();
    for (Record* buffer : {&m_record, m_second}) {
        if (!buffer)
            continue;
        buffer->resetRecord();
        if (templateKey)
            read(*buffer, *templateKey);
        // Reading the template ties the buffer to the template's row; without detaching, a save
        // would overwrite that row.
        buffer->detachRow();
    }
}

RecordEditor::KeyUse RecordEditor::keyUse() const
{
    const Key key = m_mainindex.keyOf(m_record);
    if (exists(m_mainindex, key))
        return KeyUse::Taken;
    // In a unique index a deleted row still holds its key, so it is looked for separately.
    return m_mainindex.unique && Cursor<Row>(m_mainindex).withDeleted().seek(key) ? KeyUse::Deleted : KeyUse::Free;
}

void RecordEditor::save(const Work& before, const Work& after)
{
    m_writtenAt.reset();
    transaction([&] {
        before();
        const auto changed = [this](const Segment& segment) {
            return m_record.get(*segment.field) != m_record.getStored(*segment.field);
        };
        // Compared before write(), which rereads the record and so makes the stored values equal
        // to the new ones.
        m_moved = m_record.isNew() || std::ranges::any_of(m_cursor.ordering(), changed);
        write();
        after();
    });
    release();
    // The cursor follows the record, whose key may have changed.
    m_cursor.standOn(m_record);
}

bool RecordEditor::rereadSaved()
{
    // The counts serve once. If neither table changed since write() noted them, the buffers still
    // match what is stored and the reread is skipped.
    const auto writtenAt = std::exchange(m_writtenAt, std::nullopt);
    const auto changes = [](const Record* buffer) { return buffer ? buffer->table().changeCount() : 0; };
    if (writtenAt && *writtenAt == std::pair(changes(&m_record), changes(m_second)))
        return true;
    return reread();
}

void RecordEditor::remove(const Work& before)
{
    transaction([&] {
        before();
        for (const Record* buffer : {static_cast<const Record*>(&m_record), static_cast<const Record*>(m_second)}) {
            // Read anew, since removing what depends on it may have changed the row.
            if (auto row = buffer ? findById(buffer->table(), buffer->rowId()) : std::nullopt) {
                stamp(*row, Audit::Deleted);
                quendral::remove(*row);
            }
        }
    });
    release();
    next();
}

void RecordEditor::copy(const Work& before, const Work& after)
{
    m_record.detachRow();
    if (m_second)
        m_second->detachRow();
    try {
        save(before, after);
    } catch (...) {
        // The cursor moves only after a successful save, so it still stands on the original, which
        // is put back in the buffers.
        load();
        throw;
    }
}

void RecordEditor::standOn(const Record& record)
{
    m_cursor.standOn(record);
    load();
}

void RecordEditor::load()
{
    m_record.assignFrom(*m_cursor);
    if (!m_second)
        return;
    // Reset first, so that a second part that isn't found doesn't show the previous record's
    // values.
    m_second->resetRecord();
    if (!isEmpty())
        read(*m_second, m_mainindex.keyOf(m_record));
}

void RecordEditor::read(Record& buffer, const Key& key) const
{
    readByKey(buffer, indexOf(buffer), key);
}

const Index& RecordEditor::indexOf(const Record& buffer) const
{
    return &buffer == &m_record ? m_mainindex : buffer.table().index(m_mainindex.name());
}

void RecordEditor::write()
{
    // Decided before saving, after which the record is no longer new.
    const Audit event = m_record.isNew() ? Audit::Created : Audit::Updated;
    stamp(m_record, event);
    // The master is saved and reread first, so that the second part gets its fields and key as
    // stored.
    saveAndReread(m_record);
    if (m_second) {
        stamp(*m_second, event);
        m_second->copyFrom(m_record);
        const Key key = m_mainindex.keyOf(m_record);
        const Ordering& segments = indexOf(*m_second).segments;
        // The second table's index has the same name but may have fewer or more segments, so only
        // the shared leading ones are set.
        for (std::size_t i = 0; i < std::min(segments.size(), key.values.size()); ++i)
            m_second->set(*segments[i].field, key.values[i]);
        saveAndReread(*m_second);
    }
    m_writtenAt = {m_record.table().changeCount(), m_second ? m_second->table().changeCount() : 0};
}

} // namespace quendral
