/*
 * Reads, writes and compares the fields of a record, whose values lie in the object itself or, for
 * a Row, in a block of its own. Access goes through the table's layout: a field leads to an offset
 * and a member type, and so to a Value and back. Beside its values a record holds the stored row
 * they came from, and changes are found by comparing the two rather than by noting each
 * assignment. Two records with like tables are copied through the layout, others by field name.
 */
#include "platform/db/record.h"

#include "platform/base/text.h"
#include "platform/db/engine/stored_row.h"
#include "platform/db/errors.h"
#include "platform/db/known_changes.h"
#include "platform/db/schema/layout.h"

namespace quendral {
namespace {

void store(QString& member, const Value& value, const Field&)
{
    member = value.text();
}

// A number strictly below the member's maximum is stored directly, since rounding cannot carry it
// past that maximum: in 16 bits, 32766.6 becomes 32767. From 32767 on, and likewise for -32768,
// the value first goes through the field's fit().
template <std::signed_integral Integer>
void store(Integer& member, const Value& value, const Field& field)
{
    const bool fitsMember = value.number().abs() < std::numeric_limits<Integer>::max();
    member = static_cast<Integer>((fitsMember ? value : field.fit(value)).number().rounded().toInt64());
}

void store(Decimal& member, const Value& value, const Field&)
{
    member = value.number();
}

void store(bool& member, const Value& value, const Field&)
{
    member = value.logical();
}

void store(Date& member, const Value& value, const Field&)
{
    member = value.date();
}

void store(DateTime& member, const Value& value, const Field&)
{
    member = value.dateTime();
}

void store(QByteArray& member, const Value& value, const Field&)
{
    member = value.bytes();
}

// Trailing blanks don't count in a text, so "ab" and "ab  " are the same and padding alone is no
// change.
bool isSame(const Field& field, const Value& a, const Value& b)
{
    return a == b || (field.type == FieldType::Text && trimRight(a.text()) == trimRight(b.text()));
}

Value initialValue(const Field& field)
{
    return field.initial.isNull() ? field.blank() : field.initial;
}

void assignValues(Record& record, const Record& from)
{
    record.table().layout().assign(RecordAccess::values(record), RecordAccess::values(from));
}

} // namespace

std::byte* RecordAccess::values(Record& record)
{
    return record.m_block ? record.m_block : reinterpret_cast<std::byte*>(&record);
}

// Steps back over each version whose outcome was undone. Read as A, then written as B and C that
// were both undone, the record answers A; an insert that was undone leaves null, so rowId() is 0
// again.
const Stored& RecordAccess::stored(const Record& record)
{
    const Stored* row = &record.m_stored;
    while (*row && (*row)->outcome && (*row)->outcome->decider().state == Outcome::State::Undone)
        row = &(*row)->before;
    return *row;
}

// Offsets are taken from the record's table, so only a table with a like layout may replace it;
// another raises before anything is changed.
void RecordAccess::setTable(Record& record, const Table& table)
{
    if (&table == &record.table())
        return;
    if (!table.isLike(record.table()))
        throw DbError(
            QString("Het record hoort bij een andere tabel\n%1, %2").arg(record.table().name(), table.name()));
    record.m_table = table.share();
}

void RecordAccess::load(Record& record, Stored row)
{
    setTable(record, row->values.table());
    if (row->partial)
        // Of a row read for some fields, the others are blank, as they are in the record that took the last such row:
        // only what differs is copied.
        record.table().layout().assignDifferent(values(record), values(row->values));
    else
        assignValues(record, row->values);
    // Comes last, as the values above are still read through `row`.
    record.m_stored = std::move(row);
}

// Takes the table and the stored row but not the values: those are left to the derived type or, in
// assignFrom(), to copyFrom().
Record& Record::operator=(const Record& other)
{
    m_table = other.m_table;
    m_stored = other.m_stored;
    return *this;
}

RowId Record::rowId() const
{
    const Stored& row = RecordAccess::stored(*this);
    return row ? row->id : 0;
}

bool Record::isDeleted() const
{
    const Stored& row = RecordAccess::stored(*this);
    return row && row->deleted;
}

Value Record::get(const Field& field) const
{
    const auto& member = table().layout().memberOf(table().own(field));
    const std::byte* place = RecordAccess::values(*this) + member.offset;
    return withType(member.type, [place]<typename T>(T*) { return Value(*reinterpret_cast<const T*>(place)); });
}

Value Record::getPadded(const Field& field) const
{
    const Value value = get(field);
    return field.type == FieldType::Text && field.width > 0 ? Value(padRight(value.text(), field.width)) : value;
}

// Converts to the field's type before storing. The stored row is left as it is, so the new value
// shows up as a change.
void Record::set(const Field& field, const Value& value)
{
    const Field& own = table().own(field);
    std::byte* place = RecordAccess::values(*this) + own.offset;
    withType(table().layout().memberOf(own).type,
             [&]<typename T>(T*) { store(*reinterpret_cast<T*>(place), own.convert(value), own); });
}

const Field* Record::fieldOf(const void* member) const
{
    return table().fieldAt(reinterpret_cast<std::intptr_t>(member) -
                           reinterpret_cast<std::intptr_t>(RecordAccess::values(*this)));
}

// A record without a stored row is compared with the initial values, so a new record only reports
// fields that differ from those.
Value Record::getStored(const Field& field) const
{
    const Stored& row = RecordAccess::stored(*this);
    return row ? row->values.get(field) : initialValue(table().own(field));
}

namespace {

/// Calls `found` for each field that differs from what it held, for as long as it returns true.
template <class Found>
void forChangedFields(const Record& record, Found found)
{
    const Stored& row = RecordAccess::stored(record);
    if (row && record.table().isLike(row->values.table())) {
        // Span by span: this runs over every field of a wide row at each save.
        const Table::Layout& layout = record.table().layout();
        layout.forEachDifferent(RecordAccess::values(record), RecordAccess::values(row->values),
                                [&](std::uint32_t at) { return found(layout.fields[at]); });
        return;
    }
    // Taken for a new record, or when the stored row has a table of another shape, where offsets
    // can't be compared.
    for (const Field& field : record.table().fields()) {
        if (!isSame(field, record.get(field), record.getStored(field)) && !found(field))
            return;
    }
}

} // namespace

std::vector<const Field*> Record::changedFields() const
{
    std::vector<const Field*> changed;
    forChangedFields(*this, [&](const Field& field) {
        changed.push_back(&field);
        return true;
    });
    return changed;
}

bool isChangedField(const Record& record, const Field& field)
{
    return !isSame(field, record.get(field), record.getStored(field));
}

bool Record::isChanged() const
{
    bool changed = false;
    forChangedFields(*this, [&](const Field&) {
        changed = true;
        return false;
    });
    return changed;
}

// Between unlike tables, fields are matched by name and converted by set(); those without a
// counterpart are skipped. The stored row stays, so copied values can count as changes.
void Record::copyFrom(const Record& other)
{
    // Mostly a copy of the same row, as it was read or written.
    if (table().isLike(other.table()))
        return table().layout().assignDifferent(RecordAccess::values(*this), RecordAccess::values(other));
    for (const Field& theirs : other.table().fields()) {
        if (const Field* ours = table().findField(theirs.name))
            set(*ours, other.get(theirs));
    }
}

// Takes over the other's stored row too if the tables are alike, and with it what counts as
// changed. Otherwise the record starts anew, without a stored row, before the fields are copied by
// name.
void Record::assignFrom(const Record& other)
{
    if (table().isLike(other.table()))
        *this = other;
    else
        resetRecord();
    copyFrom(other);
}

void Record::revertChanges()
{
    if (const Stored& row = RecordAccess::stored(*this))
        assignValues(*this, row->values);
    else
        resetRecord();
}

void Record::resetRecord()
{
    assignValues(*this, Row(table()));
    m_stored.reset();
}

void Record::setInitialValues()
{
    for (const Field* field : table().layout().withInitialValue)
        set(*field, field->initial);
}

// The block must hold constructed members before setInitialValues() runs, because set() assigns to
// existing objects.
Row::Row(const Table& table) : Record(table)
{
    m_block = new std::byte[table.layout().size];
    table.layout().construct(m_block);
    setInitialValues();
}

// Each member is constructed as its copy, and not first blank and then assigned: a wide row is copied at each write.
Row::Row(const Record& record) : Record(record)
{
    const Table::Layout& layout = table().layout();
    m_block = new std::byte[layout.size];
    layout.copyConstruct(m_block, RecordAccess::values(record));
}

// The copy is complete before anything is swapped, so assigning a row to itself works. Table and
// block change hands together, since the destructor takes the old block apart by the layout of its
// table.
Row& Row::operator=(const Row& other)
{
    Row copy(other);
    std::swap(m_table, copy.m_table);
    std::swap(m_stored, copy.m_stored);
    std::swap(m_block, copy.m_block);
    return *this;
}

// The block is raw bytes to delete[], so the members in it are destroyed first, through the
// layout.
Row::~Row()
{
    table().layout().destroy(m_block);
    delete[] m_block;
}

} // namespace quendral
