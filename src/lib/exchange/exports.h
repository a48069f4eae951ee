#pragma once

#include "lib/exchange/definitions.h"
#include "platform/expr/expression.h"

#include <optional>

namespace quendral {

struct Field;
class Record;
class Scope;
class Table;
struct ExportRequest;

/// The two ways of laying out a record's line: the export of one saved record, which ends every field with the
/// separator, and the run over a table, which separates them.
enum class LineDialect { OneRecord, Run };

/// Lays out the lines of a fixed or separated file, and the values of table files and XML, by a definition.
class LineBuilder {
public:
    LineBuilder(const Table& table, const ExportDefinition& definition, LineDialect dialect);

    /// The record's line, without its line end.
    QString line(const Record& record) const;
    /// The descriptions, laid out as a line.
    QString heading() const;
    /// Each line's value as text, as separated files and XML take it; empty where the line has no expression.
    std::vector<QString> texts(const Record& record) const;

private:
    struct Column {
        Expression expression;
        int width = 12; ///< of a number's text
        int decimals = 4;
        int from = 0;
        int to = 0;
        QString description;
        const Field* field = nullptr; ///< of an expression that is a field's name alone
    };
    QString layout(const std::vector<QString>& texts, bool fixed) const;

    const ExportDefinition& m_definition;
    LineDialect m_dialect;
    const Table& m_table;
    std::vector<Column> m_columns;
    int m_length = 0;
};

/// Runs an export definition over its table and writes the file whole; then it runs the after-export script on each
/// exported record and marks it. Returns the file's path; nothing when there is no such definition, the run was
/// stopped or the file could not be written (which is reported, naming the file).
std::optional<QString> exportfile(const ExportRequest& request);

/// Adds the line of one record to the file of a definition of type 1 or 2, under the record's lock. True when the
/// line was written or the definition's filter left the record out; false when there is no such definition, the
/// record is locked elsewhere or the file could not be written.
bool exportRecord(const Record& record, const QString& definition);

/// Reads the import file of a table's definition into it. Returns an empty text, or what went wrong; nothing changes
/// when the definition, the key or the file is missing.
QString importfile(const QString& table, const QString& definition);

/// The file that a stored name means for a record: "[expression]" parts of its last part are the record's values,
/// which cannot lead elsewhere; "c:\\" is the program folder.
QString exportFilePath(const QString& stored, const Scope& scope);

/// The per-record export script of a table and definition, in the dossier's folder Export.
QString exportScriptPath(const QString& table, const QString& definition);
/// The script run after an import into a table, in the dossier's folder Import.
QString importScriptPath(const QString& table);

} // namespace quendral
