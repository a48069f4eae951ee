#pragma once

#include "platform/report/layout/layout.h"

namespace quendral {

/// The report `header`, `header2` or `headlst` that is printed at the top of each page.
enum class Letterhead { None, Header, Header2, List };

/// What is printed: a report (rapport), found by name, over its data.
struct ReportRun {
    QString rapport;
    ReportData data;
    /// A name without extension is that of a label sheet.
    bool labels = false;
    Letterhead letterhead = Letterhead::None;
    /// Groups and totals only.
    bool summary = false;
    /// Counts the pages (pagina's berekenen) beforehand, into `appl.totpages` and the variable `PnPages`.
    bool pagbereken = false;
    /// From (van) and to (tot) which page; a `van` of 0 is all pages, whatever `tot` is.
    int van = 0;
    int tot = 0;
    /// The language of the captions; the user's when empty.
    QString taal = {};
    /// Changes the definition for this run only.
    std::function<void(ReportDefinition&)> adjust = {};

    /// With its extension.
    QString fileName() const;
    /// Without it, and without a folder.
    QString baseName() const;
    bool exists() const;
    /// Raises ReportError when no folder has it.
    QString path() const;
    bool hasRows() const;

    /// The pages in the range, or nothing when it was cancelled. Paper and progress are taken from `options`. Raises
    /// ReportError.
    std::optional<ReportDocument> layOut(ReportOptions options = {}) const;
};

/// A report's Dutch caption or "$code" in a language.
QString reportCaption(const QString& taal, const QString& text);

/// Has a new page begin after the title.
void RapSetTitel(ReportDefinition& report, bool newPage);
/// Has the summary (slot) begin on a new page, provided that it is asked for.
void RapSetSlot(ReportDefinition& report, bool printSummary, bool newPage);

} // namespace quendral
