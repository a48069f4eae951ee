#pragma once

#include <QString>

#include <optional>
#include <vector>

// Import and export definitions: how the rows of a table are written to a file and read from one. They are rows of
// `expimp`, per table and definition name: one settings row for each direction and a field line per value.

namespace quendral {

/// What `ei_filetype` holds.
enum class FileKind { None = 0, Fixed = 1, Separated = 2, Table = 3, Spreadsheet = 4, Xml = 5 };

/// The row kinds of `expimp` (`ei_type`).
namespace DefinitionRow {
inline constexpr auto exportSettings = "ET";
inline constexpr auto exportLine = "EF";
inline constexpr auto importSettings = "IT";
inline constexpr auto importLine = "IF";
} // namespace DefinitionRow

/// The definition that data forms, the import run form and rows without a name use.
inline constexpr auto standardDefinition = "STANDAARD";

/// A definition name as it is stored: trimmed and in capitals.
QString definitionName(const QString& name);

/// One value of an exported record.
struct ExportLine {
    QString description;
    QString expression; ///< an empty one exports `field`
    QString field;
    int from = 0;             ///< fixed columns: the first column, from 1; else the position
    int to = 0;               ///< fixed columns: the last column, included
    QString columnType = "C"; ///< table files and sheets: C, N or D
    int width = 10;
    int decimals = 0;

    QString effectiveExpression() const { return expression.trimmed().isEmpty() ? field.trimmed() : expression; }
};

struct ExportDefinition {
    QString table; ///< in capitals
    QString name;
    FileKind kind = FileKind::None;
    QString file;
    QString description;
    QString filter;
    QString filterForm;
    QString afterExport; ///< a script run on each exported record
    bool proposed = false;
    bool append = false;
    QString separator = ";";
    bool headings = false;
    QString xmlHeader, xmlDetail;
    std::vector<ExportLine> lines; ///< in their order

    /// The separator that the files use.
    QString effectiveSeparator() const { return separator.isEmpty() ? QString(";") : separator; }
};

/// One value that an import reads into a field.
struct ImportLine {
    QString description;
    QString field; ///< in capitals
    int from = 0;
    int to = 0;
    QString expression;   ///< "$" stands for the value read
    QString sourceColumn; ///< table files: the column that holds the value
};

struct ImportDefinition {
    QString table;
    QString name;
    FileKind kind = FileKind::None;
    QString file;
    QString description;
    bool emptyFirst = false;
    bool proposed = false;
    QString separator = ";";
    QString keyReference; ///< "m.kl_cod": the key field by its last part
    QString keyIndex;
    QString counter;               ///< numbers new records when the file has no key
    std::vector<ImportLine> lines; ///< the table's, shared by all its definitions
};

/// Names the rows that have no definition name, so that they belong to the standard definition.
void fillStandardDefinition();

/// Nothing when there is no settings row for that table and definition.
std::optional<ExportDefinition> findExportDefinition(const QString& table, const QString& name);
std::optional<ImportDefinition> findImportDefinition(const QString& table, const QString& name);

/// Both sides of a definition as the editor shows them: empty settings where there are no rows yet.
struct Definition {
    ExportDefinition exports;
    ImportDefinition imports;
};
Definition loadDefinition(const QString& table, const QString& name);

/// Replaces the definition's settings and export lines, and the table's import lines, in one transaction. Export
/// lines other than fixed columns are numbered in their order.
void saveDefinition(Definition definition);

/// Reads a list of export lines ("description;expression;from;to" a line, "*" for a comment). Raises FileError.
std::vector<ExportLine> readExportLineList(const QString& path);

/// The field that a key reference such as "m.kl_cod" or "weeg.wg_code" names: "kl_cod".
QString keyFieldOf(const QString& reference);

} // namespace quendral
