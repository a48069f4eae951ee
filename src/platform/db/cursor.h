#pragma once

#include "platform/db/record.h"

#include <functional>
#include <iterator>
#include <optional>

namespace quendral {

/// A test of a row that the program makes.
using RowFilter = std::function<bool(const Record&)>;

/// Makes a filter for any record out of a test that takes a `const T&`.
template <typename T, typename Test>
RowFilter filterOf(Test test)
{
    return [test = std::move(test)](const Record& record) -> bool {
        if constexpr (std::same_as<T, Row>)
            return record.isRow() ? test(static_cast<const Row&>(record)) : test(Row(record));
        else
            return record.isRow() ? test(record.as<T>()) : test(static_cast<const T&>(record));
    };
}

struct Stretch;

/// All of a Cursor that does not depend on the type of its record.
///
/// It shows the rows that are in its index and range, pass its conditions and are not deleted. It stands on one of
/// them, before the first (as it does at the start) or after the last; off a row its record is a new one. Each move
/// says whether it ended on a row. Setting it up does not move it. It holds nothing open in the database, and steps
/// from the key that its row had when it was read, whatever has become of that row since.
class TableCursor {
public:
    const Table& table() const { return *m_table; }
    /// Null in insertion order and in an order without an index.
    const Index* index() const { return m_index; }
    const Ordering& ordering() const { return m_ordering; }
    const Record& record() const { return const_cast<TableCursor*>(this)->buffer(); }
    Record& record() { return buffer(); }

    /// A new order drops the range. An empty ordering is insertion order.
    void setOrder(const Index& index);
    void setOrder(Ordering ordering);
    /// From key to key in the cursor's order, both included; an empty key is an open end. With `asPrefixes`, the last
    /// text of each key stands for all texts that begin with it.
    void setRange(const Key& from, const Key& to, bool asPrefixes = false);
    void clearRange() { setRange({}, {}); }
    /// Each comes on top of those that it has.
    void addCondition(const Condition& condition);
    void addFilter(RowFilter filter);
    /// With a filter, count() has to read every row.
    bool hasRowFilters() const { return !m_filters.empty(); }
    void showDeleted(bool shown);

    bool first();
    /// first() for a walk that takes every row: it reads a larger first page, so that a few rows take one statement.
    bool firstOfAll();
    bool last();
    /// From before the first row this goes to the first; previous() from after the last goes to the last.
    bool next();
    bool previous();
    /// To the first row with this key, or with a key that begins with it. Without one, to after the last row.
    bool seek(const Key& key);
    bool seekPrefix(const Key& key);
    /// To the first row whose key is this one or comes after it.
    bool seekNear(const Key& key);
    /// To that row, shown or not, unless it is deleted and deleted rows are hidden. Stays where it is if that fails.
    bool goTo(RowId id);
    /// Stands on a record that was read earlier, without asking the database: the way to page from any row.
    void standOn(const Record& record);
    void goBeforeFirst() { leave(false); }
    void goAfterLast() { leave(true); }

    bool isOnRow() const { return m_current != nullptr; }
    bool isAfterLast() const { return !isOnRow() && m_afterLast; }
    /// Whether a step would end on a row.
    bool hasNext() const;
    bool hasPrevious() const;
    bool isEmpty() const;
    qint64 count() const;
    /// Whether the record's values pass the index, range, conditions and filters.
    bool shows(const Record& record) const;
    /// Whether it shows deleted rows too; shows() takes a record's own word for whether it is deleted.
    bool showsDeleted() const { return m_showDeleted; }
    /// The index, range and conditions as one condition. Added after setOrder(), it keeps the same rows shown.
    Condition selection() const;
    /// The ids of the rows that its index, range and conditions select, in its order, for a sort or search that no
    /// index serves; its row filters are left to shows(). They are read on a connection of their own on a worker while
    /// the event loop goes on, so that the lanes do not wait; `goOn` is asked between events, and once it says no the
    /// read is ended and nothing is returned. Inside a transaction or in a database in memory they are read here.
    std::optional<std::vector<RowId>> orderedIds(const std::function<bool()>& goOn) const;
    /// For long work of the screen, not for a tick: stands on each row that it shows in turn and hands it to `use`,
    /// with the statement that selects them run aside by orderedIds() and the rows then read by id, a page at a time.
    /// `goOn` is asked between events while the ids are read and before each row; false once it has said no. It ends
    /// after the last row.
    bool walkAside(const std::function<bool()>& goOn, const std::function<void(Record&)>& use);

protected:
    TableCursor(const Table& table, const Index* index);
    TableCursor(const TableCursor&) = default;
    TableCursor& operator=(const TableCursor&) = default;
    ~TableCursor() = default;

    virtual Record& buffer() = 0;
    /// Makes the buffer a new record of the cursor's table.
    void adoptBuffer();

private:
    class Walk;
    /// The rows that were read ahead. A copy of the cursor reads its own.
    struct ReadAhead : std::shared_ptr<Walk> {
        ReadAhead() = default;
        ReadAhead(const ReadAhead&) : shared_ptr() {}
        ReadAhead& operator=(const ReadAhead&) { return reset(), *this; }
    };

