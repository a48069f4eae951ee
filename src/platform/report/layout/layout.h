#pragma once

#include "platform/report/definition/definition.h"
#include "platform/report/layout/report_data.h"
#include "platform/report/pages/document.h"
#include "platform/report/progress.h"
#include "platform/report/texts.h"

namespace quendral {

/// What differs from one run of a definition to the next.
struct ReportOptions {
    /// Its page header and title print above the report's on each page, and its page footer below.
    std::optional<ReportDefinition> letterhead;
    /// In place of the definition's: the upright paper's size in millimetres, and how it is held.
    std::optional<QSizeF> paper;
    std::optional<PageOrientation> orientation;
    /// Leaves the detail bands out; groups and totals stay.
    bool summaryOnly = false;
    /// For a trial with made-up data: an expression that fails has no value, and a condition that fails holds.
    bool lenient = false;
    /// For captions in another language than the user's, such as the customer's.
    ReportTranslator translator = reportText;
    ReportProgress progress;
};

/// Runs a report and gives its pages, or nothing when it was cancelled. Raises ReportError, which names the report and
/// the field. A run of more than twenty rows lets the event loop run, so it is not for a tick or a transaction.
[[nodiscard]] std::optional<ReportDocument> layOutReport(const ReportDefinition& definition, const ReportData& data,
                                                         const ReportOptions& options = {});

} // namespace quendral
