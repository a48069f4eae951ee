#include "platform/db/data.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/increments.h"
#include "platform/db/known_changes.h"
#include "platform/db/schema/layout.h"
#include "platform/db/writes.h"

#include <deque>
#include <limits>
#include <map>
#include <set>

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

void checkRule(const TableRule& rule, const Record& values)
{
    if (!rule.condition.matches(values))
        throw RuleError(rule.message);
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

/// Makes `row` what the record knows of its row, remembering what it knew before for as long as a rollback may come.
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

} // namespace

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

/// Gives the record what was written of its changed fields, where that differs by more than trailing blanks from
/// what it holds: a text cut to its width, an amount rounded to its decimals. The other fields hold what was read.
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

/// The row as the record's changed fields leave it, made to fit.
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

/// Whether nobody can have written the row since the record read it outside the open transaction.
bool isHeldAsRead(const Record& record, const Stored& known)
{
    return known->readStamp.known &&
           record.table().database().transactions().holdsAsRead(known->readStamp, record.table(), known->id);
}

/// How writeChanges() goes about a record.
struct Writing {
    bool deleting = false;
    /// The row is known to hold what the record read, and needs no comparing.
    bool unchangedSinceRead = false;
    /// The record then gets what reread() would give it.
    bool rereading = false;
    /// The fields that differ from what the record read, where the caller knows them already.
    const Fields* changed = nullptr;
};

void writeChanges(Record& record, OnConflict onConflict, Writing how = {})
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

} // namespace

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

/// Calls `refit` with each field whose value in the record is not what Field::fit() makes of it, and the value that it
/// makes. Member by member: most values of a wide row are empty texts and zeros, which fit as they are.
template <typename Refit>
void forEachMisfit(const Record& record, const Refit& refit)
{
    const Table::Layout& layout = record.table().layout();
    const std::byte* values = RecordAccess::values(record);
    for (std::size_t at = 0; at < layout.members.size(); ++at) {
        const Table::Layout::Member& member = layout.members[at];
        const Field& field = layout.fields[at];
        const std::byte* place = values + member.offset;
        bool fits = true;
        switch (member.type) {
        case MemberType::String: {
            const QString& text = *reinterpret_cast<const QString*>(place);
            fits = field.type != FieldType::Text ||
                   ((field.width <= 0 || text.size() <= field.width) && (text.isEmpty() || text.back() != u' '));
            break;
        }
        case MemberType::Int: fits = *reinterpret_cast<const int*>(place) == 0; break;
        case MemberType::Int64: fits = *reinterpret_cast<const qint64*>(place) == 0; break;
        case MemberType::Decimal: fits = reinterpret_cast<const Decimal*>(place)->isZero(); break;
        default: break; // a logical, a date or bytes fit any field of their type
        }
        if (!fits) {
            const Value value = record.get(field);
            if (Value fitted = field.fit(value); fitted != value)
                refit(field, std::move(fitted));
        }
    }
}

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

void update(Record& record, OnConflict onConflict)
{
    writeChanges(record, onConflict);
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

std::vector<RowId> rowsWritten(Connection& connection, const Table& table, const Fields& fields, const Fields& guarded,
                               bool live, const std::vector<RowValues>& rows)
{
    std::vector<RowId> written;
    written.reserve(rows.size());
    const std::size_t columns = 1 + fields.size() + guarded.size();
    const std::size_t perStatement = std::clamp<std::size_t>(20'000 / columns, 1, 500);
    const bool embedded = connection.dialect() == Dialect::SQLite;
    const auto column = [](std::size_t at) { return "v" + std::to_string(at); };
    for (std::size_t first = 0; first < rows.size(); first += perStatement) {
        const std::size_t last = std::min(rows.size(), first + perStatement);
        // The rows' values are a table of their own, which the update joins by id.
        Sql update = connection.sql(table);
        update.reserve((last - first) * columns, 128 + 24 * columns + (last - first) * columns * 5);
        update << "WITH given(";
        for (std::size_t at = 0; at < columns; ++at)
            update << (at ? "," : "") << column(at);
        update << ") AS (VALUES ";
        for (std::size_t at = first; at < last; ++at) {
            if (rows[at].values.size() != columns - 1)
                throw std::logic_error("A row of " + table.name().toStdString() + " with too few or too many values");
            (update << (at == first ? "(" : ",(")).bind(rows[at].id);
            for (const Value& value : rows[at].values)
                (update << ",").bind(value);
            update << ")";
        }
        // No statement of its own to undo: a failure ends the caller's transaction.
        update << ") " << (embedded ? "UPDATE OR FAIL " : "UPDATE ") << table << " SET ";
        for (std::size_t at = 0; at < fields.size(); ++at)
            update << (at ? "," : "") << col(*fields[at]) << "=" << column(1 + at);
        update << " FROM given WHERE " << idColumn << "=" << column(0);
        for (std::size_t at = 0; at < guarded.size(); ++at)
            update << " AND " << col(*guarded[at]) << (embedded ? " IS " : " IS NOT DISTINCT FROM ")
                   << column(1 + fields.size() + at);
        if (live) {
            update << " AND ";
            update.live();
        }
        update << " RETURNING " << idColumn;
        connection.run(update, [&](const ResultRow& row) { written.push_back(row.integer(0)); });
    }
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
