#pragma once

#include "lib/exchange/exports.h"
#include "platform/base/value.h"

#include <optional>
#include <vector>

namespace quendral {

class Record;

/// What the records of an export put into the file of their definition, gathered in memory so that the file is
/// written whole or not at all.
class ExportContent {
public:
    ExportContent(const Table& table, const ExportDefinition& definition, LineDialect dialect);
    /// With a builder made before, which must outlive the content.
    ExportContent(const ExportDefinition& definition, const LineBuilder& builder);
    ExportContent(const ExportContent&) = delete;
    ExportContent& operator=(const ExportContent&) = delete;

    /// Starts the file with the descriptions as a line, for separated files.
    void addHeading();
    void add(const Record& record);
    /// Writes the file, replacing it or, for lines, appending to it. Raises FileError.
    void write(const QString& file, bool append) const;

private:
    const ExportDefinition& m_definition;
    std::optional<LineBuilder> m_ownBuilder;
    const LineBuilder& m_builder;
    QString m_text;
    std::vector<std::vector<Value>> m_tableRows;
};

/// The file of a definition with the extension that its kind takes.
QString withKindSuffix(const QString& file, FileKind kind);

/// Table files and sheets need a description, a type and a width for each column.
bool columnsAreComplete(const ExportDefinition& definition);

/// Lets a record's values choose the name of the file, and only its name.
QString expandedName(const QString& path, const Scope& scope);

} // namespace quendral
