/*
 * Turns a ReportRun into laid-out pages. layOut resolves the name to a path, loads the definition,
 * lets the run adjust it, adds the letterhead and the common data, and lays it out once, or twice
 * when the page total must be known beforehand. The user's language comes from `appl`, and a
 * counted total is left there as well.
 */
#include "printing/output/report_run.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/report/definition/report_files.h"
#include "printing/output/report_folders.h"

namespace quendral {
namespace {

std::optional<ReportDefinition> loadLetterhead(Letterhead letterhead, const QStringList& folders)
{
    if (letterhead == Letterhead::None)
        return {};
    const QString name = letterhead == Letterhead::List      ? "headlst"
                         : letterhead == Letterhead::Header2 ? "header2"
                                                             : "header";
    // A letterhead that is in none of the folders is no error: the report is then laid out without
    // one.
    return findReport(name, folders).isEmpty() ? std::nullopt : std::optional(loadReport(name, folders));
}

/// The data with what every report can read.
ReportData completed(ReportData data)
{
    if (data.firm.isEmpty())
        data.firm = ms_fnaam;
    Cursor<Row> rows = data.rows.value_or(Cursor<Row>(data.record.table()));
    // The id of the last row in the set. Without a set, or when last() gives false, it is that of
    // the single record.
    data.set("PV_LastRec", data.rows && rows.last() ? rows->rowId() : data.record.rowId());
    return data;
}

void setBandFlag(ReportDefinition& report, BandKind kind, bool ReportBand::*flag, bool on)
{
    // Only the first band of this kind is changed; a report without one stays as it is.
    if (const auto band = std::ranges::find(report.bands, kind, &ReportBand::kind); band != report.bands.end())
        (*band).*flag = on;
}

} // namespace

QString ReportRun::fileName() const
{
    const QString name = rapport.trimmed();
    const bool hasExtension =
        name.endsWith(reportExtension, Qt::CaseInsensitive) || name.endsWith(labelExtension, Qt::CaseInsensitive);
    // An extension in the name wins over `labels`, which only decides for a bare name.
    return hasExtension ? name : name + (labels ? labelExtension : reportExtension);
}

QString ReportRun::baseName() const
{
    return QFileInfo(fileName()).completeBaseName();
}

bool ReportRun::exists() const
{
    return !findReport(fileName(), reportFolders()).isEmpty();
}

QString ReportRun::path() const
{
    const QString found = findReport(fileName(), reportFolders());
    if (found.isEmpty()) {
        throw ReportError(translated("Error tijdens kopieren rapport : %1").arg(fileName()) + '\n' +
                          translated("Het rapport bestaat niet."));
    }
    return found;
}

bool ReportRun::hasRows() const
{
    // Data without a row set counts as having rows, because the single record is then what is
    // printed.
    return !data.rows || !data.rows->isEmpty();
}

std::optional<ReportDocument> ReportRun::layOut(ReportOptions options) const
{
    const QStringList folders = reportFolders();
    ReportDefinition definition = loadReport(path(), folders);
    if (adjust)
        adjust(definition);
    // Letterhead, summary and translator are overwritten here, whatever the caller put in
    // `options`.
    options.letterhead = loadLetterhead(letterhead, folders);
    options.summaryOnly = summary;
    options.translator = [language = taal.isEmpty() ? appl.taal : taal](const QString& text) {
        return reportCaption(language, text);
    };

    ReportData all = completed(data);
    if (pagbereken) {
        // The trial covers the whole report, with 0 for the total that is not known yet. For pages
        // 3 to 5 of a 12-page report, PnPages thus becomes 12, not 3.
        const std::optional<ReportDocument> trial = layOutReport(definition, all.set("PnPages", 0), options);
        if (!trial)
            return {};
        appl.totpages = trial->pageCount();
        all.set("PnPages", appl.totpages);
    }
    const std::optional<ReportDocument> pages = layOutReport(definition, all, options);
    if (!pages || van <= 0)
        return pages;

    constexpr int lastPageOfOpenRange = 999;
    // With `van` 3 and `tot` 0 this asks for pages 3 to 999. An empty range raises the error
    // below, which gives the page count of the whole report.
    const ReportDocument range = pages->range(van, tot > 0 ? tot : lastPageOfOpenRange);
    if (range.pageCount() == 0)
        throw ReportError(translated("Het rapport telt maar %1 pagina's.").arg(pages->pageCount()));
    return range;
}

QString reportCaption(const QString& taal, const QString& text)
{
    // "$ABC" is looked up as the code "ABC"; text without the dollar sign is translated itself.
    return text.startsWith('$') ? KiesTaal(taal, text.mid(1)) : translated(taal, text);
}

void RapSetTitel(ReportDefinition& report, bool newPage)
{
    setBandFlag(report, BandKind::Title, &ReportBand::pageAfter, newPage);
}

void RapSetSlot(ReportDefinition& report, bool printSummary, bool newPage)
{
    setBandFlag(report, BandKind::Summary, &ReportBand::pageBefore, printSummary && newPage);
}

} // namespace quendral
