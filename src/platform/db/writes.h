#pragma once

// What the writes of one row (data.cpp), of many rows (many_rows.cpp) and the increments (increments.cpp) share. Only
// this folder includes it.

#include "platform/db/condition.h"
#include "platform/db/data.h"
#include "platform/db/engine/stored_row.h"
#include "platform/db/schema/layout.h"

#include <functional>
#include <memory>

namespace quendral {

class Connection;

/// Whether the condition reads any of these fields: a table's rule that does must be checked on the row as written.
bool readsAnyOf(const Condition& condition, const FieldList& fields);

/// Reads the record's row, lets `change` work on it and writes `fields` back, while no one else can touch the row.
void rewrite(const Record& record, const FieldList& fields, const std::function<void(StoredRow&)>& change);

/// Raises RuleError when the values break the rule.
void checkRule(const TableRule& rule, const Record& values);

/// What the record knows of its row, which it must have read whole to write it.
const Stored& rowOf(const Record& record);
/// Makes `row` what the record knows of its row, remembering what it knew before for as long as a rollback may come.
void remember(Record& record, std::shared_ptr<StoredRow> row, Stored before);

/// Gives the record what was written of its changed fields, where that differs by more than trailing blanks from
/// what it holds: a text cut to its width, an amount rounded to its decimals. The other fields hold what was read.
void takeWritten(Record& record, const FieldList& changed, const Record& written);
/// The row as the record's changed fields leave it, made to fit.
std::shared_ptr<StoredRow> writtenRow(const Record& record, const Stored& known, const FieldList& changed);
/// Whether nobody can have written the row since the record read it outside the open transaction.
bool isHeldAsRead(const Record& record, const Stored& known);

/// How writeChanges() goes about a record.
struct Writing {
    bool deleting = false;
    /// The row is known to hold what the record read, and needs no comparing.
    bool unchangedSinceRead = false;
    /// The record then gets what reread() would give it.
    bool rereading = false;
    /// The fields that differ from what the record read, where the caller knows them already.
    const FieldList* changed = nullptr;
};

/// Writes the record's changed fields, or marks its row deleted, as update() and remove() do.
void writeChanges(Record& record, OnConflict onConflict, Writing how = {});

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

/// A row of rowsWritten(): which it is, and its values in the order of the statement's fields and then of its guards.
struct RowValues {
    RowId id;
    std::vector<Value> values;
};

/// Gives many rows of a table values of their own, a few hundred rows a statement, and returns the ids of those it
/// wrote: each row only while it holds what it is given for the `guarded` fields, and while it is live where `live`
/// says so. Inside a transaction it takes no savepoint: a failure ends the caller's transaction.
std::vector<RowId> rowsWritten(Connection& connection, const Table& table, const FieldList& fields,
                               const FieldList& guarded, bool live, const std::vector<RowValues>& rows);

} // namespace quendral
