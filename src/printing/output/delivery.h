#pragma once

#include "printing/output/routes.h"

// The steps that the routes and the preview's buttons share. They raise Error when they fail.

namespace quendral {

/// Shows how far a run has come, for as long as a copy of the result lives.
ReportProgress shownProgress();

/// Hands pages to a printer.
PrintResult printPages(const ReportDocument& pages, const PrintJob& job);

/// Asks where a file of this type must go, proposing `suggested` when given; empty when the user cancels.
QString askForFile(FileType type, const QString& suggested = {});

/// Asks for a file, proposing one named as the pages are, and writes the pages to it.
void savePagesAsPdf(const ReportDocument& pages);

/// "Bestand aangemaakt : " and the path.
QString madeText(const QString& path);

} // namespace quendral
