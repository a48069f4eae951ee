/*
 * Brings finished pages to a printer or a PDF file, with progress shown and a notice of the file
 * that was made. `askForFile` settles the path, and an empty path means that the user declined.
 */
#include "printing/output/delivery.h"

#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDir>

namespace quendral {

ReportProgress shownProgress()
{
    // Shared by pointer, so that copies of the returned function go on with the same bar.
    struct Shown {
        std::optional<Progress> bar;
        ReportStage stage = ReportStage::Reading;
        qint64 done = 0;
    };
    return [shown = std::make_shared<Shown>()](ReportStage stage, qint64 done, qint64 total) {
        // A new stage, or a count that falls back, starts a new bar.
        if (!shown->bar || stage != shown->stage || done < shown->done) {
            const bool reads = stage == ReportStage::Reading;
            shown->bar.emplace(reads ? translated("Rapport opmaken") : translated("Pagina's wegschrijven"), total);
            shown->stage = stage;
            shown->done = 0;
        }
        // The bar wants increments and the caller gives totals: 10 and then 25 become steps of 10
        // and 15.
        return shown->bar->step(done - std::exchange(shown->done, done));
    };
}

PrintResult printPages(const ReportDocument& pages, const PrintJob& job)
{
    const std::optional<PrintedJob> printed = printDesktop.print(pages, job, shownProgress());
    // No job at all means cancelled; a job without a file is a success that needs no notice.
    if (!printed)
        return {Printed::Cancelled};
    if (!printed->file.isEmpty())
        showNotice(madeText(printed->file));
    return {Printed::Made, printed->file};
}

QString askForFile(FileType type, const QString& suggested)
{
    const QString preferred = isBlank(sysvar.filepath) ? QString() : resolvePath(sysvar.filepath);
    const FileTypeInfo& info = infoOf(type);
    const QString filter = QString("%1;*.%2").arg(info.label, *info.extension ? info.extension : "*");
    // A preferred path that is no existing folder is ignored.
    const QString folder = QFileInfo(preferred).isDir() ? preferred : QString();
    // The dialog then opens with the proposed name selected, ready to be typed over.
    const QString start = isBlank(suggested) ? folder
                                             : QDir(folder.isEmpty() ? programFolder() : folder)
                                                   .filePath(pathFor(safeFileName(suggested.trimmed()), type));
    const QString chosen = xGetFile(start, filter, FileChoice::Save);
    if (chosen.isEmpty())
        return {};
    // The file dialog has asked about replacing the name as it was typed, which need not be the one that is written.
    const QString path = pathFor(chosen, type);
    // Typing "list" may lead to "list.pdf", about which the file dialog has not asked. Refusing
    // here gives an empty path, as cancelling does.
    const bool replacesUnasked = path != chosen && QFileInfo::exists(path);
    return !replacesUnasked || confirm(translated("%1 bestaat al. Vervangen?").arg(path)) ? path : QString();
}

void savePagesAsPdf(const ReportDocument& pages)
{
    const QString path = askForFile(FileType::Pdf, pages.title());
    // The notice follows only when the writing succeeded.
    if (!path.isEmpty() && writeReport(pages, ReportFormat::Pdf, path, shownProgress()))
        showNotice(madeText(path));
}

QString madeText(const QString& path)
{
    return translated("Bestand aangemaakt : %1").arg(path);
}

} // namespace quendral