    Stretch stretch(bool forward) const;
    Stretch stretchBeyond(bool forward) const;
    bool seekBetween(const std::vector<Value>& from, const std::vector<Value>& to);
    bool start(const Stretch& rows, std::size_t firstPage);
    bool step(bool forward);
    bool advance();
    bool finds(const Stretch& rows) const;
    bool passesFilters(const Record& record) const;
    void leave(bool afterLast);

    std::shared_ptr<const Table> m_table;
    const Index* m_index;
    Ordering m_ordering;
    std::vector<Value> m_from, m_to;
    Condition m_condition;
    std::vector<RowFilter> m_filters;
    bool m_showDeleted = false;

    std::shared_ptr<const StoredRow> m_current;
    bool m_afterLast = false;
    ReadAhead m_walk;
};

/// Walks a table. It is a local value, and a copy moves on its own. Cursor<Row> walks any table by name.
///
///     for (Weeg& wg : Cursor(Weeg::datum).range(from, to).where(col(&Weeg::wg_status) == "V")) ...
///
/// A row whose key is moved ahead during a loop comes by again; loop over all() to change keys.
template <typename T = Row>
class Cursor final : public TableCursor {
public:
    /// In insertion order.
    Cursor() : Cursor(T::staticTable()) {}
    Cursor(const Table& table) : Cursor(table, nullptr) {}
    Cursor(const Index& index) : Cursor(*index.table, &index) {}
    template <typename U>
    Cursor(IndexOf<U> index) : Cursor(*index)
    {
    }
    /// Any other cursor's set-up and position. Its typed filters keep working.
    explicit Cursor(const TableCursor& other) : TableCursor(other), m_record(newRecord(other.table()))
    {
        m_record.assignFrom(other.record());
    }
    Cursor(const Cursor&) = default;
    Cursor& operator=(const Cursor&) = default;

    T& operator*() { return m_record; }
    const T& operator*() const { return m_record; }
    T* operator->() { return &m_record; }
    const T* operator->() const { return &m_record; }

    // The setters in a form that chains. A temporary is passed on by value, so that it outlives a range-for.
    Cursor& orderBy(Ordering ordering) & { return setOrder(std::move(ordering)), *this; }
    Cursor orderBy(Ordering ordering) && { return orderBy(std::move(ordering)); }
    /// The rows whose first segments equal the key.
    Cursor& range(const Key& key) & { return range(key, key); }
    Cursor range(const Key& key) && { return range(key); }
    Cursor& range(const Key& from, const Key& to) & { return setRange(from, to), *this; }
    Cursor range(const Key& from, const Key& to) && { return range(from, to); }
    /// The rows whose key begins with this one.
    Cursor& prefix(const Key& key) & { return setRange(key, key, true), *this; }
    Cursor prefix(const Key& key) && { return prefix(key); }
    /// A condition by name, as an expression makes it.
    Cursor& where(const Condition& condition) & { return addCondition(condition), *this; }
    Cursor where(const Condition& condition) && { return where(condition); }
    /// A condition on the fields of this cursor's records: `col(&Weeg::wg_status) == "V"`.
    template <typename U>
    Cursor& where(const Where<U>& condition) &
    {
        static_assert(std::same_as<T, Row> || RecordOf<T, U>, "The condition is on the fields of another table");
        return addCondition(condition), *this;
    }
    template <typename U>
    Cursor where(const Where<U>& condition) &&
    {
        return where(condition);
    }
    template <std::predicate<const T&> Test>
    Cursor& where(Test test) &
    {
        addFilter(filterOf<T>(std::move(test)));
        return *this;
    }
    template <std::predicate<const T&> Test>
    Cursor where(Test test) &&
    {
        return where(std::move(test));
    }
    Cursor& withDeleted() & { return showDeleted(true), *this; }
    Cursor withDeleted() && { return withDeleted(); }

    /// These move the cursor, and give copies.
    std::optional<T> firstRecord() { return first() ? std::optional<T>(m_record) : std::nullopt; }
    std::optional<T> lastRecord() { return last() ? std::optional<T>(m_record) : std::nullopt; }
    std::vector<T> all()
    {
        std::vector<T> records;
        for (bool on = firstOfAll(); on; on = next())
            records.push_back(m_record);
        return records;
    }

    /// walkAside() with the cursor's own records.
    template <std::invocable<T&> Use>
    bool walkAside(const std::function<bool()>& goOn, Use use)
    {
        return TableCursor::walkAside(goOn, [this, &use](Record&) { use(m_record); });
    }

    struct Iterator {
        Cursor* cursor;

        T& operator*() const { return **cursor; }
        void operator++() { cursor->next(); }
        bool operator==(std::default_sentinel_t) const { return !cursor->isOnRow(); }
    };
    Iterator begin() { return first(), Iterator{this}; }
    std::default_sentinel_t end() const { return {}; }

private:
    Cursor(const Table& table, const Index* index) : TableCursor(table, index), m_record(newRecord(table))
    {
        adoptBuffer();
    }
    static T newRecord(const Table& table)
    {
        if constexpr (std::same_as<T, Row>)
            return Row(table);
        else
            return T();
    }
    Record& buffer() override { return m_record; }

    T m_record;
};

template <typename T>
Cursor(IndexOf<T>) -> Cursor<T>;

} // namespace quendral
