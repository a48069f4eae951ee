#pragma once

// One lookup or update in a table that is known by name only, as in an expression or a definition. The key is that of
// the whole index `tag`, as values or as one padded text. No work area moves. With a struct at hand, use find().

#include "platform/db/record.h"

namespace quendral {

/// The field, padded to its width; without such a row, the blank of its type.
Value GetDataField(const QString& table, const QString& tag, const Key& key, const QString& field,
                   bool* found = nullptr);
/// Without such a row, a new record in which every field is blank.
Row GetDataRecord(const QString& table, const QString& tag, const Key& key, bool* found = nullptr);
/// Passes back what GetDataRecord() gives.
bool RecordExists(const QString& table, const QString& tag, const Key& key, Row* record = nullptr);

/// False when there is no such row or someone has it locked.
bool UpdateDataField(const QString& table, const QString& tag, const Key& key, const QString& field,
                     const Value& value);

enum class UpdateResult { Updated = 0, NotFound = 1, Locked = 2, NoPrimaryIndex = 3 };

/// Overwrites the row that has the record's primary key with the record's fields of the same names.
UpdateResult UpdateDataRecord(const QString& table, const Record& record);

/// Empty when the table has none.
QString GetPrimaryIndex(const QString& table);

/// Takes the trailing blanks off each text.
Record& trim_object(Record& record);

/// The names of the fields that are changed in an area's row, each followed by " ; ", or "GEEN" (none).
QString UpdatedFields(const QString& alias);

} // namespace quendral
