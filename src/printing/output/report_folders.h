#pragma once

#include <QStringList>

namespace quendral {

/// The dossier's folder USER, with the site's own reports.
QString userReportFolder();

/// Where a report is looked for: USER, the dossier's REPORTS, and then among those that come with the program.
QStringList reportFolders();

/// The file names of the site's own reports, and of all others.
QStringList userReports();
QStringList systemReports();

/// The path of a report, also of one that has a user copy; empty when there is none.
QString systemReportPath(const QString& name);

} // namespace quendral
