/*
 * Takes a run to a printer, the preview, a file, a viewer or mail. runReport visits the route with
 * a Router, which either lays out pages for the printer or preview, or goes through makeFile to
 * choose a path, write the file and hand it over. Along the way `problem` follows the step in
 * progress, because runReport heads the message of an exception with it. The two functions at the
 * end work without a Router, so what they raise reaches the caller.
 */
#include "printing/output/routes.h"

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/files/files.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "printing/output/delivery.h"

namespace quendral {
namespace {

QString fileProblem(FileType type)
{
    return translated("Error tijdens aanmaken %1 bestand :").arg(infoOf(type).label);
}

ReportOptions optionsFor(const ReadiedPrinter& printer)
{
    ReportOptions options;
    options.paper = printer.paper;
    options.orientation = printer.orientation;
    return options;
}

Cursor<Row> rowsOf(const ReportData& data)
{
    if (data.rows)
        return *data.rows;
    // Without a row set, the record is put in a memory table of its own kind, so that writeRows
    // gets a cursor in both cases.
    const MemoryTable only = MemoryTable::like(data.record.table());
    only.add(data.record);
    return Cursor<Row>(only.table());
}

/// Takes one run along a route.
class Router {
public:
    explicit Router(const ReportRun& run) : m_run(run) {}

    /// What was being done, to head the message of a failure.
    QString problem;

    PrintResult operator()(const ToPrinter& route)
    {
        const ReadiedPrinter printer = readied(route.printer, route.name);
        const std::optional<ReportDocument> pages = layOut(optionsFor(printer));
        // Set after layOut, which puts in its own text: from here on, a failure is one of
        // printing.
        problem = translated("Probleem bij afdrukken : printer is niet beschikbaar.");
        return pages ? printPages(*pages, printer.job) : PrintResult{Printed::Cancelled};
    }

    PrintResult operator()(const ToScreen& route)
    {
        const ReadiedPrinter printer = readied(route.printer, route.name);
        const std::optional<ReportDocument> pages = layOut(optionsFor(printer));
        if (!pages)
            return {Printed::Cancelled};
        printDesktop.preview(*pages, printer.job, route.modal);
        return {Printed::Made};
    }

    PrintResult operator()(const ToFile& route)
    {
        // A blank path asks the user. An empty answer makes makeFile return Cancelled before
        // anything is written.
        const auto choose = [&] { return isBlank(route.path) ? askForFile(route.type) : resolvePath(route.path); };
        return makeFile(route.type, route.continuation, choose, [&](const QString& path) {
            if (!route.silent)
                Dsp_Message(isFlat(route.type) ? translated("bestand aangemaakt : %1").arg(path) : madeText(path));
            return true;
        });
    }

    PrintResult operator()(const ToViewer& route)
    {
        // The ".tmp" is replaced in makeFile, where pathFor gives the type's extension. Only Text,
        // whose extension is empty, keeps it.
        const auto choose = [&] { return appl.tempdir + UniqueFileName(stem(route.name)) + ".tmp"; };
        return makeFile(route.type, route.continuation, choose, [&](const QString& path) {
            if (!printDesktop.openFile(path))
                throw Error(translated("Er is geen programma dat dit bestand opent : %1").arg(path));
            return true;
        });
    }

    PrintResult operator()(const ToMail& route)
    {
        // A flat type is not mailed: it becomes a plain file route without a path, so the user is
        // asked where to save it.
        if (isFlat(route.type))
            return (*this)(ToFile{.type = route.type});
        const auto& sendMail = available(printServices.sendMail, "E-mail");
        const auto choose = [&] { return appl.tempdir + stem(route.name) + ".tmp"; };
        return makeFile(route.type, route.continuation, choose, [&](const QString& path) {
            return sendMail({path, route.bestandscode, route.recipient});
        });
    }

private:
    static bool isFlat(FileType type) { return !infoOf(type).format; }

    /// The PDF printer keeps its own folder and time stamp; only what names the report becomes the document's name.
    ReadiedPrinter readied(const PrinterChoice& choice, const QString& name) const
    {
        ReadiedPrinter printer = RapSetPRT(choice);
        if (!isBlank(name))
            printer.job.pdfName = stem(name);
        return printer;
    }

