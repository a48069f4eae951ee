#pragma once

#include "platform/report/output/file_output.h"

#include <span>

namespace quendral {

/// The kinds of file. `FlatSheet` and `Table` hold the rows themselves, without the report.
enum class FileType { Pdf, Word, Sheet, Html, WordFlow, FlatSheet, Text, Table };

struct FileTypeInfo {
    FileType type;
    const char* label;
    /// Empty when a name is taken as it is.
    const char* extension;
    std::optional<ReportFormat> format;
};

const FileTypeInfo& infoOf(FileType type);

/// Those that the print dialogs offer.
std::span<const FileTypeInfo> offeredFileTypes();

/// The first offered type that has the extension of this file. Raises Error when there is none.
FileType fileTypeOf(const QString& path);

/// The path with its file's name in lower case and with the type's extension.
QString pathFor(const QString& path, FileType type);

} // namespace quendral
