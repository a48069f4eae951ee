#pragma once

#include "platform/db/schema/field.h"
#include "platform/io/formats/staged_file.h"

#include <vector>

// Table files (.dbf), in Windows-1252. All of this raises FileError.

namespace quendral {

class Record;

/// Writes a table file of version 3, with a memo file (.dbt) beside it when it has memos. What that format lacks is
/// adapted: names are cut to ten characters and numbered when they then collide, a text of over 254 characters is a
/// memo, a date-time is a text ("2026-12-26 14:30:05"), and fields of bytes are left out.
class DbfWriter {
public:
    /// Nothing is there until finish().
    DbfWriter(const QString& path, std::vector<Field> fields);

    /// One value for each field. A number that is too wide for its field is an error.
    void addRow(const std::vector<Value>& values);
    /// The record's fields of the same names.
    void addRow(const Record& record);
    void finish(const StagedFile::LastWord& lastWord = {});

private:
    QByteArray header() const;
    QByteArray cell(const Field& field, const Value& value);
    QByteArray addMemo(const QString& text);

    std::vector<Field> m_fields;
    StagedFile m_file;
    std::optional<StagedFile> m_memos;
    quint32 m_rows = 0;
    quint32 m_nextMemoBlock = 1;
};

struct DbfTable {
    std::vector<Field> fields; ///< Named in lower case.
    std::vector<std::vector<Value>> rows;

    /// A row's value in the field of that name, in any case; null when there is no such field.
    Value value(size_t row, const QString& field) const;
};

/// The rows of a table file that are not deleted, with the memos of its .dbt or .fpt file.
DbfTable readDbf(const QString& path);

/// The same for the contents of the two files; `name` is what messages call it.
DbfTable parseDbf(QByteArrayView table, QByteArrayView memos, const QString& name);

} // namespace quendral
