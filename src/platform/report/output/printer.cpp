/*
 * Prints a report by painting it into a PDF and handing that to the lp program, or by leaving the
 * PDF in a folder when the PDF printer is meant. Both ways of printing first build a PrinterTask
 * in the caller's thread, which copies the document and the job and fixes the file's path and the
 * messages. The worker then calls run(), which looks up the printer and chooses between the two.
 */
#include "platform/report/output/printer.h"

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/os/system_printers.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/report/output/writers.h"
#include "platform/report/texts.h"

#include <QPageSize>
#include <QTemporaryFile>

namespace quendral {
namespace {

constexpr int otherPaperCode = 256;

/// What a printer's description file and what the printing protocol call a tray.
QStringList trayOptions(int tray)
{
    static const QMap<int, std::pair<QString, QString>> names{{1, {"Upper", "top"}},
                                                              {2, {"Lower", "bottom"}},
                                                              {3, {"Middle", "middle"}},
                                                              {4, {"Manual", "manual"}},
                                                              {5, {"Envelope", "envelope"}},
                                                              {6, {"EnvManual", "manual"}},
                                                              {7, {"Auto", "auto"}},
                                                              {8, {"Tractor", "main-roll"}},
                                                              {9, {"SmallFormat", "alternate"}},
                                                              {10, {"LargeFormat", "main"}},
                                                              {11, {"LargeCapacity", "large-capacity"}},
                                                              {14, {"Cassette", "main"}}};
    // Tray 0 and codes without an entry add no option, which leaves the choice to the printer.
    // Tray 2 gives InputSlot=Lower and media-source=bottom.
    if (!names.contains(tray))
        return {};
    return {"InputSlot=" + names[tray].first, "media-source=" + names[tray].second};
}

QString mediaName(QSizeF paper)
{
    // Turned upright only to recognise the size, so that 297 by 210 is also A4. A custom size is
    // named as the document has it: 100 by 250 gives Custom.100x250mm.
    const QPageSize size = uprightPaper(paper);
    return size.id() != QPageSize::Custom ? size.key()
                                          : QString("Custom.%1x%2mm").arg(paper.width()).arg(paper.height());
}

QStringList jobArguments(const ReportDocument& document, const PrintJob& job)
{
    // The first page's paper decides the medium and the duplex edge for the whole job, so the
    // document needs at least one page.
    const QSizeF paper = document.paper(0);
    QStringList options = trayOptions(job.tray);
    options << "media=" + mediaName(paper) << "print-scaling=none" << (job.collate ? "collate=true" : "collate=false");
    if (job.duplex)
        options << (paper.width() > paper.height() ? "sides=two-sided-short-edge" : "sides=two-sided-long-edge");
    return {"-t", document.title(), "-n", QString::number(std::max(1, job.copies)), "-o", options.join(' ')};
}

/// A name that no earlier job has, also when that one is still being written.
QString newPdfPath(const QString& folder, const QString& title)
{
    // The counter tells apart jobs of the same moment whose files do not exist yet. It starts
    // again with the program, so files of earlier runs are caught by exists(). It has no lock:
    // tasks have to be made on one thread.
    static int jobs = 0;
    const QString stamp = now().toIso().remove('-').remove(':').replace(' ', '-');
    QString path;
    do
        path = QDir(folder).filePath(
            safeFileName(QString("%1 %2-%3.pdf").arg(title.left(60).toLower(), stamp, QString::number(++jobs))));
    while (QFile::exists(path));
    return path;
}

/// A job with all that has to be worked out on the main thread. The print server is only asked by the worker.
class PrinterTask {
public:
    PrinterTask(const ReportDocument& document, const PrintJob& job)
        : m_document(document),
          m_job(job),
          m_pdfPath(newPdfPath(job.pdfFolder, isBlank(job.pdfName) ? document.title() : job.pdfName))
    {
        // Raised while the task is made, so the caller hears of it before any writing starts, and
        // jobArguments() can rely on page 0.
        requirePages(document);
    }

