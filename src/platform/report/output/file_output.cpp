/*
 * Writes finished report documents, or the plain rows of a cursor, to a file. Documents go through
 * a writer chosen by format, which is run either while the caller waits or in the background.
 * Plain rows are read and added in the caller's thread, after which the finishing of the file is
 * handed to awaitWriting(). Both ways pass on a watch whose commit() the writer is to call when it
 * puts the file in place.
 */
#include "platform/report/output/file_output.h"

#include "platform/base/background.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/spreadsheet.h"
#include "platform/report/layout/report_data.h"
#include "platform/report/output/writers.h"
#include "platform/report/texts.h"

namespace quendral {
namespace {

std::function<void(WritingWatch&)> writerFor(const ReportDocument& document, ReportFormat format, const QString& path)
{
    static const QMap<ReportFormat, decltype(&writePdf)> writers{
        {ReportFormat::Pdf, writePdf},     {ReportFormat::Word, writeWord}, {ReportFormat::WordFlow, writeWordFlow},
        {ReportFormat::Sheet, writeSheet}, {ReportFormat::Html, writeHtml}, {ReportFormat::Text, writeText}};
    // Checked before any writing starts. This also holds for writing in the background, where the
    // error is raised at the call and does not reach `done`.
    requirePages(document);
    // The function keeps its own copies of the document and the path, so it does not depend on the
    // caller's once the call has returned.
    return std::bind_front(writers[format], document, path);
}

/// Reads the rows here and leaves the slow end, also of a writer that was given up, to the worker.
template <typename Writer>
bool writeEachRow(const ReportData& data, std::shared_ptr<Writer> writer, const std::function<void(const Row&)>& add,
                  const ReportProgress& progress)
{
    ReadingPace pace(progress, [&] { return data.quickCount(); });
    // The data must have been made from a cursor, as a lone record has no rows to go through.
    for (const Row& row : Cursor<Row>(*data.rows)) {
        // The user cancelled. The writer is released in a background task, so that clearing it up
        // does not hold up the caller.
        if (!pace.step())
            return runInBackground([writer = std::move(writer)]() mutable { writer.reset(); }, [](auto) {}), false;
        add(row);
    }
    return awaitWriting([writer](WritingWatch& watch) { writer->finish([&] { watch.commit(); }); }, 0, progress);
}

bool writeFlatSheet(const ReportData& data, const QString& path, const ReportProgress& progress)
{
    const Table& table = data.record.table();
    std::vector<const Field*> fields;
    std::vector<SheetCell> cells;
    std::vector<double> widths;
    for (const Field& field : table.fields()) {
        if (field.type == FieldType::Blob)
            continue;
        fields.push_back(&field);
        // The cells first serve as the heading and are then filled again for each row, so they
        // must match `fields` place by place.
        cells.push_back({field.name, {.bold = true}});
        const int length = field.type == FieldType::DateTime ? 16 : field.type == FieldType::Memo ? 40 : field.width;
        // The name has to fit too, within 10 to 40 characters and one to spare: a field of width 3
        // called "Code" gets 11, a memo 41.
        widths.push_back(std::clamp(std::max(length, int(field.name.size())), 10, 40) + 1);
    }
    auto writer = std::make_shared<SpreadsheetWriter>(path);
    writer->addSheet(table.name(), widths);
    writer->addRow(cells);
    // Refers to the writer itself and not to the pointer, which is moved away before the first row
    // is added.
    const auto add = [&, &sheet = *writer](const Row& row) {
        for (size_t place = 0; const Field* field : fields)
            cells[place++] = {row.get(*field), {.decimals = field->decimals}};
        sheet.addRow(cells);
    };
    return writeEachRow(data, std::move(writer), add, progress);
}

} // namespace

void requirePages(const ReportDocument& document)
{
    if (document.pageCount() == 0)
        throw ReportError(reportText("Er zijn geen bladzijden om af te drukken"));
}

bool writeReport(const ReportDocument& document, ReportFormat format, const QString& path,
                 const ReportProgress& progress)
{
    return awaitWriting(writerFor(document, format, path), document.pageCount(), progress);
}

void writeReportInBackground(const ReportDocument& document, ReportFormat format, const QString& path,
                             std::function<void(std::exception_ptr)> done)
{
    startWriting(writerFor(document, format, path), std::move(done));
}

bool writeRows(const TableCursor& rows, const QString& path, const ReportProgress& progress)
{
    // The extension alone decides, in any letter case; whatever is not .dbf becomes a spreadsheet.
    if (!path.endsWith(".dbf", Qt::CaseInsensitive))
        return writeFlatSheet(rows, path, progress);
    const auto writer = std::make_shared<DbfWriter>(path, rows.table().fields());
    return writeEachRow(
        rows, writer, [&](const Row& row) { writer->addRow(row); }, progress);
}

QString outputPath(const QString& path, const QString& extension)
{
    const QFileInfo file(path);
    // Only the last extension is replaced: "Out/Invoice.May.FRX" with "pdf" gives
    // "Out/invoice.may.pdf".
    return path.chopped(file.fileName().size()) + (file.completeBaseName() + '.' + extension).toLower();
}

} // namespace quendral
