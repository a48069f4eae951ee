/*
 * Walks a folder tree and reports paths by their permission bits. Two of the checks judge the
 * folder itself and what lies below it; the third looks at files only and asks the first about
 * each. Symbolic links and paths whose status cannot be read are passed over.
 */
#include "support/base/file_modes.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quendral {

QStringList openToOthers(const QString& folder)
{
    QStringList open;
    const auto check = [&](const QString& path) {
        struct stat status {};
        // lstat looks at a link itself rather than its target. A link's own mode is 0777 on Linux,
        // so without the S_ISLNK test it would be reported.
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISLNK(status.st_mode) &&
            (status.st_mode & S_IRWXO) != 0)
            open << QDir(folder).relativeFilePath(path);
    };
    // The iterator does not return the folder it starts from, so that one is checked apart.
    check(folder);
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        check(walk.next());
    return open;
}

QStringList notSharedWithGroupOnly(const QString& folder)
{
    QStringList wrong;
    const auto check = [&](const QString& path) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISLNK(status.st_mode))
            return;
        const mode_t mode = status.st_mode & 07777;
        // A folder needs 2070 and a file 0060. A file of 0644 fails twice, without write for the
        // group and with read for others.
        const mode_t needed = S_ISDIR(status.st_mode) ? S_IRWXG | S_ISGID : S_IRGRP | S_IWGRP;
        if ((mode & needed) != needed || (mode & S_IRWXO) != 0)
            wrong << QString("%1 %2").arg(QDir(folder).relativeFilePath(path)).arg(mode, 4, 8, QChar(u'0'));
    };
    check(folder);
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        check(walk.next());
    return wrong;
}

QStringList filesOpenToOthers(const QString& folder)
{
    QStringList open;
    int files = 0;
    for (QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         walk.hasNext(); ++files) {
        const QString file = walk.next();
        // A file has nothing below it to walk, so the result holds at most the file itself.
        if (!openToOthers(file).isEmpty())
            open << QDir(folder).relativeFilePath(file);
    }
    // Without this, an empty or misspelt folder would pass as having no open files.
    EXPECT_GT(files, 0) << qPrintable(folder);
    return open;
}

} // namespace quendral
