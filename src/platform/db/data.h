#pragma once

// What ordinary code needs of the open dossier: lookups, writes, cursors and transactions.

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"

namespace quendral {

/// Reads the first live row with this key into `record`, which is left alone when there is none.
bool readByKey(Record& record, const Index& index, const Key& key);
/// Reads the live row with this id of the record's table, likewise.
bool readById(Record& record, RowId id);

/// The first live row whose first segments equal the key: `find(Tarra::code, plate)`.
template <typename T, typename... Parts>
std::optional<T> find(IndexOf<T> index, const Parts&... key)
{
    std::optional<T> record(std::in_place);
    if (!readByKey(*record, index, Key(key...)))
        record.reset();
    return record;
}
std::optional<Row> find(const Index& index, const Key& key);

template <typename T>
std::optional<T> findById(RowId id)
{
    T record;
    return readById(record, id) ? std::optional<T>(record) : std::nullopt;
}
std::optional<Row> findById(const Table& table, RowId id);

/// What find() gives for each of these keys, in their order, read in a few statements rather than one each: the rows
/// that the lines of a document name. Meant for keys that name one row each, since all rows with such a key are read.
///
/// With `only` some fields, the others keep their initial values and the records cannot be written: for a list that
/// needs a few fields of a wide row.
template <typename T>
std::vector<std::optional<T>> findEach(IndexOf<T> index, const std::vector<Key>& keys,
                                       const std::vector<Operand>& only = {})
{
    std::vector<std::optional<T>> found(keys.size());
    T buffer;
    readEach(
        buffer, *index, keys, [&](std::size_t at) { found[at] = buffer; }, only);
    return found;
}
/// Loads into `buffer` the first live row of each key that has one, and then calls `found` with that key's place.
void readEach(Record& buffer, const Index& index, const std::vector<Key>& keys,
              const std::function<void(std::size_t)>& found, const std::vector<Operand>& only = {});

/// A read for openDatabaseAhead(): all live rows of the index's table, in its order. Only rows whose `texts` hold
/// text are read: a value of another kind, which only another program can have stored, equals no text in SQL.
OpeningRead allRowsReadAhead(const Index& index, const std::vector<Operand>& texts = {});
/// The statement of a read of one row by the whole key of the index (find()), for openDatabaseAhead() to prepare.
std::string keyReadStatement(const Index& index);
/// Loads into `buffer` each row that the worker of openDatabaseAhead() read for `read`, in its order, and then calls
/// `each`; once, and only while nobody has written to the database since that read. False otherwise, with nothing
/// loaded: the caller then reads the rows itself.
bool takeReadAhead(const OpeningRead& read, Record& buffer, const std::function<void()>& each);

bool exists(const Index& index, const Key& key);
template <typename T, typename... Parts>
bool exists(IndexOf<T> index, const Parts&... key)
{
    return exists(*index, Key(key...));
}

/// Gives the record what its row holds now. False, and the record left alone, when the row has been deleted.
bool reread(Record& record);

// Writing first makes the record's values fit their fields. It raises OverflowError, RuleError or DuplicateError.

/// Adds a row with the record's values, also when it was read from another row. The record is then the new row.
void insert(Record& record);
inline void insert(Record&& record)
{
    insert(record);
}
/// insert() for a new record of which only `fields` are meant to hold anything but their initial values, such as the
/// lines that a procedure writes by the hundred: the statement names those, and the table's defaults fill the rest. A
/// field left out is named all the same when it holds something else, or has an initial value of its own, which a
/// dossier made by an older declaration may not have as its column's default.
void insertFields(Record& record, const FieldList& fields);

/// What an update does when someone else changed the row since the record was read: `Raise` when that was one of the
/// fields that it writes, `RaiseOnAnyField` whatever field it was, `Overwrite` never.
enum class OnConflict { Raise, Overwrite, RaiseOnAnyField };

/// Writes the changed fields, if any. Raises ConflictError when someone else changed one of those since the record was
/// read (or any field, as `onConflict` says), and always when the row has been deleted.
void update(Record& record, OnConflict onConflict = OnConflict::Raise);

/// Updates each record as update() would, in one transaction. One that raises ConflictError is left unwritten and
/// given to `conflicted`. A row that nobody has written since it was read outside a transaction is not compared
/// again, which makes marking many rows cheap.
void updateEach(const std::vector<Record*>& records, OnConflict onConflict,
                const std::function<void(Record&, const ConflictError&)>& conflicted);

/// Gives the fields these values in each live row of `ids`, in few statements, whatever the rows held: for marks that
/// nothing else writes. A row that is gone is left out. Rows whose table has a rule on one of the fields are written
/// one by one.
void assignEach(const Table& table, const std::vector<RowId>& ids,
                const std::vector<std::pair<const Field*, Value>>& values);
/// The same for the rows that meet `condition` when they are written, which the statement that writes them tests, and
/// says how many it wrote: a mark that is set only where it is not set yet, so that of two workstations that set it on
/// one row at once, one finds it set. A failure then leaves the open transaction unfit to go on: the caller lets it
/// roll back.
qint64 assignEach(const Table& table, const std::vector<RowId>& ids,
                  const std::vector<std::pair<const Field*, Value>>& values, const Condition& condition);

/// Inserts a new record and updates another.
void save(Record& record);
/// save(), after which the record holds what its row holds, as reread() gives it: with what another writer changed in
/// its other fields. A row that nobody has written since it was read is not read again, and on PostgreSQL the row comes
/// back with the write.
void saveAndReread(Record& record);

/// Marks the row as deleted, and writes the changed fields with it. Raises ReferencedError.
void remove(Record& record);
/// remove() for records of one table that are unchanged since they were read, such as the lines of a document that is
/// moved away, each named once: their rows are marked in few statements, or none is when one of them is gone meanwhile
/// (ConflictError).
void removeEach(const std::vector<Record*>& records);
/// Removes all rows that the cursor shows, or none, and says how many: `removeAll(Cursor(F_rfpx::code).range(nr))`.
qint64 removeAll(TableCursor& rows);
inline qint64 removeAll(TableCursor&& rows)
{
    return removeAll(rows);
}
/// Makes a deleted row live again; the record is read anew. Raises DuplicateError when its key has been taken.
void recall(Record& record);
/// Takes every row out of the table for good, whatever refers to it.
void eraseTable(const Table& table);

/// Adds to what the row holds now, so that writers never conflict. The record gets the sum, which is also returned.
/// It may be one of which only some fields were read.
Decimal increment(Record& record, Operand field, Decimal amount);
/// The same for several fields of one row, in one statement.
void increment(Record& record, const std::vector<std::pair<Operand, Decimal>>& amounts);

/// What incrementEach() adds to one record's row.
struct Increment {
    Record* record;
    std::vector<std::pair<Operand, Decimal>> amounts;
};
/// increment() for many rows, each named once: the rows are read together in a few statements, and each is then
/// written by one. All of it is kept, or none: inside a transaction they take no savepoint of their own, and a
/// failure of theirs is one that the caller lets roll the transaction back.
void incrementEach(const std::vector<Increment>& increments);

/// The open dossier's table of this name. findTable() gives null when there is none, tableNamed() raises DbError.
const Table* findTable(const QString& name);
const Table& tableNamed(const QString& name);

} // namespace quendral
