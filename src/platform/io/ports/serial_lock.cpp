#include "platform/io/ports/serial_lock.h"

#include "platform/base/os/system.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace quendral {
namespace {

/// Where programs put the lock files of serial devices; Qt takes the first of these that it may write in.
const QStringList& lockFolders()
{
    static const QStringList folders = [] {
        QStringList found;
        for (const char* folder :
             {"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp"}) {
            if (const QString path = QFileInfo(folder).canonicalFilePath(); !path.isEmpty() && !found.contains(path))
                found << path;
        }
        return found;
    }();
    return folders;
}

/// "LCK..ttyUSB0" for /dev/ttyUSB0; for /dev/pts/3 both "LCK..3" and Qt's "LCK..pts_3".
QStringList lockNames(const QString& device)
{
    QStringList names;
    for (const QString& path : {device, QFileInfo(device).canonicalFilePath()}) {
        if (path.isEmpty())
            continue;
        QString underDev = path.startsWith("/dev/") ? path.mid(5) : QFileInfo(path).fileName();
        for (const QString& name : {QFileInfo(path).fileName(), underDev.replace('/', '_')}) {
            if (!names.contains("LCK.." + name))
                names << "LCK.." + name;
        }
    }
    return names;
}

/// The process that wrote the lock, when it still runs: its first line is the process number, in Qt's file followed
/// by the program's name, which tells a number that another program has got since from the one that wrote it.
std::optional<QString> liveWriter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&isNumber);
    if (!isNumber || pid == QCoreApplication::applicationPid())
        return std::nullopt;
    const std::optional<QString> program = runningProgram(pid);
    const QString writer = QString::fromLocal8Bit(lines.value(1).trimmed());
    if (!program || (!writer.isEmpty() && !program->isEmpty() && *program != writer))
        return std::nullopt;
    return QString("%1 (pid %2)").arg(program->isEmpty() ? writer : *program).arg(pid);
}

} // namespace

std::optional<QString> lockHolder(const QString& device)
{
    for (const QString& folder : lockFolders()) {
        for (const QString& name : lockNames(device)) {
            if (auto holder = liveWriter(folder + '/' + name))
                return holder;
        }
    }
    return std::nullopt;
}

} // namespace quendral
