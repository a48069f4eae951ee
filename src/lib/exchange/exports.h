#pragma once

#include "lib/exchange/definitions.h"
#include "platform/expr/expression.h"

#include <QVarLengthArray>

#include <limits>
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
    /// The record's line as its file holds it: in Windows-1252, with its line end.
    QByteArray encodedLine(const Record& record) const;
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
    /// The column's value on the record, as a line lays it out.
    Value valueOf(const Column& column, const Record& record, const Scope& scope, bool fixed) const;
    QString layout(const std::vector<QString>& texts, bool fixed) const;
    /// What a separated line holds in each of its columns, and how many separators follow them.
    struct SeparatedLine {
        QVarLengthArray<const QString*, 64> fields;
        qsizetype separators = 0;
    };
    SeparatedLine separated(const std::vector<QString>& texts, bool filled) const;

    const ExportDefinition& m_definition;
    LineDialect m_dialect;
    const Table& m_table;
    std::vector<Column> m_columns;
    int m_length = 0;
    /// Of a separated line that encodedLine() writes: the column that each place shows (none: a blank, or nothing
    /// in the last place of a run), how many separators follow the places, and the separator in Windows-1252.
    std::vector<const Column*> m_shown;
    qsizetype m_separators = 0;
    QByteArray m_separator;
};

/// Runs an export definition over its table and writes the file whole; then it runs the after-export script on each
/// exported record and marks it. Returns the file's path; nothing when there is no such definition, the run was
/// stopped or the file could not be written (which is reported, naming the file).
std::optional<QString> exportfile(const ExportRequest& request);

/// Adds the line of one record to the file of a definition of type 1 or 2, under the record's lock. True when the
/// line was written or the definition's filter left the record out; false when there is no such definition, the
/// record is locked elsewhere or the file could not be written.
bool exportRecord(const Record& record, const QString& definition);

/// A line of an import file that the run remarks on: by its number, counted from 1.
struct ImportLineNote {
    int line = 0;
    QString text;

    bool operator==(const ImportLineNote&) const = default;
};

/// What an import run did. Every line read is stored or refused, whole: read() == stored() + refused.size(). A value
/// that its field cannot hold whole refuses its line.
struct ImportResult {
    QString failure; ///< why the run did not begin, in which case nothing changed; empty when it ran
    int read = 0;    ///< lines of the file, or records of a table file
    int added = 0;
    int updated = 0;
    std::vector<ImportLineNote> refused;    ///< with the reason
    std::vector<ImportLineNote> incomplete; ///< a line with fewer fields than the import reads, the rest stored empty
    std::vector<ImportLineNote> repeated;   ///< a key that an earlier line of the same file had, which it updated
    QString scriptFailure; ///< why the table's import script, run once the lines were stored, failed; empty when not

    int stored() const { return added + updated; }
    /// The counts and then the remarks, a line each, for the log and the user; beyond `most` remarks, how many more.
    QString summary(const QString& table, int most = std::numeric_limits<int>::max()) const;
};

/// Reads the import file of a table's definition into it, a line at a time: each line is stored whole or refused
/// with its reason. Nothing changes when the definition, the key or the file is missing.
ImportResult importRun(const QString& table, const QString& definition);
/// The same, giving only what kept it from running: empty when it ran.
QString importfile(const QString& table, const QString& definition);

/// The file that a stored name means for a record: "[expression]" parts of its last part are the record's values,
/// which cannot lead elsewhere; "c:\\" is the program folder.
QString exportFilePath(const QString& stored, const Scope& scope);

/// The per-record export script of a table and definition, in the dossier's folder Export.
QString exportScriptPath(const QString& table, const QString& definition);
/// The script run after an import into a table, in the dossier's folder Import.
QString importScriptPath(const QString& table);

} // namespace quendral