    PrintedJob run(WritingWatch& watch) const
    {
        const QString wanted = isBlank(m_job.printer) ? defaultPrinterName() : m_job.printer.trimmed();
        // The system's printers go first, so a real one that is called PDF gets the job itself.
        // The result carries the system's spelling of the name, not the one that was asked for.
        for (const QString& name : systemPrintService().names()) {
            if (sameName(name, wanted))
                return print(name, watch), PrintedJob{name};
        }
        // The PDF printer also needs a folder; without one it counts as unknown.
        if (!sameName(wanted, pdfPrinterName) || m_job.pdfFolder.isEmpty())
            throw ReportError(m_unknown.arg(wanted));
        makeFolder(m_job.pdfFolder);
        writePdf(m_document, m_pdfPath, watch);
        return {pdfPrinterName, m_pdfPath};
    }

private:
    /// QPrinter does the same, but neither says when CUPS refuses the job, nor holds back one that was cancelled.
    void print(const QString& name, WritingWatch& watch) const
    {
        QTemporaryFile pdf;
        if (!pdf.open())
            throw FileError(QDir::tempPath(), pdf.errorString());
        paintPdf(m_document, pdf, watch);
        // Comes after the painting and before lp, the last point at which the job can still be
        // held back. paintPdf() has flushed the file, so lp can read it by name while it is open
        // here; it is removed when this function ends.
        watch.commit();
        const ProgramResult result =
            runProgram("lp", QStringList{"-d", name} + jobArguments(m_document, m_job) << pdf.fileName(), 2min);
        if (result.exitCode != 0)
            throw ReportError(m_refused.arg(name) + '\n' + QString::fromUtf8(result.errors).trimmed());
    }

    ReportDocument m_document;
    PrintJob m_job;
    QString m_pdfPath;
    QString m_unknown = reportText("De printer %1 bestaat niet");
    QString m_refused = reportText("De printer %1 is niet beschikbaar");
};

} // namespace

std::vector<InstalledPrinter> installedPrinters()
{
    std::vector<InstalledPrinter> printers;
    for (const SystemPrinter& printer : systemPrintService().printers())
        printers.push_back({printer.name, printer.location, printer.paper,
                            printer.paperCode > 0 ? printer.paperCode : otherPaperCode, printer.isDefault});
    if (printers.empty()) {
        const QPageSize a4(QPageSize::A4);
        printers.push_back({pdfPrinterName, {}, a4.size(QPageSize::Millimeter), a4.windowsId(), true});
    }
    return printers;
}

QString defaultPrinterName()
{
    const SystemPrintService& service = systemPrintService();
    const QString name = service.defaultName();
    // Without a default the first printer serves, and without printers the PDF printer.
    return name.isEmpty() ? service.names().value(0, pdfPrinterName) : name;
}

std::optional<QSizeF> paperOfCode(int code)
{
    // Qt gives Custom for a code it does not know; 9 gives 210 by 297.
    const QPageSize::PageSizeId paper = QPageSize::id(code);
    return paper == QPageSize::Custom ? std::nullopt : std::optional(QPageSize::size(paper, QPageSize::Millimeter));
}

std::optional<PrintedJob> printReport(const ReportDocument& document, const PrintJob& job,
                                      const ReportProgress& progress)
{
    // Shared, because the worker runs its own copy of the lambda and the result has to reach this
    // function. It is only read when the writing was completed.
    const auto printed = std::make_shared<PrintedJob>();
    const auto print = [printed, task = PrinterTask(document, job)](WritingWatch& watch) {
        *printed = task.run(watch);
    };
    return awaitWriting(print, document.pageCount(), progress) ? std::optional(*printed) : std::nullopt;
}

void printReportInBackground(const ReportDocument& document, const PrintJob& job,
                             std::function<void(std::exception_ptr)> done)
{
    // What the task's constructor raises goes straight to the caller; only errors from the worker
    // reach `done`. The path of a written PDF is not passed on.
    startWriting([task = PrinterTask(document, job)](WritingWatch& watch) { task.run(watch); }, std::move(done));
}

} // namespace quendral
