#include "platform/db/data.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/increments.h"
#include "platform/db/known_changes.h"
#include "platform/db/schema/layout.h"
#include "platform/db/writes.h"

#include <limits>
#include <map>

namespace quendral {

using Fields = std::vector<const Field*>;

bool readsAnyOf(const Condition& condition, const Fields& fields)
{
    const Fields read = condition.fields();
    return std::find_first_of(read.begin(), read.end(), fields.begin(), fields.end()) != read.end();
}

namespace {

Stretch rowsWithKey(const Index& index, const Key& key)
{
    const KeyPlace place = placeOf(index.segments, key);
    return {.table = *index.table, .ordering = index.segments, .index = &index, .start = place, .end = place};
}

void checkUnreferenced(const Record& record)
{
    for (const Restriction& restriction : record.table().restrictions()) {
        const Table& other = tableNamed(restriction.table);
        Cursor referring(other);
        bool isBlank = true; // Rows that refer to nothing do not refer to this one.
        for (const auto& [theirs, ours] : restriction.links) {
            referring.where(col(other.field(theirs)) == record.get(*ours));
            isBlank = isBlank && record.get(*ours).isEmpty();
        }
        if (!isBlank && !referring.isEmpty())
            throw ReferencedError("Dit record wordt nog gebruikt in een andere tabel\n" + other.name());
    }
}

} // namespace

void checkRule(const TableRule& rule, const Record& values)
{
    if (!rule.condition.matches(values))
        throw RuleError(rule.message);
}

const Stored& rowOf(const Record& record)
{
    if (record.isNew())
        throw std::logic_error("A new record of " + record.table().name().toStdString() + " has no row to change");
    const Stored& row = RecordAccess::stored(record);
    if (row->partial)
        throw std::logic_error("A record of " + record.table().name().toStdString() +
                               " of which only some fields were read cannot be written");
    return row;
}

void remember(Record& record, std::shared_ptr<StoredRow> row, Stored before)
{
    Transactions& transactions = record.table().database().transactions();
    transactions.noteChange(record.table(), row->id);
    row->outcome = transactions.outcome();
    if (row->outcome && before && before->outcome) {
        const Outcome& decider = before->outcome->decider();
        if (&decider == row->outcome.get())
            before = Stored(before->before);
        else if (decider.state == Outcome::State::Kept)
            before->before.reset();
    }
    if (row->outcome)
        row->before = std::move(before);
    RecordAccess::setStored(record, std::move(row));
}

void rewrite(const Record& record, const Fields& fields, const std::function<void(StoredRow&)>& change)
{
    const Table& table = record.table();
    Database& database = table.database();
    database.transactions().run([&] {
        Connection& connection = database.connection();
        const Stored current = connection.readRow(table, rowOf(record)->id, true);
        if (!current || current->deleted)
            throw ConflictError("Dit record werd reeds door een andere gebruiker geschrapt");
        StoredRow row = *current;
        change(row);
        for (const TableRule& rule : table.rules()) {
            if (!row.deleted && readsAnyOf(rule.condition, fields))
                checkRule(rule, row.values);
        }
        Sql update = connection.sql(table);
        update << "UPDATE " << table << " SET ";
        const char* joint = "";
        for (const Field* field : fields)
            (update << std::exchange(joint, ",") << col(*field) << "=").bind(row.values.get(*field));
        if (row.deleted)
            (update << joint << deletedColumn << "=").bind(true);
        connection.run((update << " WHERE " << idColumn << "=").bind(row.id));
    });
}

namespace {

/// Writes the changed fields in one statement that finds the row only while it is live and still holds what the record
/// knows of the fields that `onConflict` guards. False when it did not, so that nothing was written: the caller reads
/// the row to say why, or finds that the values differ only in how the engine holds them.
///
/// With `rereading` the row is to be known as it is once written. `current` then says that nobody, on any connection,
/// has written to the database since the row was read outside a transaction, so that it held what the record knew and
/// now holds what was written. Otherwise PostgreSQL gives the row back in `returned`, with the write. `heldAsRead`
/// says that the caller knows already that the row holds what was read.
bool writeIfUnchanged(const Record& record, const Stored& known, const Fields& changed, const Record& values,
                      OnConflict onConflict, bool rereading = false, Stored* returned = nullptr,
                      bool* current = nullptr, bool heldAsRead = false)
{
    const Table& table = record.table();
    for (const TableRule& rule : table.rules()) {
        if (readsAnyOf(rule.condition, changed))
            return false; // A rule reads the row as it is now.
    }
    Database& database = table.database();
    qint64 found = 0;
    database.transactions().runStatement([&] {
        Connection& connection = database.connection();
        const char* same = connection.dialect() == Dialect::SQLite ? " IS " : " IS NOT DISTINCT FROM ";
        Sql update = connection.sql(table);
        const std::size_t guarded = onConflict == OnConflict::Overwrite ? 0
                                    : onConflict == OnConflict::Raise   ? changed.size()
                                                                        : table.fields().size();
        update.reserve(changed.size() + guarded + 1, 64 + 48 * (changed.size() + guarded));
        update << "UPDATE " << table << " SET ";
        const char* joint = "";
        for (const Field* field : changed)
            (update << std::exchange(joint, ",") << col(*field) << "=").bind(values.get(*field));
        (update << " WHERE " << idColumn << "=").bind(known->id) << " AND ";
        update.live();
        const auto guard = [&](const Field& field) {
            (update << " AND " << col(field) << same).bind(known->values.get(field));
        };
        if (onConflict == OnConflict::RaiseOnAnyField) {
            for (const Field& field : table.fields())
                guard(field);
        } else if (onConflict == OnConflict::Raise) {
            for (const Field* field : changed)
                guard(*field);
        }
        // Only inside a transaction does the stamp tell what other connections have committed. One that has written
        // other rows already knows what it wrote.
        if (rereading)
            *current = heldAsRead || (known->readStamp.known && connection.writeStamp() == known->readStamp) ||
                       database.transactions().holdsAsRead(known->readStamp, table, known->id);
        // SQLite keeps the rows of a RETURNING in a table of its own first, which costs it more than reading the row
        // again.
        if (!rereading || *current || connection.dialect() == Dialect::SQLite)
            return void(found = connection.runCounted(update));
        std::vector<Stored> rows;
        connection.readRows(table, update.returnRows(), rows);
        found = qint64(rows.size());
        if (found == 1)
            *returned = std::move(rows.front());
    });
    return found == 1;
}

/// What reread() does, for a record that may have been written in the open transaction: what is read then goes with
/// that transaction, so that a rollback forgets it as it forgets the write.
void rereadWritten(Record& record)
{
    const Stored written = RecordAccess::stored(record);
    const Stored row = record.table().database().connection().readRow(record.table(), record.rowId());
    if (!row || row->deleted)
        return;
    if (written && written->outcome) {
        const auto read = std::const_pointer_cast<StoredRow>(row);
        read->outcome = written->outcome;
        read->before = written->before;
    }
    RecordAccess::load(record, row);
}

} // namespace

void takeWritten(Record& record, const Fields& changed, const Record& written)
{
    const Table& table = record.table();
    const Table::Layout& layout = table.layout();
    std::byte* mine = RecordAccess::values(record);
    const std::byte* stored = RecordAccess::values(written);
    for (const Field* field : changed) {
        const Table::Layout::Member& member = layout.memberOf(table.own(*field));
        if (!Table::Layout::holdsSame(member, mine, stored))
            Table::Layout::assign(member, mine, stored);
    }
}

std::shared_ptr<StoredRow> writtenRow(const Record& record, const Stored& known, const Fields& changed)
{
    std::shared_ptr<StoredRow> written;
    if (record.table().isLike(known->values.table())) {
        written = std::make_shared<StoredRow>(known->values);
        RecordAccess::setTable(written->values, record.table());
    } else {
        written = std::make_shared<StoredRow>(record.table());
        written->values.copyFrom(known->values);
    }
    written->id = known->id;
    for (const Field* field : changed)
        written->values.set(*field, field->fit(record.get(*field)));
    return written;
}

bool isHeldAsRead(const Record& record, const Stored& known)
{
    return known->readStamp.known &&
           record.table().database().transactions().holdsAsRead(known->readStamp, record.table(), known->id);
}

void writeChanges(Record& record, OnConflict onConflict, Writing how)
{
    const bool deleting = how.deleting;
    const Stored known = rowOf(record);
    Fields found;
    const Fields& changed = how.changed ? *how.changed : (found = record.changedFields());
    if (changed.empty() && !deleting) {
        if (how.rereading)
            rereadWritten(record);
        return;
    }
    std::shared_ptr<StoredRow> written = writtenRow(record, known, changed);
    written->deleted = deleting;

    // A row that nobody can have written since it was read needs no comparing, and holds what was written once it is.
    const bool heldAsRead = onConflict != OnConflict::Overwrite && isHeldAsRead(record, known);
    const bool unchanged = how.unchangedSinceRead || heldAsRead;
    Stored returned;
    bool current = false;
    if (!deleting &&
        writeIfUnchanged(record, known, changed, written->values, unchanged ? OnConflict::Overwrite : onConflict,
                         how.rereading, &returned, &current, heldAsRead)) {
        if (returned) {
            written = std::const_pointer_cast<StoredRow>(returned);
            record.copyFrom(written->values);
        } else {
            takeWritten(record, changed, written->values);
        }
        remember(record, written, known);
        if (how.rereading && !returned && !current)
            rereadWritten(record);
        return;
    }
    rewrite(record, changed, [&](StoredRow& row) {
        if (deleting)
            checkUnreferenced(row.values);
        row.deleted = deleting;
        if (onConflict == OnConflict::RaiseOnAnyField) {
            for (const Field& field : record.table().fields())
                if (row.values.get(field) != known->values.get(field))
                    throw ConflictError(QString("Een andere gebruiker heeft dit veld intussen gewijzigd\n%1")
                                            .arg(field.caption.isEmpty() ? field.name : field.caption));
        }
        for (const Field* field : changed) {
            if (onConflict == OnConflict::Raise && row.values.get(*field) != record.getStored(*field))
                throw ConflictError(QString("Een andere gebruiker heeft dit veld intussen gewijzigd\n%1")
                                        .arg(field->caption.isEmpty() ? field->name : field->caption));
            row.values.set(*field, written->values.get(*field));
        }
    });
    takeWritten(record, changed, written->values);
    remember(record, written, known);
    if (how.rereading)
        rereadWritten(record);
}

bool readByKey(Record& record, const Index& index, const Key& key)
{
    const std::vector<Stored> rows = rowsWithKey(index, key).read(1);
    if (!rows.empty())
        RecordAccess::load(record, rows.front());
    return !rows.empty();
}

bool readById(Record& record, RowId id)
{
    const Stored row = record.table().database().connection().readRow(record.table(), id);
    if (!row || row->deleted)
        return false;
    RecordAccess::load(record, row);
    return true;
}

std::optional<Row> find(const Index& index, const Key& key)
{
    Row row(*index.table);
    return readByKey(row, index, key) ? std::optional(row) : std::nullopt;
}

std::optional<Row> findById(const Table& table, RowId id)
{
    Row row(table);
    return readById(row, id) ? std::optional(row) : std::nullopt;
}

OpeningRead allRowsReadAhead(const Index& index, const std::vector<Operand>& texts)
{
    const Table& table = *index.table;
    Sql select(Dialect::SQLite, &table);
    select.selectRows() << " WHERE ";
    select.live();
    for (const Operand& text : texts)
        select << " AND typeof(" << text << ")='text'";
    if (!index.condition.isAlways())
        (select << " AND ").literal(index.condition);
    const char* joint = " ORDER BY ";
    for (const Segment& segment : index.segments)
        select << std::exchange(joint, ",") << segment << (segment.descending ? " DESC" : "");
    return {.table = &table, .statement = (select << "," << idColumn).text()};
}

std::string keyReadStatement(const Index& index)
{
    return rowsWithKey(index, wholeKey(index.segments, Key())).readStatements(Dialect::SQLite).front();
}

bool takeReadAhead(const OpeningRead& read, Record& buffer, const std::function<void()>& each)
{
    std::optional<std::vector<Stored>> rows = read.table->database().connection().takeRowsReadAhead(read.statement);
    if (!rows)
        return false;
    for (Stored& row : *rows) {
        RecordAccess::load(buffer, std::move(row));
        each();
    }
    return true;
}

void readEach(Record& buffer, const Index& index, const std::vector<Key>& keys,
              const std::function<void(std::size_t)>& found, const std::vector<Operand>& only)
{
    const Table& table = *index.table;
    FieldList fields;
    for (const Operand& operand : only)
        fields.push_back(&table.own(*operand.field));
    if (!fields.empty()) {
        // The key's fields tell which key a row answers.
        for (const Segment& segment : index.segments)
            if (const Field* field = &table.own(*segment.field); std::ranges::find(fields, field) == fields.end())
                fields.push_back(field);
    }
    // Keys alike in all but their last part make one statement, which asks for the last part IN a list.
    struct Alike {
        KeyPlace before;
        std::map<Value, std::vector<std::size_t>> wanted; ///< by the last part, as the index holds it
    };
    std::map<KeyPlace, Alike> groups; // by the parts before the last, and their number
    for (std::size_t at = 0; at < keys.size(); ++at) {
        KeyPlace place = placeOf(index.segments, keys[at]);
        if (place.empty()) {
            const Stretch first{.table = table,
                                .ordering = index.segments,
                                .index = &index,
                                .only = fields.empty() ? nullptr : &fields};
            const std::vector<Stored> rows = first.read(1);
            if (!rows.empty()) {
                RecordAccess::load(buffer, rows.front());
                found(at);
            }
            continue;
        }
        const Value last = place.back();
        place.pop_back();
        KeyPlace group = place;
        group.emplace_back(static_cast<qint64>(place.size()));
        Alike& alike = groups[group];
        alike.before = std::move(place);
        // The keys mostly come in order, as the lines of a document name them: each then goes to the end at once.
        alike.wanted.try_emplace(alike.wanted.end(), last)->second.push_back(at);
    }
    constexpr std::size_t mostValues = 500;
    constexpr std::size_t mostRows = std::numeric_limits<qint32>::max();
    for (auto& [group, alike] : groups) {
        const Segment& segment = index.segments[alike.before.size()];
        const Ordering reached(index.segments.begin(), index.segments.begin() + qsizetype(alike.before.size()) + 1);
        std::vector<Value> values;
        for (auto next = alike.wanted.begin(); next != alike.wanted.end();) {
            values.clear();
            // The rows come in the order of the index, which is mostly that of the list: each is looked for after the
            // one before it first.
            auto expected = next;
            for (; next != alike.wanted.end() && values.size() < mostValues; ++next)
                values.push_back(next->first);
            const Stretch rows{.table = table,
                               .ordering = index.segments,
                               .index = &index,
                               .condition = static_cast<const Operand&>(segment).in(values),
                               .start = alike.before,
                               .end = alike.before,
                               .only = fields.empty() ? nullptr : &fields};
            // In the order of the index, so that the first row of each key comes first, as find() reads it.
            for (const Stored& row : rows.read(mostRows)) {
                const Value value = std::move(placeOf(reached, row->values).back());
                const auto wanted =
                    expected != alike.wanted.end() && expected->first == value ? expected : alike.wanted.find(value);
                if (wanted == alike.wanted.end())
                    continue;
                expected = std::next(wanted);
                if (wanted->second.empty())
                    continue;
                RecordAccess::load(buffer, row);
                for (const std::size_t at : std::exchange(wanted->second, {}))
                    found(at);
            }
        }
    }
}

bool exists(const Index& index, const Key& key)
{
    return rowsWithKey(index, key).hasRows();
}

bool reread(Record& record)
{
    return readById(record, record.rowId());
}

namespace {

/// Gives `written`, of the record's table, the record's values as Field::fit() makes them fit, and says whether any
/// had to be made to.
bool fitInto(Row& written, const Record& record)
{
    record.table().layout().assign(RecordAccess::values(written), RecordAccess::values(record));
    bool refitted = false;
    forEachMisfit(record, [&](const Field& field, const Value& fitted) {
        written.set(field, fitted);
        refitted = true;
    });
    return refitted;
}

/// With `only`, the statement names those fields and any other that holds what a new record does not.
void insert(Record& record, bool rereading, const FieldList* only = nullptr)
{
    const Table& table = record.table();
    auto written = std::make_shared<StoredRow>(table);
    FieldList named;
    if (only) {
        const Table::Layout& layout = table.layout();
        std::vector<bool> listed(layout.fields.size());
        for (const Field* field : *only)
            listed[&table.own(*field) - layout.fields.data()] = true;
        // A new row already holds the initial values; the fields left out are only compared with them. A blank is
        // every column's default whatever declared it, a declared initial value only that declaration's.
        const std::byte* values = RecordAccess::values(record);
        const std::byte* initial = RecordAccess::values(written->values);
        named.reserve(only->size());
        for (std::size_t at = 0; at < layout.fields.size(); ++at) {
            const Field& field = layout.fields[at];
            if (listed[at] || !field.initial.isNull() || !Table::Layout::holdsSame(layout.members[at], values, initial))
                named.push_back(&field);
        }
    }
    const bool refitted = fitInto(written->values, record);
    for (const TableRule& rule : table.rules())
        checkRule(rule, written->values);

    Database& database = table.database();
    // As for an update, SQLite reads the row more cheaply than it returns it.
    const bool returning = rereading && database.connection().dialect() == Dialect::PostgreSQL;
    database.transactions().runStatement([&] {
        Connection& connection = database.connection();
        if (returning)
            written = std::const_pointer_cast<StoredRow>(connection.insertReturning(written->values));
        else if (only)
            written->id = connection.insertRow(written->values, named);
        else
            written->id = connection.insertRow(written->values);
    });
    // The record holds what was written already, unless a value was made to fit or the server gave the row back.
    if (refitted || returning)
        record.copyFrom(written->values);
    remember(record, written, nullptr);
    if (rereading && !returning)
        rereadWritten(record);
}

} // namespace

void insert(Record& record)
{
    insert(record, false);
}

void insertFields(Record& record, const FieldList& fields)
{
    insert(record, false, &fields);
}

void update(Record& record, OnConflict onConflict)
{
    writeChanges(record, onConflict);
}

void save(Record& record)
{
    record.isNew() ? insert(record) : update(record);
}

void saveAndReread(Record& record)
{
    record.isNew() ? insert(record, true) : writeChanges(record, OnConflict::Raise, {.rereading = true});
}

void saveAndReread(Record& record, const Fields& changed)
{
    record.isNew() ? insert(record, true)
                   : writeChanges(record, OnConflict::Raise, {.rereading = true, .changed = &changed});
}

void remove(Record& record)
{
    writeChanges(record, OnConflict::Raise, {.deleting = true});
}

void recall(Record& record)
{
    const Table& table = record.table();
    Database& database = table.database();
    database.transactions().run([&] {
        Sql update = database.connection().sql();
        (update << "UPDATE " << table << " SET " << deletedColumn << "=").bind(false);
        database.connection().run((update << " WHERE " << idColumn << "=").bind(record.rowId()));
        database.transactions().noteChange(table, record.rowId());
    });
    reread(record);
}

void eraseTable(const Table& table)
{
    Database& database = table.database();
    database.transactions().run([&] {
        database.connection().run(database.connection().sql() << "DELETE FROM " << table);
        database.transactions().noteChange(table, 0);
    });
}

const Table* findTable(const QString& name)
{
    return currentDatabase().schema().find(name);
}

const Table& tableNamed(const QString& name)
{
    return currentDatabase().schema().table(name);
}

} // namespace quendral
