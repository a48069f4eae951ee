/*
 * Measures the making of a PDF report: its time against a bare painter that draws the same cells,
 * its growth with ten times the loads, and its peak memory. The loads, and the painter's texts,
 * are made before the timing starts, so the report's side covers the run over the rows, the layout
 * and the file.
 */
#include "figures.h"
#include "platform/report/output/file_output.h"
#include "support/report/printed.h"
#include "support/report/sample_loads.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>

namespace quendral {
namespace {

constexpr int rowsPerProduct = 40;

/// From the rows in their table to the finished file.
void listToPdf(const MemoryTable& loads)
{
    const QTemporaryDir folder;
    // Stops the benchmark, since a report that was not written would give a meaningless time.
    if (!writeReport(runReportSource(sampleList, loads), ReportFormat::Pdf, folder.filePath("list.pdf")))
        std::abort();
}

/// Only draws: its cells are texts already, and it has no headings, rules or totals.
void paintBare(const std::vector<QStringList>& rows)
{
    constexpr int rowsPerPage = 56;
    const QTemporaryDir folder;
    // Declared after the folder and before the painter, so that the painter ends first, then the
    // writer, and the folder goes last.
    QPdfWriter pdf(folder.filePath("bare.pdf"));
    QPainter painter(&pdf);
    painter.setFont(QFont("Liberation Sans", 9));
    const QSizeF cell(pdf.width() / 10.0, pdf.height() / double(rowsPerPage));
    for (int row = 0; const QStringList& cells : rows) {
        // The writer starts with a page of its own, so row 0 asks for none; row 56 opens the
        // second.
        if (row > 0 && row % rowsPerPage == 0)
            pdf.newPage();
        // The point is the text's baseline, hence the added 1: row 0 would otherwise stand above
        // the page's top edge.
        for (int column = 0; const QString& text : cells)
            painter.drawText(QPointF(column++ * cell.width(), (row % rowsPerPage + 1) * cell.height()), text);
        ++row;
    }
}

FIGURE(report_vs_painter)
{
    const MemoryTable loads = sampleLoads(10'000, rowsPerProduct);
    std::vector<QStringList> cells;
    for (const QString& line : printedLines(runReportSource(sampleList, loads), BandKind::Detail))
        cells.push_back(line.split(" | "));
    bench::report("report_vs_painter", bench::ratio([&] { listToPdf(loads); }, [&] { paintBare(cells); }, 5));
}

FIGURE(report_growth)
{
    const MemoryTable few = sampleLoads(10'000, rowsPerProduct);
    const MemoryTable many = sampleLoads(100'000, rowsPerProduct);
    // Divided by the tenfold number of loads, so 1 means that time grows in step with them.
    bench::report("report_growth", bench::ratio([&] { listToPdf(many); }, [&] { listToPdf(few); }, 3) / 10);
}

/// Also says how long a lane's timer had to wait at worst.
FIGURE(report_peak_mb)
{
    const MemoryTable many = sampleLoads(100'000, rowsPerProduct);
    // A small report goes first, so that one-time setup does not count as a pause.
    listToPdf(sampleLoads(1));
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    QTimer lane;
    // `restart` returns the milliseconds since the previous tick and begins the next interval, so
    // the maximum is the longest gap between ticks.
    lane.callOnTimeout([&] { longestWait = std::max(longestWait, sinceTick.restart()); });
    lane.start(1);
    sinceTick.start();
    listToPdf(many);
    bench::report("report_peak_mb", bench::peakMegabytes());
    bench::report("report_longest_pause_ms", double(longestWait));
}

} // namespace
} // namespace quendral