    /// A file's name without its extension; `name` may hold a customer's name or a document's number.
    QString stem(const QString& name) const
    {
        // Takes off only a dot with three or four letters at the end: ".pdf" goes, but the ".250"
        // in "factuur 10.250" stays, as it is part of the number.
        static const QRegularExpression extension(R"(\.[A-Za-z]{3,4}$)");
        return isBlank(name) ? m_run.baseName() : safeFileName(name.trimmed()).remove(extension);
    }

    std::optional<ReportDocument> layOut(ReportOptions options)
    {
        // No heading for a missing report, since the error that ReportRun::path raises already has
        // its own.
        problem = m_run.exists() ? translated("Error tijdens aanmaken rapport") : QString();
        options.progress = shownProgress();
        return m_run.layOut(std::move(options));
    }

    /// `handOver` does with the finished file what the route is for; false when the user cancels that.
    PrintResult makeFile(FileType type, Continuation* continuation, const std::function<QString()>& choosePath,
                         const std::function<bool(const QString&)>& handOver)
    {
        Continuation single{.more = false};
        // A reference, so that what write() stores reaches the caller's continuation and the next
        // run. Flat types use `single` instead, which makes each run a file of its own.
        Continuation& file = continuation && !isFlat(type) ? *continuation : single;
        // Only the first run of a series chooses a path; later ones find it in the continuation.
        const QString chosen = file.path.isEmpty() ? choosePath() : file.path;
        const QString path = chosen.isEmpty() ? chosen : pathFor(chosen, type);
        if (path.isEmpty() || !write(type, path, file))
            return {Printed::Cancelled};
        // More runs follow, so the file is not handed over yet.
        if (file.more)
            return {Printed::Made, path};
        // Emptied before handOver, so that the series is closed even if that raises an error. The
        // heading goes too, as the file itself has been made by now.
        file = {.more = false};
        problem.clear();
        return {handOver(path) ? Printed::Made : Printed::Cancelled, path};
    }

    bool write(FileType type, const QString& path, Continuation& file)
    {
        // Flat types write the rows directly; the report definition is not loaded for them.
        if (isFlat(type)) {
            problem = fileProblem(type);
            return writeRows(rowsOf(m_run.data), path, shownProgress());
        }
        const std::optional<ReportDocument> pages = layOut({});
        if (!pages)
            return false;
        // The file is written anew with all pages so far: after runs of 2 and 3 pages, the second
        // write holds 5.
        ReportDocument all = file.path.isEmpty() ? *pages : file.pages;
        if (!file.path.isEmpty())
            all.append(*pages);
        problem = fileProblem(type);
        if (!writeReport(all, *infoOf(type).format, path, shownProgress()))
            return false;
        // Stored only after a successful write, so a cancelled or failed run leaves the
        // continuation as it was.
        file = {file.more, path, all};
        return true;
    }

    const ReportRun& m_run;
};

} // namespace

PrintResult runReport(const ReportRun& run, const Route& route)
{
    // Declared outside the try block, and visited by reference, so that the handler can read the
    // `problem` that was set last.
    Router router(run);
    try {
        if (run.hasRows())
            return std::visit(router, route);
        Dsp_Message(KiesTaal("_SYSTEEM.NODATA"));
        return {Printed::NoData};
    } catch (const std::exception& error) {
        reportError(error, router.problem);
        return {Printed::Failed};
    }
}

void printWithoutWaiting(const ReportRun& run, const PrinterChoice& printer, PrintDesktop::Done done)
{
    const ReadiedPrinter readied = RapSetPRT(printer);
    // The layout is done here, before the background work starts, so its errors are raised to the
    // caller and `done` is not called for them. value() raises as well when there are no pages.
    printDesktop.printInBackground(run.layOut(optionsFor(readied)).value(), readied.job, std::move(done));
}

void printticket_pdf(const ReportRun& run, const QString& file, PrintDesktop::Done done)
{
    const QString path = pathFor(resolvePath(file), FileType::Pdf);
    writeReportInBackground(run.layOut().value(), ReportFormat::Pdf, path, std::move(done));
}

} // namespace quendral
