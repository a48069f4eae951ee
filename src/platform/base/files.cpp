/*
 * Puts bytes on disk so that a reader finds either the old content or the new, and keeps the
 * folders that the program shares with its group. Replacing goes in a fixed order: the content is
 * written under a temporary name, renamed over the target, and then the folder is synced.
 * Functions that return nothing raise a FileError when they fail, while those that return a bool
 * give false. The folders already made are remembered for the whole process behind a mutex, so
 * that repeated writes skip making them again.
 */
#include "platform/base/files.h"

#include "platform/base/error.h"
#include "platform/base/os/system.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSaveFile>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendral {
namespace {

void write(QFileDevice& file, QIODevice::OpenMode mode, QByteArrayView content)
{
    if (!file.open(mode) || file.write(content.data(), content.size()) != content.size() || !file.flush())
        throw FileError(file.fileName(), file.errorString());
}

/// A rename is only on disk once its folder is.
void syncFolderOf(const QString& path)
{
    // Done as far as possible: a folder that cannot be opened or synced raises no error, since the
    // rename itself has already succeeded.
    if (const int folder = ::open(QFile::encodeName(QFileInfo(path).path()), O_RDONLY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

/// A file written beside the one that it is to replace, removed unless it was put in its place.
class Replacement {
public:
    // When this throws, the destructor does not run, so every failure here comes before a
    // temporary file has been made. The file lies in the target's own folder because a rename
    // cannot cross file systems.
    explicit Replacement(const QString& path) : m_path(path), m_target(QFile::encodeName(path))
    {
        struct stat existing {};
        const bool exists = ::stat(m_target.constData(), &existing) == 0;
        if (exists && S_ISDIR(existing.st_mode)) {
            errno = EISDIR; // found now, before any other file is put in its place
            fail();
        }
        for (int attempt = 0; m_handle < 0; ++attempt) {
            m_temporary =
                m_target + QByteArray(".new-") + QByteArray::number(::getpid()) + "-" + QByteArray::number(attempt);
            // O_EXCL refuses a name that exists, such as one left by an earlier process with the
            // same number. The names then run from .new-<pid>-0 to .new-<pid>-100 before it gives
            // up.
            m_handle = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_handle < 0 && (errno != EEXIST || attempt == 100))
                fail();
        }
        // As QSaveFile does, a file that is there keeps its mode.
        if (exists)
            ::fchmod(m_handle, existing.st_mode & 07777);
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement()
    {
        if (m_handle >= 0)
            ::close(m_handle);
        if (!m_placed)
            ::unlink(m_temporary.constData());
    }

    void write(QByteArrayView content)
    {
        // The system may take fewer bytes than offered, so the rest is offered again. An
        // interrupted call returns -1 and counts as 0 bytes.
        for (qsizetype done = 0; done < content.size();) {
            const ssize_t written = ::write(m_handle, content.data() + done, size_t(content.size() - done));
            if (written < 0 && errno != EINTR)
                fail();
            done += std::max<ssize_t>(written, 0);
        }
        // The data must be on disk before place() renames the file, or a power cut could leave the
        // new name with missing content. The handle is set to -1 as it is closed, so that the
        // destructor does not close it twice.
        if (::fdatasync(m_handle) != 0 || ::close(std::exchange(m_handle, -1)) != 0)
            fail();
    }

    void place()
    {
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            fail();
        m_placed = true;
    }

private:
    [[noreturn]] void fail() const { throw FileError(m_path, qt_error_string(errno)); }

    QString m_path;
    QByteArray m_target, m_temporary;
    int m_handle = -1;
    bool m_placed = false;
};

} // namespace

QByteArray readFile(const QString& path)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // An empty file also gives an empty array, so only the error state tells it from a failure.
    if (file.error() != QFile::NoError)
        throw FileError(path, file.errorString());
    return content;
}

// A file that cannot be looked at gives the default value. The inode number tells a file from the
// one that a rename put in its place, even when size and time agree. The time is in nanoseconds: 2
// s and 5 ns become 2,000,000,005.
FileVersion fileVersion(const QString& path)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {};
    return {.identity = quint64(file.st_ino),
            .size = qint64(file.st_size),
            .written = qint64(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec};
}

QString readTextFile(const QString& path)
{
    return fromUtf8OrWindows1252(readFile(path));
}

// With Qt::KeepEmptyParts, "a\r\nb\n" gives "a", "b" and an empty last line; with
// Qt::SkipEmptyParts it gives "a" and "b".
QStringList readLines(const QString& path, Qt::SplitBehavior emptyLines)
{
    return readTextFile(path).remove(u'\r').split(u'\n', emptyLines);
}

void replaceFile(const QString& path, QByteArrayView content)
{
    QSaveFile file(path);
    write(file, QIODevice::WriteOnly, content);
    if (!file.commit())
        throw FileError(path, file.errorString());
    syncFolderOf(path);
}

// All contents are written before the first rename, so a full disk leaves every target as it was.
// Renames already done are not undone when a later one fails. A path listed twice gets two
// temporary files, and the last one wins.
void replaceFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::unique_ptr<Replacement>> written;
    for (const auto& [path, content] : files)
        written.emplace_back(std::make_unique<Replacement>(path))->write(content);
    for (const std::unique_ptr<Replacement>& file : written)
        file->place();
    QStringList folders;
    for (const auto& [path, content] : files) {
        if (const QString folder = QFileInfo(path).absolutePath(); !folders.contains(folder)) {
            folders << folder;
            syncFolderOf(path);
        }
    }
}

// On success the stream stands just behind the two header numbers, ready for the content. It reads
// from `file`, which must outlive it. A missing, too short or differently marked file gives false.
bool openStoreToRead(QFile& file, QDataStream& in, quint32 mark, quint32 format)
{
    if (!file.open(QIODevice::ReadOnly))
        return false;
    in.setDevice(&file);
    // Fixed, so that a newer Qt reads and writes the same bytes; openStoreToWrite() must name the
    // same version.
    in.setVersion(QDataStream::Qt_6_4);
    quint32 itsMark = 0, itsFormat = 0;
    in >> itsMark >> itsFormat;
    return in.status() == QDataStream::Ok && itsMark == mark && itsFormat == format;
}

// The caller must still commit `file`: until then, nothing appears under its name.
bool openStoreToWrite(QSaveFile& file, QDataStream& out, quint32 mark, quint32 format)
{
    QDir().mkpath(QFileInfo(file.fileName()).path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    out.setDevice(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << mark << format;
    return true;
}

void appendToFile(const QString& path, QByteArrayView content)
{
    QFile file(path);
    write(file, QIODevice::Append, content);
}

void renameFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    bool renamed = ::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0;
    if (!renamed && errno == EINVAL) { // a network share cannot refuse to replace
        // Set beforehand for the case where the target exists: rename() is then not called, and
        // the message below still needs a reason.
        errno = EEXIST;
        renamed = !QFileInfo::exists(to) && ::rename(source, target) == 0;
    }
    if (!renamed)
        throw FileError(to, qt_error_string(errno));
    syncFolderOf(to);
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw FileError(path, "de map kan niet aangemaakt worden");
}

void makeGroupFolder(const QString& path)
{
    makeFolder(path);
    const QString folder = QDir(path).canonicalPath(), home = QDir(programFolder()).canonicalPath();
    // The slash keeps "/srv/app-old" from counting as inside "/srv/app". Without the test for an
    // empty home, the prefix would be "/" and match every folder.
    if (!home.isEmpty() && folder.startsWith(home + '/'))
        shareWithGroupOnly(folder);
}

namespace {

/// The folders that this process made and shared for files that it writes again and again, and those files.
class KeptFolders {
public:
    bool contains(const QString& path)
    {
        const std::lock_guard guard(m_mutex);
        return m_paths.contains(path);
    }
    /// The name by which the system knows a file that is kept, or nothing when it is not.
    QByteArray encodedFile(const QString& file)
    {
        const std::lock_guard guard(m_mutex);
        return m_paths.value(file);
    }
    /// Makes and shares the folder, and remembers it with the file in it, if any.
    void keep(const QString& folder, const QString& file = {})
    {
        // Comes first, so that a folder that could not be made is not remembered.
        makeGroupFolder(folder);
        const std::lock_guard guard(m_mutex);
        // A folder has an empty value, so encodedFile() answers for it as for an unknown path.
        m_paths.insert(folder, {});
        if (!file.isEmpty())
            m_paths.insert(file, QFile::encodeName(file));
    }

private:
    std::mutex m_mutex;                 // exports also run on a worker
    QHash<QString, QByteArray> m_paths; ///< with a file's encoded name
};

KeptFolders& keptFolders()
{
    static KeptFolders folders;
    return folders;
}

} // namespace

void keepGroupFolder(const QString& path)
{
    // A remembered folder may have been deleted since, and is then made again.
    if (!keptFolders().contains(path) || ::access(QFile::encodeName(path).constData(), F_OK) != 0)
        keptFolders().keep(path);
}

int openInGroupFolder(const QString& file, int flags, mode_t mode)
{
    // A lane writes the same file for each record: its folder and its name are worked out the first time only.
    QByteArray name = keptFolders().encodedFile(file);
    if (name.isEmpty()) {
        keptFolders().keep(QFileInfo(file).absolutePath(), file);
        name = QFile::encodeName(file);
    }
    int descriptor = ::open(name.constData(), flags, mode);
    // With O_CREAT, ENOENT points to a folder that has gone, so it is remade and the open tried
    // once more. Without it, a missing file is an ordinary answer: the caller gets -1 and errno.
    if (descriptor < 0 && errno == ENOENT && (flags & O_CREAT)) {
        keptFolders().keep(QFileInfo(file).absolutePath(), file);
        descriptor = ::open(name.constData(), flags, mode);
    }
    return descriptor;
}

// The three folders must lie on one file system, as they are only renamed.
void replaceFolder(const QString& folder, const QString& fresh, const QString& previous)
{
    const auto rename = [](const QString& from, const QString& to, unsigned flags = 0) {
        return ::renameat2(AT_FDCWD, QFile::encodeName(from), AT_FDCWD, QFile::encodeName(to), flags) == 0;
    };
    const auto move = [&](const QString& from, const QString& to) {
        if (!rename(from, to))
            throw FileError(to, qt_error_string(errno));
    };
    if (!QFileInfo::exists(folder)) {
        move(fresh, folder);
    } else if (!QDir(previous).removeRecursively()) {
        throw FileError(previous, "de map kan niet verwijderd worden");
    } else if (rename(fresh, folder, RENAME_EXCHANGE)) {
        // After the exchange, the name `fresh` holds the old folder, which moves on to `previous`.
        // `folder` exists throughout.
        move(fresh, previous);
    } else { // A network share cannot exchange two folders.
        move(folder, previous);
        move(fresh, folder);
    }
    syncFolderOf(folder);
}

bool copyForOwnerAndGroup(const QString& source, const QString& target)
{
    // QFile::copy() does not overwrite, so an existing target gives false and stays as it is.
    if (!QFile::copy(source, target))
        return false;
    shareWithGroupOnly(target);
    return true;
}

bool isFreeToWrite(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    // Linux has two kinds of lock, which do not see each other.
    struct flock range {};
    // The zeroed fields mean the whole file, from its start to whatever end it has. F_OFD_GETLK
    // only asks, and sets the type to F_UNLCK when nothing stands in the way.
    range.l_type = F_WRLCK;
    const bool rangeLocked = ::fcntl(file.handle(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    // This takes the lock for a moment, and closing the file on return releases it. Only
    // EWOULDBLOCK means that another holds it; other errors count as free.
    return !rangeLocked && (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK);
}

bool openOnDesktop(const QString& path)
{
    // A new mail goes to the desktop's mail program as it is.
    if (path.startsWith("mailto:"))
        return QProcess::startDetached("xdg-open", {path});
    const QFileInfo file(path);
    // True means that xdg-open was started, not that a program could show the file.
    return QProcess::startDetached("xdg-open", {file.absoluteFilePath()}, file.absolutePath());
}

} // namespace quendral
