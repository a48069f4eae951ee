/*
 * Copies, empties and deletes whole folders, and handles a few chores around single files. The
 * public functions resolve the paths they are given and pass the result to helpers that take it as
 * it is. Copying and deleting walk the tree through one shared listing and descend only into real
 * folders. A source or folder that is not there is passed over in silence, while a file that
 * cannot be copied or removed ends the work with FileError, leaving what was done so far.
 */
#include "lib/files/files.h"

#include "lib/text/characters.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/os/system.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>

namespace quendral {
namespace {

// Hidden and system entries must be listed too: one that was overlooked would keep its folder from
// becoming empty, and rmdir removes only empty folders.
QFileInfoList entriesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

/// A blank setting must never come to mean the program folder.
bool isFolder(const QString& path)
{
    return !isBlank(path) && QFileInfo(resolvePath(path)).isDir();
}

// isDir() follows links, so without the second test a deletion would descend into the folder a
// link points to.
bool isRealFolder(const QFileInfo& entry)
{
    return entry.isDir() && !entry.isSymLink();
}

void removeFile(const QString& path)
{
    if (QFile file(path); !file.remove())
        throw FileError(path, file.errorString());
}

void copyFile(const QString& source, const QString& target)
{
    // QFile::copy refuses a target that exists, so the old file goes first.
    if (QFileInfo::exists(target))
        removeFile(target);
    if (QFile file(source); !file.copy(target))
        throw FileError(target, file.errorString());
    shareWithGroupOnly(target);
}

void copyTree(const QString& source, const QString& target)
{
    makeFolder(target);
    for (const QFileInfo& entry : entriesOf(source)) {
        const QString copy = resolvePath(entry.fileName(), target);
        // A link to a folder matches neither branch and is left out of the copy.
        if (isRealFolder(entry))
            copyTree(entry.filePath(), copy);
        else if (entry.isFile())
            copyFile(entry.filePath(), copy);
    }
}

void removeContents(const QString& folder)
{
    for (const QFileInfo& entry : entriesOf(folder)) {
        if (isRealFolder(entry)) {
            removeContents(entry.filePath());
            QDir().rmdir(entry.filePath());
        } else {
            removeFile(entry.filePath());
        }
    }
}

} // namespace

void XCopy(const QString& source, const QString& target)
{
    if (!isFolder(source))
        return;
    const QString from = resolvePath(source);
    const QString to = resolvePath(target);
    // The added slashes compare whole folder names: /a/b may go to /a/bc, but not to /a/b/c, where
    // the copy would keep finding the folder it had just made.
    if (QString(to + '/').startsWith(from + '/'))
        throw FileError(to, translated("Een map kan niet naar zichzelf worden gekopieerd"));
    copyTree(from, to);
}

void XDel(const QString& folder, bool contentsOnly)
{
    if (!isFolder(folder))
        return;
    const QString path = resolvePath(folder);
    removeContents(path);
    if (!contentsOnly)
        QDir().rmdir(path);
}

bool EmptyDir(const QString& folder, bool deleteFiles)
{
    // A folder that does not exist counts as empty.
    const QStringList files = isFolder(folder) ? filesIn(resolvePath(folder)) : QStringList();
    if (deleteFiles)
        std::ranges::for_each(files, removeFile);
    return deleteFiles || files.isEmpty();
}

QString CreateDir(const QString& folder)
{
    makeFolder(resolvePath(folder));
    return folder;
}

bool isInUse(const QString& path)
{
    const QString file = resolvePath(path);
    return QFileInfo(file).isFile() && !isFreeToWrite(file);
}

QString UniqueFileName(const QString& prefix)
{
    // Counting on from the millisecond of the first call keeps the names apart from those of runs more than a second
    // before; a random start within that second keeps them apart from a program started in the same millisecond,
    // such as a second copy or a test beside this one.
    static std::atomic<qint64> next =
        QDateTime::currentMSecsSinceEpoch() * 36 + QRandomGenerator::system()->bounded(36 * 1'000);
    // The atomic increment gives each thread its own number.
    QString name = (isBlank(prefix) ? "tmp" : prefix) + '_' + NullLead(QString::number(next++, 36).toUpper(), 8);
    validFileName(name);
    return name;
}

std::function<bool(const QString& path)> desktopOpener = openOnDesktop;

bool FileOpen(const QString& path)
{
    const QString file = resolvePath(path);
    // The tests run from left to right, so the opener is not called for a blank path or a missing
    // file.
    return !isBlank(path) && QFileInfo::exists(file) && desktopOpener(file);
}

} // namespace quendral
