/*
 * Finds definition files by name in a list of folders, loads them through parseReport(), and
 * copies one into a user's folder without losing an earlier, different copy.
 */
#include "platform/report/definition/report_files.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace quendral {

QString findReport(const QString& name, const QStringList& folders)
{
    const QString file = safeFileName(name.trimmed());
    const bool complete =
        file.endsWith(reportExtension, Qt::CaseInsensitive) || file.endsWith(labelExtension, Qt::CaseInsensitive);
    const QStringList candidates =
        complete ? QStringList{file} : QStringList{file + reportExtension, file + labelExtension};
    // The extension is the outer loop, so a report in any folder goes before a label: with x.label
    // in the first folder and x.report in the second, `x` gives the report.
    for (const QString& candidate : candidates) {
        for (const QString& folder : folders) {
            if (const QString path = resolvePath(candidate, resolvePath(folder)); QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

QStringList reportsIn(const QString& folder)
{
    QStringList paths = filesIn(folder, '*' + reportExtension) + filesIn(folder, '*' + labelExtension);
    paths.sort(Qt::CaseInsensitive);
    return paths;
}

ReportDefinition loadReport(const QString& name, const QStringList& folders)
{
    const QString path = QDir::isAbsolutePath(name) ? name : findReport(name, folders);
    // This also catches a name that was not found, for which the path is empty.
    if (!QFileInfo(path).isFile())
        throw ReportError(reportText("Het rapport %1 bestaat niet").arg(name));
    return parseReport(readTextFile(path), path, folders);
}

QString makeUserCopy(const QString& path, const QString& userFolder)
{
    const QByteArray fresh = readFile(path);
    makeFolder(userFolder);
    const QString copy = resolvePath(QFileInfo(path).fileName(), userFolder);
    // Without an earlier copy `earlier` equals `fresh`, so no backup is made.
    if (const QByteArray earlier = QFile::exists(copy) ? readFile(copy) : fresh; earlier != fresh) {
        const auto backup = [&](int number) { return copy + QString(".%1.bak").arg(number); };
        int number = 1;
        // Takes the first free number, so no backup is overwritten: after .1.bak and .2.bak comes
        // .3.bak.
        while (QFile::exists(backup(number)))
            ++number;
        // The backup is written before the copy is replaced; if it fails with an error, the
        // earlier copy is still in place.
        replaceFile(backup(number), earlier);
    }
    replaceFile(copy, fresh);
    return copy;
}

} // namespace quendral
