#pragma once

#include "platform/db/record.h"

#include <span>
#include <vector>

namespace quendral {

// The documents of the commercial side (orders, delivery notes, invoices, return notes) name the same fields with the
// same suffix under a prefix of their own: `ho_klt`, `hl_klt`, `hf_klt`, `hr_klt`. The procedures that turn one into
// another are written once over those suffixes, and a conversion is a table of them.

/// The prefix of a table's fields, with its underscore: "hl_" for f_hlpx.
QString fieldPrefix(const Table& table);

/// The value of a field given by its suffix: `field(order, "klt")`. Raises DbError for one the table lacks.
Value field(const Record& record, const QString& suffix);
void setField(Record& record, const QString& suffix, const Value& value);

/// A field of the target and the suffix it is copied from; the same suffix when `from` is empty.
struct FieldCopy {
    const char* to;
    const char* from = nullptr;
};

/// Copies fields from one document's record into another's, by suffix.
void copyFields(const Record& from, Record& to, std::span<const FieldCopy> fields);

/// The same copy with its fields looked up once, for the many lines of a run.
class FieldMap {
public:
    FieldMap(const Table& from, const Table& to, std::span<const FieldCopy> fields);
    void copy(const Record& from, Record& to) const;
    /// copy() onto a new record that holds its initial values yet: a blank is left to the fields that hold one.
    void copyOntoNew(const Record& from, Record& to) const;

private:
    struct Pair {
        const Field* source;
        const Field* target;
        /// What the target holds in a new record when that is a blank, else null.
        Value blank;
    };
    std::vector<Pair> m_fields;
};

/// The field of a suffix, as field() finds it.
const Field& fieldBySuffix(const Table& table, const QString& suffix);

} // namespace quendral
