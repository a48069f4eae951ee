#pragma once

#include "platform/report/pages/document.h"
#include "platform/report/progress.h"

#include <QPageSize>

class QFile;

// The writers themselves, which run on a worker thread and raise Error.

namespace quendral {

void writePdf(const ReportDocument& document, const QString& path, WritingWatch& watch);
void writeWord(const ReportDocument& document, const QString& path, WritingWatch& watch);
void writeWordFlow(const ReportDocument& document, const QString& path, WritingWatch& watch);
void writeSheet(const ReportDocument& document, const QString& path, WritingWatch& watch);
void writeHtml(const ReportDocument& document, const QString& path, WritingWatch& watch);
void writeText(const ReportDocument& document, const QString& path, WritingWatch& watch);

/// Paints all pages as a PDF into an open file.
void paintPdf(const ReportDocument& document, QFile& file, WritingWatch& watch);

/// The paper of this size, whichever way it is held.
QPageSize uprightPaper(QSizeF millimetres);

/// Raises ReportError for a document without pages. For the main thread.
void requirePages(const ReportDocument& document);

} // namespace quendral
