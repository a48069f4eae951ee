#include "platform/db/data.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/increments.h"
#include "platform/db/known_changes.h"
#include "platform/db/schema/layout.h"
#include "platform/db/writes.h"

#include <QHashFunctions>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

// The writes that give many rows of a table their values in a few statements, rather than one each.

namespace quendral {

using Fields = std::vector<const Field*>;

void insertEach(const std::vector<const Record*>& records)
{
    if (records.empty())
        return;
    const Table& table = records.front()->table();
    const Table::Layout& layout = table.layout();
    // What is written: each record as it is, or a copy of it where a value has to be made to fit.
    std::vector<const Record*> rows;
    rows.reserve(records.size());
    std::deque<Row> fitted;
    const Row blank(table);
    const std::byte* initial = RecordAccess::values(blank);
    // Every field that any of them fills, or that has an initial value of its own, as insert() names them.
    std::vector<char> named(layout.fields.size());
    std::vector<std::size_t> unnamed;
    for (std::size_t at = 0; at < layout.fields.size(); ++at) {
        named[at] = !layout.fields[at].initial.isNull();
        if (!named[at])
            unnamed.push_back(at);
    }
    for (const Record* record : records) {
        if (&record->table() != &table)
            throw std::logic_error("Rows of several tables inserted as one");
        const std::byte* values = RecordAccess::values(*record);
        std::erase_if(unnamed, [&](std::size_t at) {
            const bool fills = !Table::Layout::holdsSame(layout.members[at], values, initial);
            named[at] = fills;
            return fills;
        });
        Row* copy = nullptr;
        forEachMisfit(*record, [&](const Field& field, const Value& value) {
            if (!copy)
                copy = &fitted.emplace_back(*record);
            copy->set(field, value);
        });
        rows.push_back(copy ? copy : record);
        for (const TableRule& rule : table.rules())
            checkRule(rule, *rows.back());
    }
    FieldList fields;
    for (std::size_t at = 0; at < layout.fields.size(); ++at)
        if (named[at])
            fields.push_back(&layout.fields[at]);
    Database& database = table.database();
    const auto write = [&] {
        Connection& connection = database.connection();
        if (fields.empty()) {
            for (const Record* row : rows)
                database.transactions().noteChange(table, connection.insertRow(*row, fields));
            return;
        }
        const std::size_t perStatement = std::clamp<std::size_t>(20'000 / fields.size(), 1, 500);
        for (std::size_t first = 0; first < rows.size(); first += perStatement) {
            Sql insert = connection.sql(table);
            const std::size_t count = std::min(rows.size(), first + perStatement) - first;
            insert.reserve(count * fields.size(), 64 + 24 * fields.size() + count * fields.size() * 5);
            // No statement of its own to undo: a failure ends the caller's transaction.
            insert << (insert.isFor(Dialect::SQLite) ? "INSERT OR FAIL INTO " : "INSERT INTO ") << table;
            for (const char* joint = "("; const Field* field : fields)
                insert << std::exchange(joint, ",") << layout.columnNames[&table.own(*field) - layout.fields.data()];
            insert << ") VALUES";
            for (std::size_t at = first; at < std::min(rows.size(), first + perStatement); ++at) {
                insert << (at == first ? "(" : ",(");
                for (const char* joint = ""; const Field* field : fields)
                    (insert << std::exchange(joint, ",")).bind(rows[at]->get(*field));
                insert << ")";
            }
            insert << " RETURNING " << idColumn;
            connection.run(insert,
                           [&](const ResultRow& row) { database.transactions().noteChange(table, row.integer(0)); });
        }
    };
    database.transactions().runStatement(write);
}

void updateEach(const std::vector<Record*>& records, OnConflict onConflict,
                const std::function<void(Record&, const ConflictError&)>& conflicted)
{
    if (records.empty())
        return;
    Database& database = records.front()->table().database();
    database.transactions().run([&] {
        // Taken before this writes anything: a row read at this same stamp still holds what was read.
        const WriteStamp now = database.connection().writeStamp();
        std::set<std::pair<const Table*, RowId>> written; // a row that comes twice is compared the second time
        for (Record* record : records) {
            const Stored& known = rowOf(*record);
            const bool first = written.emplace(&record->table(), known->id).second;
            const bool unchanged =
                first && now.known && known->readStamp == now && &record->table().database() == &database;
            try {
                writeChanges(*record, onConflict, {.unchangedSinceRead = unchanged});
            } catch (const ConflictError& error) {
                conflicted(*record, error);
            }
        }
    });
}

namespace {

/// The name of a column of the values that updateFromGiven() gives its statements.
std::string givenColumn(std::size_t at)
{
    return "v" + std::to_string(at);
}

/// Updates rows of a table from values that each statement is given, a few hundred rows a statement: the values are a
/// table of their own, `given`, whose columns are givenColumn(0), givenColumn(1) and so on, which the update joins.
/// `bind` binds the `columns` values of one row, and `finish` writes what follows "UPDATE table SET " and runs the
/// statement. No statement has a savepoint of its own: a failure ends the caller's transaction.
void updateFromGiven(Connection& connection, const Table& table, std::size_t rows, std::size_t columns,
                     const std::function<void(Sql&, std::size_t)>& bind, const std::function<void(Sql&)>& finish)
{
    const std::size_t perStatement = std::clamp<std::size_t>(20'000 / columns, 1, 500);
    for (std::size_t first = 0; first < rows; first += perStatement) {
        const std::size_t last = std::min(rows, first + perStatement);
        Sql update = connection.sql(table);
        update.reserve((last - first) * columns, 256 + 64 * columns + (last - first) * columns * 5);
        update << "WITH given(";
        for (std::size_t at = 0; at < columns; ++at)
            update << (at ? "," : "") << givenColumn(at);
        update << ") AS (VALUES ";
        for (std::size_t at = first; at < last; ++at) {
            update << (at == first ? "(" : ",(");
            bind(update, at);
            update << ")";
        }
        update << ") " << (update.isFor(Dialect::SQLite) ? "UPDATE OR FAIL " : "UPDATE ") << table << " SET ";
        finish(update);
    }
}

} // namespace

std::vector<RowId> rowsWritten(Connection& connection, const Table& table, const Fields& fields, const Fields& guarded,
                               bool live, const std::vector<RowValues>& rows)
{
    std::vector<RowId> written;
    written.reserve(rows.size());
    const bool embedded = connection.dialect() == Dialect::SQLite;
    const std::size_t columns = 1 + fields.size() + guarded.size();
    const auto bind = [&](Sql& update, std::size_t at) {
        if (rows[at].values.size() != columns - 1)
            throw std::logic_error("A row of " + table.name().toStdString() + " with too few or too many values");
        update.bind(rows[at].id);
        for (const Value& value : rows[at].values)
            (update << ",").bind(value);
    };
    // Each row is found by its id.
    updateFromGiven(connection, table, rows.size(), columns, bind, [&](Sql& update) {
        for (std::size_t at = 0; at < fields.size(); ++at)
            update << (at ? "," : "") << col(*fields[at]) << "=" << givenColumn(1 + at);
        update << " FROM given WHERE " << idColumn << "=" << givenColumn(0);
        for (std::size_t at = 0; at < guarded.size(); ++at)
            update << " AND " << col(*guarded[at]) << (embedded ? " IS " : " IS NOT DISTINCT FROM ")
                   << givenColumn(1 + fields.size() + at);
        if (live) {
            update << " AND ";
            update.live();
        }
        update << " RETURNING " << idColumn;
        connection.run(update, [&](const ResultRow& row) { written.push_back(row.integer(0)); });
    });
    return written;
}

void updateTogether(const std::vector<Record*>& records)
{
    if (records.empty())
        return;
    const Table& table = records.front()->table();
    Database& database = table.database();
    struct Planned {
        Record* record;
        Stored known;
        Fields changed;
        std::shared_ptr<StoredRow> written;
    };
    std::vector<Planned> planned;
    std::vector<Record*> oneByOne; // where a rule reads the row as written
    std::set<RowId> named;
    for (Record* record : records) {
        if (&record->table() != &table)
            throw std::logic_error("Rows of several tables updated together");
        Stored known = rowOf(*record);
        if (!named.insert(known->id).second)
            throw std::logic_error("A row of " + table.name().toStdString() + " is updated twice together");
        Fields changed = record->changedFields();
        if (changed.empty())
            continue;
        if (std::ranges::any_of(table.rules(),
                                [&](const TableRule& rule) { return readsAnyOf(rule.condition, changed); }))
            oneByOne.push_back(record);
        else
            planned.push_back({record, known, changed, writtenRow(*record, known, changed)});
    }
    const auto work = [&] {
        // Rows that change the same fields, and are guarded alike, go in one statement.
        std::map<std::pair<Fields, bool>, std::vector<const Planned*>> alike;
        for (const Planned& one : planned)
            alike[{one.changed, !isHeldAsRead(*one.record, one.known)}].push_back(&one);
        std::set<RowId> written;
        database.transactions().runStatement([&] {
            for (const auto& [how, group] : alike) {
                const auto& [fields, guarded] = how;
                std::vector<RowValues> rows;
                rows.reserve(group.size());
                for (const Planned* one : group) {
                    RowValues& row = rows.emplace_back(RowValues{one->known->id, {}});
                    row.values.reserve(fields.size() * 2);
                    for (const Field* field : fields)
                        row.values.push_back(one->written->values.get(*field));
                    if (guarded)
                        for (const Field* field : fields)
                            row.values.push_back(one->known->values.get(*field));
                }
                for (const RowId id :
                     rowsWritten(database.connection(), table, fields, guarded ? fields : Fields(), true, rows))
                    written.insert(id);
            }
        });
        for (const Planned& one : planned) {
            if (written.contains(one.known->id)) {
                takeWritten(*one.record, one.changed, one.written->values);
                remember(*one.record, one.written, one.known);
            } else {
                // Changed or gone since it was read, or held otherwise than the record holds it: update() says which.
                oneByOne.push_back(one.record);
            }
        }
        for (Record* record : oneByOne)
            writeChanges(*record, OnConflict::Raise);
    };
    database.transactions().isOpen() ? work() : database.transactions().run(work);
}

void assignEach(const Table& table, const std::vector<RowId>& ids,
                const std::vector<std::pair<const Field*, Value>>& values)
{
    assignEach(table, ids, values, Condition());
}

namespace {

/// assignEach() one row at a time, for a table whose rule reads one of the fields or a condition that SQL cannot hold.
qint64 assignOneByOne(const Table& table, const std::vector<RowId>& ids, const Fields& fields,
                      const std::vector<std::pair<const Field*, Value>>& values, const Condition& condition)
{
    qint64 written = 0;
    for (const RowId id : ids) {
        std::optional<Row> row = findById(table, id);
        if (!row || row->isDeleted() || !condition.matches(*row))
            continue;
        for (std::size_t at = 0; at < fields.size(); ++at)
            row->set(*fields[at], values[at].second);
        try {
            update(*row, condition.isAlways() ? OnConflict::Overwrite : OnConflict::RaiseOnAnyField);
            ++written;
        } catch (const ConflictError&) {
            // Changed since it was read just now: whether it still meets the condition is not known.
        }
    }
    return written;
}

} // namespace

qint64 assignEach(const Table& table, const std::vector<RowId>& ids,
                  const std::vector<std::pair<const Field*, Value>>& values, const Condition& condition)
{
    if (ids.empty() || values.empty())
        return 0;
    Fields fields;
    for (const auto& [field, value] : values)
        fields.push_back(&table.own(*field));
    const bool ruled =
        std::ranges::any_of(table.rules(), [&](const TableRule& rule) { return readsAnyOf(rule.condition, fields); });
    Database& database = table.database();
    // A transaction of its own undoes all of it when a statement fails, so a statement need not be able to undo
    // itself: SQLite then keeps no copy of the pages that it changes, which for a few hundred rows goes to a file.
    const bool ownTransaction = !database.transactions().isOpen();
    qint64 written = 0;
    const auto write = [&] {
        if (ruled || !fitsInSql(condition))
            return void(written = assignOneByOne(table, ids, fields, values, condition));
        constexpr std::size_t rowsPerStatement = 500;
        Connection& connection = database.connection();
        for (std::size_t first = 0; first < ids.size(); first += rowsPerStatement) {
            Sql update = connection.sql(table);
            // Where the condition decides, a failure midway ends the caller's transaction as well: it cannot tell which
            // rows met the condition.
            update << ((ownTransaction || !condition.isAlways()) && update.isFor(Dialect::SQLite) ? "UPDATE OR FAIL "
                                                                                                  : "UPDATE ")
                   << table << " SET ";
            const char* joint = "";
            for (std::size_t at = 0; at < fields.size(); ++at)
                (update << std::exchange(joint, ",") << col(*fields[at]) << "=")
                    .bind(fields[at]->fit(values[at].second));
            update << " WHERE " << idColumn << " IN (";
            joint = "";
            for (std::size_t at = first; at < std::min(ids.size(), first + rowsPerStatement); ++at)
                (update << std::exchange(joint, ",")).bind(ids[at]);
            update << ") AND ";
            update.live();
            if (!condition.isAlways())
                update << " AND (" << condition << ")";
            written += connection.runCounted(update);
        }
        for (const RowId id : ids)
            database.transactions().noteChange(table, id);
    };
    // With a condition, inside the caller's transaction and without a savepoint of its own, which SQLite would fill
    // with a copy of every page that the rows are on: a failure ends the caller's transaction anyway.
    condition.isAlways() ? database.transactions().run(write) : database.transactions().runStatement(write);
    return written;
}

void removeEach(const std::vector<Record*>& records)
{
    if (records.empty())
        return;
    const Table& table = records.front()->table();
    Database& database = table.database();
    const auto oneByOne = [&](const Record* record) {
        return &record->table() != &table || !record->changedFields().empty();
    };
    // What refers to a row is asked row by row, and so are records with changes of their own to write.
    if (!table.restrictions().empty() || std::ranges::any_of(records, oneByOne)) {
        database.transactions().run([&] {
            for (Record* record : records)
                remove(*record);
        });
        return;
    }
    const auto remembered = [&] {
        for (Record* record : records) {
            const Stored known = rowOf(*record);
            auto written = std::make_shared<StoredRow>(table);
            written->values.copyFrom(known->values);
            written->id = known->id;
            written->deleted = true;
            remember(*record, written, known);
        }
    };
    Connection& connection = database.connection();
    const auto ids = [&](Sql& sql, std::size_t first, std::size_t last) {
        sql << idColumn << " IN (";
        const char* joint = "";
        for (std::size_t at = first; at < last; ++at)
            (sql << std::exchange(joint, ",")).bind(rowOf(*records[at])->id);
        sql << ") AND ";
        sql.live();
    };
    constexpr std::size_t rowsPerStatement = 500;
    if (records.size() <= rowsPerStatement) {
        // One statement that marks all of them or none, when one is gone: it needs no savepoint of its own.
        qint64 marked = 0;
        database.transactions().runStatement([&] {
            Sql update = connection.sql(table);
            (update << "UPDATE " << table << " SET " << deletedColumn << "=").bind(true) << " WHERE ";
            ids(update, 0, records.size());
            update << " AND (SELECT COUNT(*) FROM " << table << " WHERE ";
            ids(update, 0, records.size());
            (update << ")=").bind(qint64(records.size()));
            marked = connection.runCounted(update);
            if (marked == qint64(records.size()))
                remembered();
        });
        if (marked != qint64(records.size()))
            throw ConflictError("Dit record werd reeds door een andere gebruiker geschrapt");
        return;
    }
    database.transactions().run([&] {
        qint64 marked = 0;
        for (std::size_t first = 0; first < records.size(); first += rowsPerStatement) {
            Sql update = connection.sql(table);
            (update << "UPDATE " << table << " SET " << deletedColumn << "=").bind(true) << " WHERE ";
            ids(update, first, std::min(records.size(), first + rowsPerStatement));
            marked += connection.runCounted(update);
        }
        if (marked != qint64(records.size()))
            throw ConflictError("Dit record werd reeds door een andere gebruiker geschrapt");
        remembered();
    });
}

qint64 removeAll(TableCursor& rows)
{
    // Most calls find nothing to remove, and then need no transaction of their own.
    rows.first();
    if (!rows.isOnRow())
        return 0;
    qint64 removed = 0;
    rows.table().database().transactions().run([&] {
        for (rows.first(); rows.isOnRow(); rows.next()) {
            if (!rows.record().isDeleted()) {
                remove(rows.record());
                ++removed;
            }
        }
    });
    return removed;
}

namespace {

/// The sums of addEach(), written by one statement a few hundred rows: each row is found by its key and adds its
/// amounts where it stands, and the statement gives back the fields `read` of the rows that it wrote.
void addAndReturn(Connection& connection, const Index& index, const std::vector<Addend>& fields, const Fields& added,
                  const std::vector<KeyPlace>& keys, const std::vector<KeyedAmounts>& rows, const Fields& read,
                  std::vector<Stored>& found)
{
    const Table& table = *index.table;
    const std::size_t parts = index.segments.size();
    const auto bind = [&](Sql& update, std::size_t at) {
        const char* joint = "";
        for (const Value& part : keys[at])
            (update << std::exchange(joint, ",")).bind(part);
        for (const Decimal& amount : rows[at].amounts)
            (update << ",").bind(amount);
    };
    // Each row is found by its key.
    updateFromGiven(connection, table, rows.size(), parts + fields.size(), bind, [&](Sql& update) {
        for (std::size_t at = 0; at < fields.size(); ++at) {
            const Operand field = *added[at];
            update << (at ? "," : "") << field << "=";
            if (fields[at].onlyWhere)
                update << "CASE WHEN " << *fields[at].onlyWhere << " THEN ";
            update << "COALESCE(" << field << ",0)+" << givenColumn(parts + at);
            if (fields[at].onlyWhere)
                update << " ELSE " << field << " END";
        }
        update << " FROM given WHERE ";
        for (std::size_t at = 0; at < parts; ++at)
            update << static_cast<const Operand&>(index.segments[at]) << "=" << givenColumn(at) << " AND ";
        update.live();
        if (!index.condition.isAlways())
            (update << " AND ").literal(index.condition);
        update << " RETURNING ";
        for (const Field* field : read)
            update << Operand(*field) << ",";
        update << idColumn << "," << deletedColumn;
        connection.readRows(table, update, found, &read);
    });
}

} // namespace

bool addEach(Record& buffer, const Index& index, const std::vector<Addend>& fields,
             const std::vector<KeyedAmounts>& rows, const std::vector<Operand>& returned,
             const std::function<void(std::size_t)>& written)
{
    const Table& table = *index.table;
    if (!index.unique && !index.primary)
        throw std::logic_error("Rows of " + table.name().toStdString() + " added to by an index that is not unique");
    Fields added;
    for (const Addend& one : fields)
        added.push_back(&table.own(*one.field.field));
    if (std::ranges::any_of(table.rules(), [&](const TableRule& rule) { return readsAnyOf(rule.condition, added); }))
        throw std::logic_error("Rows of " + table.name().toStdString() + " added to where a rule reads the sums");
    // Each key's place, as the index holds it, tells which key a row answers.
    std::vector<KeyPlace> keys;
    keys.reserve(rows.size());
    std::unordered_multimap<std::size_t, std::size_t> places; // by a hash of the place
    places.reserve(rows.size());
    const auto hashOf = [](const KeyPlace& place) {
        std::size_t hash = 0;
        for (const Value& part : place)
            hash = qHashMulti(hash, part.type() == ValueType::Text ? part.text() : part.toString());
        return hash;
    };
    const auto keyAt = [&](const KeyPlace& place, std::size_t hash) -> std::optional<std::size_t> {
        for (auto [at, end] = places.equal_range(hash); at != end; ++at)
            if (keys[at->second] == place)
                return at->second;
        return std::nullopt;
    };
    for (std::size_t at = 0; at < rows.size(); ++at) {
        KeyPlace place = placeOf(index.segments, rows[at].key);
        if (place.size() != index.segments.size() || rows[at].amounts.size() != fields.size())
            throw std::logic_error("A row of " + table.name().toStdString() + " added to without its whole key");
        for (std::size_t field = 0; field < added.size(); ++field)
            if (rows[at].amounts[field].rounded(added[field]->decimals) != rows[at].amounts[field])
                return false;
        const std::size_t hash = hashOf(place);
        if (keyAt(place, hash))
            return false;
        places.emplace(hash, at);
        keys.push_back(std::move(place));
    }
    if (rows.empty())
        return true;
    Fields read;
    const auto reading = [&](const Field& field) {
        if (std::ranges::find(read, &field) == read.end())
            read.push_back(&field);
    };
    for (const Operand& one : returned)
        reading(table.own(*one.field));
    for (const Field* field : added)
        reading(*field);
    for (const Segment& segment : index.segments)
        reading(table.own(*segment.field));
    Database& database = table.database();
    const auto work = [&] {
        std::vector<Stored> found;
        database.transactions().runStatement(
            [&] { addAndReturn(database.connection(), index, fields, added, keys, rows, read, found); });
        for (const Stored& row : found) {
            database.transactions().noteChange(table, row->id);
            for (const Field* field : added)
                field->fit(row->values.get(*field)); // raises when a sum has outgrown its field
        }
        // SQLite gives the rows in the order of the keys.
        for (std::size_t next = 0; const Stored& row : found) {
            const KeyPlace place = placeOf(index.segments, row->values);
            const std::optional<std::size_t> at =
                next < keys.size() && keys[next] == place ? std::optional(next) : keyAt(place, hashOf(place));
            if (!at)
                continue;
            next = *at + 1;
            RecordAccess::load(buffer, row);
            written(*at);
        }
    };
    database.transactions().isOpen() ? work() : database.transactions().run(work);
    return true;
}

} // namespace quendral
