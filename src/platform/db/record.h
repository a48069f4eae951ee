#pragma once

#include "platform/db/schema/table.h"

namespace quendral {

/// Numbers the rows of a table from 1, in the order of their insertion. It never changes, not even by packing.
using RowId = qint64;

struct StoredRow;

/// The values of one row, with which row that is and what it held when it was read. Generated structs derive from it.
///
/// A copy is the same row of the same table, also a Weeg that was copied from a Weeg2. To put values in another row
/// or table, use copyFrom(). When a transaction is rolled back, a record keeps its values and forgets that it was
/// written, so that it can be saved again.
class Record {
public:
    const Table& table() const { return *m_table; }
    /// 0 until it has been read or inserted.
    RowId rowId() const;
    bool isNew() const { return rowId() == 0; }
    bool isDeleted() const;

    /// By name these raise DbError for a field that the table lacks.
    Value get(const Field& field) const;
    Value get(const QString& name) const { return get(table().field(name)); }
    /// With text filled up to its width, as tickets, fixed files and expressions read it.
    Value getPadded(const Field& field) const;
    Value getPadded(const QString& name) const { return getPadded(table().field(name)); }
    /// Converts as Field::convert() does. Text is cut and numbers are checked when the record is written.
    void set(const Field& field, const Value& value);
    void set(const QString& name, const Value& value) { set(table().field(name), value); }
    /// The field of one of this record's own members, or null: `r.fieldOf(&r.wg_netto)`.
    const Field* fieldOf(const void* member) const;

    /// What the field held when the record was last read or written; for a new record, its initial value.
    Value getStored(const Field& field) const;
    std::vector<const Field*> changedFields() const;
    /// Whether any field differs from what it held; it stops at the first that does.
    bool isChanged() const;

    /// Takes the values of all fields that `other` has too, and stays the row that it is.
    void copyFrom(const Record& other);
    /// Becomes the row that `other` is, with its values. From a table that is not like this one, it is a new record.
    void assignFrom(const Record& other);
    /// Gives up its changes.
    void revertChanges();
    /// Keeps its values, but as a new record.
    void detachRow() { m_stored.reset(); }
    /// Becomes a new record with the initial values.
    void resetRecord();

    /// A Row, and not a generated struct.
    bool isRow() const { return m_block != nullptr; }
    /// A typed copy: `row.as<Weeg>()`.
    template <typename T>
    T as() const
    {
        T typed;
        typed.assignFrom(*this);
        return typed;
    }

protected:
    explicit Record(const Table& table) : m_table(table.share()) {}
    Record(const Record& other) : m_table(other.m_table), m_stored(other.m_stored) {}
    Record& operator=(const Record& other);
    ~Record() = default;

    /// Sets the fields that have an initial value.
    void setInitialValues();

private:
    friend class Row;
    friend struct RecordAccess;

    std::shared_ptr<const Table> m_table;
    std::shared_ptr<const StoredRow> m_stored;
    std::byte* m_block = nullptr; ///< The values of a Row. Those of a struct are its members.
};

/// A record of any table, by name.
class Row final : public Record {
public:
    /// A new record.
    explicit Row(const Table& table);
    /// The same row with the same values.
    Row(const Record& record);
    Row(const Row& other) : Row(static_cast<const Record&>(other)) {}
    Row& operator=(const Row& other);
    ~Row();
};

} // namespace quendral
