#pragma once

#include "platform/report/pages/document.h"
#include "platform/report/progress.h"

#include <exception>

namespace quendral {

class TableCursor;

enum class ReportFormat {
    Pdf,
    Word,     ///< Everything in its place on the page. The path ends in .doc or .docx.
    WordFlow, ///< Running text, without the repeated page headers.
    Sheet,    ///< The report's lines as rows, with numbers and dates as such. The path ends in .xls or .xlsx.
    Html,
    Text,
};

// Each of these makes the whole file or leaves what was there. Those that wait keep timers going, give false when the
// user cancelled, and raise Error when they fail.

[[nodiscard]] bool writeReport(const ReportDocument& document, ReportFormat format, const QString& path,
                               const ReportProgress& progress = {});

/// For a tick: returns at once, and later calls `done` with what was raised, or null.
void writeReportInBackground(const ReportDocument& document, ReportFormat format, const QString& path,
                             std::function<void(std::exception_ptr)> done);

/// All rows and fields of a cursor without a report, as a table file (.dbf) or else a spreadsheet (.xls, .xlsx).
[[nodiscard]] bool writeRows(const TableCursor& rows, const QString& path, const ReportProgress& progress = {});

/// The path with its file's name, not its folder, in lower case and with this extension ("pdf") in place of its own.
QString outputPath(const QString& path, const QString& extension);

} // namespace quendral
