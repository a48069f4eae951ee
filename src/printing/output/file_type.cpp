/*
 * Keeps one constant table that ties each kind of file to its label, extension and report format.
 * The path functions read the same table, so one row decides both how a path's type is recognised
 * and how a path is completed.
 */
#include "printing/output/file_type.h"

#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

// The order matters: the offered types are the rows before Text, and of two offered rows with one
// extension the first wins, so "brief.doc" gives Word and not WordFlow.
constexpr FileTypeInfo fileTypes[] = {
    {FileType::Pdf, "PDF", "pdf", ReportFormat::Pdf},
    {FileType::Word, "Word", "doc", ReportFormat::Word},
    {FileType::Sheet, "Excel (layout)", "xls", ReportFormat::Sheet},
    {FileType::Html, "HTML", "html", ReportFormat::Html},
    {FileType::WordFlow, "Word (flow)", "doc", ReportFormat::WordFlow},
    {FileType::FlatSheet, "Excel (flat)", "xls", {}},
    {FileType::Text, "TXT", "", ReportFormat::Text},
    {FileType::Table, "DBF", "dbf", {}},
};

} // namespace

const FileTypeInfo& infoOf(FileType type)
{
    // Dereferenced without a check, so each FileType value must keep a row in the table.
    return *std::ranges::find(fileTypes, type, &FileTypeInfo::type);
}

std::span<const FileTypeInfo> offeredFileTypes()
{
    return {fileTypes, &infoOf(FileType::Text)};
}

FileType fileTypeOf(const QString& path)
{
    for (const FileTypeInfo& info : offeredFileTypes()) {
        if (sameName(QFileInfo(path.trimmed()).suffix(), info.extension))
            return info.type;
    }
    throw Error(translated("Onbekend bestandstype : %1").arg(path));
}

QString pathFor(const QString& path, FileType type)
{
    const QString extension = infoOf(type).extension;
    return extension.isEmpty() ? path : outputPath(path, extension);
}

} // namespace quendral
