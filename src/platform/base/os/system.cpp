#include "platform/base/os/system.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <termios.h>
#include <unistd.h>

namespace quendral {

QString executablePath()
{
    // Where Qt itself looks first.
    return QFileInfo("/proc/self/exe").canonicalFilePath();
}

QString startedProgram(const char* argument0, const QString& startFolder)
{
    const QString given = argument0 ? QFile::decodeName(argument0) : QString();
    const QString path = given.isEmpty()        ? QString()
                         : given.contains(u'/') ? QDir(startFolder).absoluteFilePath(given)
                                                : QStandardPaths::findExecutable(given);
    if (path.isEmpty() || !QFileInfo(path).isExecutable())
        return executablePath();
    return QDir::cleanPath(path);
}

QString systemUserName()
{
    static const QString name = [] {
        const passwd* account = ::getpwuid(::geteuid());
        return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
    }();
    return name;
}

bool makePrivateFolder(const QString& path)
{
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo folder(path);
    return folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::geteuid();
}

void keepNewFilesToOwnerAndGroup()
{
    // The group gets what the owner gets. What a library makes with a mode of its own (SQLite's database,
    // QTemporaryFile) keeps that mode: shareWithGroupOnly() mends it.
    ::umask(S_IRWXO);
}

namespace {

/// The mode that a file or folder of this mode should have.
mode_t sharedMode(mode_t mode)
{
    mode_t shared = (mode & 07777 & ~S_IRWXO) | S_IRGRP | S_IWGRP;
    if (S_ISDIR(mode))
        shared |= S_IXGRP | S_ISGID;
    else if (mode & S_IXUSR)
        shared |= S_IXGRP;
    return shared;
}

} // namespace

void shareWithGroupOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return;
    if (status.st_uid != ::geteuid() && ::geteuid() != 0)
        return;
    if (const mode_t shared = sharedMode(status.st_mode); shared != (status.st_mode & 07777))
        ::chmod(name.constData(), shared);
}

void shareTreeWithGroupOnly(const QString& folder)
{
    shareWithGroupOnly(folder);
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        shareWithGroupOnly(walk.next());
}

bool isOnLocalFileSystem(const QString& folder)
{
    // The kernel's numbers for them: NFS, SMB, CIFS and SMB2, NCP, AFS and kAFS, Ceph, Lustre, FUSE.
    static constexpr decltype(statfs::f_type) remote[] = {0x6969,     0x517b,     0xff534d42, 0xfe534d42, 0x564c,
                                                          0x5346414f, 0x6b414653, 0x00c36400, 0x0bd00bd0, 0x65735546};
    struct statfs system = {};
    return statfs(QFile::encodeName(folder).constData(), &system) == 0 && !std::ranges::count(remote, system.f_type);
}

QStringList entryNames(const QString& folder)
{
    QStringList names;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names += QFile::decodeName(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

namespace {

/// A folder's listing with what the system said of the folder as it was listed.
struct KeptListing {
    dev_t device = 0;
    ino_t identity = 0;
    timespec changed = {};
    QStringList names;

    bool holdsFor(const struct stat& folder) const
    {
        return device == folder.st_dev && identity == folder.st_ino && changed.tv_sec == folder.st_ctim.tv_sec &&
               changed.tv_nsec == folder.st_ctim.tv_nsec;
    }
};

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct KeptListings {
    std::mutex mutex;
    QHash<QString, KeptListing> listings;
};

/// Never destroyed: what objects with static lifetime do as they are destroyed at the program's end may look paths up.
KeptListings& keptListings()
{
    static auto* kept = new KeptListings;
    return *kept;
}

constexpr qsizetype keptFolders = 64;
constexpr qsizetype keptNames = 1024;

} // namespace

QStringList keptEntryNames(const QString& folder, std::chrono::milliseconds settled)
{
    KeptListings& kept = keptListings();
    const QByteArray path = QFile::encodeName(folder);
    struct stat state = {};
    if (::stat(path.constData(), &state) != 0 || !S_ISDIR(state.st_mode))
        return {};
    {
        const std::scoped_lock lock(kept.mutex);
        if (const auto found = kept.listings.constFind(folder); found != kept.listings.cend() && found->holdsFor(state))
            return found->names;
    }
    // Taken before the listing: what changes after this has a later time than the one that the folder has now.
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    QStringList names = entryNames(folder);
    if (nanoseconds(now) - nanoseconds(state.st_ctim) >= std::chrono::nanoseconds(settled).count() &&
        names.size() <= keptNames && isOnLocalFileSystem(folder)) {
        const std::scoped_lock lock(kept.mutex);
        if (kept.listings.size() >= keptFolders && !kept.listings.contains(folder))
            kept.listings.clear();
        kept.listings.insert(
            folder, {.device = state.st_dev, .identity = state.st_ino, .changed = state.st_ctim, .names = names});
    }
    return names;
}

bool isSharedWithGroupOnly(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return true;
    return sharedMode(status.st_mode) == (status.st_mode & 07777);
}

bool inputIsTerminal()
{
    return isatty(STDIN_FILENO);
}

QString readHiddenLine(const QString& prompt)
{
    termios usual{};
    const bool onTerminal = tcgetattr(STDIN_FILENO, &usual) == 0;
    if (onTerminal) {
        termios hidden = usual;
        hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
        std::fputs(prompt.toUtf8().constData(), stderr);
    }
    // The C library's streams, not the C++ ones: a source that includes <iostream> makes every start set those up.
    char* read = nullptr;
    std::size_t room = 0;
    const ssize_t length = getline(&read, &room, stdin);
    QByteArray line = length > 0 ? QByteArray(read, length) : QByteArray();
    std::free(read);
    if (line.endsWith('\n'))
        line.chop(1);
    if (onTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &usual);
    return QString::fromUtf8(line).remove(u'\r');
}

std::optional<QString> runningProgram(qint64 pid)
{
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return std::nullopt;
    const QString process = "/proc/" + QString::number(pid);
    if (const QString file = QFileInfo(process + "/exe").symLinkTarget(); !file.isEmpty())
        return QFileInfo(file).fileName();
    QFile name(process + "/comm");
    if (name.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(name.readAll()).trimmed();
    return QString();
}

} // namespace quendral
