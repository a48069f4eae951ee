/*
 * Builds the folder lists in which reports are searched, and the name lists taken from them. The
 * user folder is put before the system folders; systemReportPath leaves it out, so a user copy of
 * the same name cannot be what it finds.
 */
#include "printing/output/report_folders.h"

#include "lib/appl/appl.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/report/definition/report_files.h"

namespace quendral {
namespace {

QStringList systemReportFolders()
{
    return QStringList{appl.path("REPORTS")} + withSubfolders(shippedData("reports"));
}

QStringList reportNamesIn(const QStringList& folders)
{
    QStringList names;
    for (const QString& folder : folders) {
        for (const QString& path : reportsIn(folder))
            names << QFileInfo(path).fileName();
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    names.sort(Qt::CaseInsensitive);
    names.erase(std::unique(names.begin(), names.end(), sameName), names.end());
    return names;
}

} // namespace

QString userReportFolder()
{
    return appl.path("USER");
}

QStringList reportFolders()
{
    return QStringList{userReportFolder()} + systemReportFolders();
}

QStringList userReports()
{
    return reportNamesIn({userReportFolder()});
}

QStringList systemReports()
{
    return reportNamesIn(systemReportFolders());
}

QString systemReportPath(const QString& name)
{
    return findReport(name, systemReportFolders());
}

} // namespace quendral
