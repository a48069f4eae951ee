#include "platform/db/increments.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/writes.h"

#include <map>
#include <set>

namespace quendral {
namespace {

using Fields = std::vector<const Field*>;

/// A copy of what a record knows, back to before the transaction, in which the fields have always had these values.
std::shared_ptr<StoredRow> withValues(const Stored& known, const Fields& fields, const std::vector<Value>& values)
{
    if (!known)
        return nullptr;
    // One that nothing else knows is changed where it is: a copy of a wide row costs more than the sums.
    auto row = known.use_count() == 1 ? std::const_pointer_cast<StoredRow>(known) : std::make_shared<StoredRow>(*known);
    for (std::size_t index = 0; index < fields.size(); ++index)
        row->values.set(*fields[index], values[index]);
    row->before = withValues(known->before, fields, values);
    return row;
}

Fields ownFields(const Table& table, const std::vector<std::pair<Operand, Decimal>>& amounts)
{
    Fields fields;
    for (const auto& [operand, amount] : amounts)
        fields.push_back(&table.own(*operand.field));
    return fields;
}

bool isRuled(const Table& table, const Fields& fields)
{
    return std::ranges::any_of(table.rules(),
                               [&](const TableRule& rule) { return readsAnyOf(rule.condition, fields); });
}

std::vector<Value> sumsOf(const Record& now, const Fields& fields,
                          const std::vector<std::pair<Operand, Decimal>>& amounts)
{
    std::vector<Value> sums(fields.size());
    for (std::size_t index = 0; index < fields.size(); ++index)
        sums[index] = fields[index]->fit(now.get(*fields[index]).number() + amounts[index].second);
    return sums;
}

/// Writes the sums into the row, and gives them to the record as what it holds.
void writeSums(Connection& connection, Record& record, const Fields& fields, const std::vector<Value>& sums)
{
    const Table& table = record.table();
    Sql update = connection.sql(table);
    update << "UPDATE " << table << " SET ";
    const char* joint = "";
    for (std::size_t index = 0; index < fields.size(); ++index)
        (update << std::exchange(joint, ",") << col(*fields[index]) << "=").bind(sums[index]);
    connection.run((update << " WHERE " << idColumn << "=").bind(record.rowId()));
}

/// The sums must never count as a change of the record's own, or saving it after a rollback would add them twice.
void takeSums(Record& record, const Fields& fields, const std::vector<Value>& sums)
{
    for (std::size_t index = 0; index < fields.size(); ++index)
        record.set(*fields[index], sums[index]);
    RecordAccess::setStored(record, withValues(RecordAccess::stored(record), fields, sums));
    record.table().database().transactions().noteChange(record.table(), record.rowId());
}

/// A row's sums, worked out and not yet written.
struct Summed {
    Record* record;
    Fields fields;
    std::vector<Value> sums;
};

/// Writes the sums of many rows of a table, those of rows that change the same fields by one statement, and gives them
/// to the records.
void writeAllSums(Connection& connection, const Table& table, const std::vector<Summed>& summed)
{
    std::map<Fields, std::vector<const Summed*>> alike;
    for (const Summed& one : summed)
        alike[one.fields].push_back(&one);
    for (const auto& [fields, group] : alike) {
        std::vector<RowValues> rows;
        rows.reserve(group.size());
        for (const Summed* one : group)
            rows.push_back({one->record->rowId(), one->sums});
        // Each row was read for this, or held since: none can be missing but one taken out of the table for good.
        if (rowsWritten(connection, table, fields, {}, false, rows).size() != rows.size())
            throw ConflictError("Dit record werd reeds door een andere gebruiker geschrapt");
        for (const Summed* one : group)
            takeSums(*one->record, fields, one->sums);
    }
}

const Record& liveRow(const std::vector<Stored>& rows)
{
    if (rows.empty() || rows.front()->deleted)
        throw ConflictError("Dit record werd reeds door een andere gebruiker geschrapt");
    return rows.front()->values;
}

} // namespace

void increment(Record& record, const std::vector<std::pair<Operand, Decimal>>& amounts)
{
    const Fields fields = ownFields(record.table(), amounts);
    std::vector<Value> sums;
    const Table& table = record.table();
    if (isRuled(table, fields)) {
        rewrite(record, fields, [&](StoredRow& row) {
            sums = sumsOf(row.values, fields, amounts);
            for (std::size_t index = 0; index < fields.size(); ++index)
                row.values.set(*fields[index], sums[index]);
        });
    } else {
        // Only the counters are read, while no one else can change them, and written back. The rest of the record
        // plays no part, so it may be one of which only some fields were read.
        if (record.isNew())
            throw std::logic_error("A new record of " + table.name().toStdString() + " has no row to change");
        Database& database = table.database();
        // The select only reads: the update is the one write.
        database.transactions().runStatement([&] {
            Connection& connection = database.connection();
            Sql select = connection.sql(table);
            (select.selectRows(&fields) << " WHERE " << idColumn << "=").bind(record.rowId());
            if (select.isFor(Dialect::PostgreSQL))
                select << " FOR UPDATE";
            std::vector<Stored> rows;
            connection.readRows(table, select, rows, &fields);
            sums = sumsOf(liveRow(rows), fields, amounts);
            writeSums(connection, record, fields, sums);
        });
    }
    takeSums(record, fields, sums);
}

namespace {

void incrementRows(const std::vector<Increment>& increments, const ReadMark& read)
{
    if (increments.empty())
        return;
    // One needs no transaction of its own.
    if (increments.size() == 1 && read.transaction == 0)
        return increment(*increments.front().record, increments.front().amounts);
    Database& database = increments.front().record->table().database();
    const auto incrementAll = [&] {
        // Rows of one table are read together; one whose table has a rule on a counter is changed on its own.
        std::map<const Table*, std::vector<const Increment*>> together;
        for (const Increment& one : increments) {
            const Table& table = one.record->table();
            if (one.record->isNew())
                throw std::logic_error("A new record of " + table.name().toStdString() + " has no row to change");
            if (&table.database() != &database || isRuled(table, ownFields(table, one.amounts)))
                increment(*one.record, one.amounts);
            else
                together[&table].push_back(&one);
        }
        Connection& connection = database.connection();
        constexpr std::size_t rowsPerStatement = 500;
        for (const auto& [table, group] : together) {
            // A row named twice would add to what was read before its first amounts were.
            std::set<RowId> named;
            for (const Increment* one : group)
                if (!named.insert(one->record->rowId()).second)
                    throw std::logic_error("A row of " + table->name().toStdString() + " is incremented twice");
            // Rows that nothing has written since they were read count from what was read; the others are read now.
            std::vector<bool> held(group.size());
            std::vector<const Increment*> unread;
            for (std::size_t at = 0; at < group.size(); ++at) {
                const Stored& stored = RecordAccess::stored(*group[at]->record);
                held[at] = stored && !stored->deleted &&
                           database.transactions().holdsSince(read, *table, group[at]->record->rowId());
                if (!held[at])
                    unread.push_back(group[at]);
            }
            Fields fields;
            for (const Increment* one : unread)
                for (const Field* field : ownFields(*table, one->amounts))
                    if (std::ranges::find(fields, field) == fields.end())
                        fields.push_back(field);
            std::map<RowId, Stored> now;
            for (std::size_t first = 0; first < unread.size(); first += rowsPerStatement) {
                Sql select = connection.sql(*table);
                select.selectRows(&fields) << " WHERE " << idColumn << " IN (";
                const char* joint = "";
                for (std::size_t at = first; at < std::min(unread.size(), first + rowsPerStatement); ++at)
                    (select << std::exchange(joint, ",")).bind(unread[at]->record->rowId());
                select << ")";
                if (select.isFor(Dialect::PostgreSQL))
                    select << " FOR UPDATE";
                std::vector<Stored> rows;
                connection.readRows(*table, select, rows, &fields);
                for (Stored& row : rows)
                    now.emplace(row->id, std::move(row));
            }
            std::vector<Summed> summed;
            summed.reserve(group.size());
            for (std::size_t at = 0; at < group.size(); ++at) {
                const Increment* one = group[at];
                const Record* row = nullptr;
                if (held[at]) {
                    row = &RecordAccess::stored(*one->record)->values;
                } else {
                    const auto found = now.find(one->record->rowId());
                    if (found == now.end())
                        throw ConflictError("Dit record werd reeds door een andere gebruiker geschrapt");
                    row = &liveRow({found->second});
                }
                Fields changed = ownFields(*table, one->amounts);
                std::vector<Value> sums = sumsOf(*row, changed, one->amounts);
                summed.push_back({one->record, std::move(changed), std::move(sums)});
            }
            writeAllSums(connection, *table, summed);
        }
    };
    // Inside the caller's transaction, whose failure undoes them with the rest, a savepoint of their own would only
    // cost: SQLite keeps each page that they change to undo them, and once those are more than a few it writes them to
    // a temporary file, as the counters of a note's articles that lie on many pages are.
    if (database.transactions().isOpen())
        incrementAll();
    else
        database.transactions().run(incrementAll);
}

} // namespace

void incrementEach(const std::vector<Increment>& increments)
{
    incrementRows(increments, {});
}

ReadMark markRead()
{
    return currentDatabase().transactions().mark();
}

void incrementEach(const std::vector<Increment>& increments, const ReadMark& read)
{
    incrementRows(increments, read);
}

Decimal increment(Record& record, Operand operand, Decimal amount)
{
    increment(record, {{operand, amount}});
    return record.get(record.table().own(*operand.field)).number();
}

} // namespace quendral
