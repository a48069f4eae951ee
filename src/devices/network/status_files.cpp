/*
 * Names the small files that server and clients share, and reads and writes them. Weight, marker
 * and zero-request files lie in the network folder, while the stamp files have their own paths in
 * `appl`. All writing goes through writeStatusFile(), which overwrites from the start and keeps
 * any longer remainder, so contents need a fixed length or padding.
 */
#include "devices/network/status_files.h"

#include "devices/network/weighing_network.h"
#include "lib/appl/appl.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"

#include <QRandomGenerator>

namespace quendral {
namespace {

QString sharedFile(const QString& name)
{
    const QString folder = WeighingNetwork::get_weegnetwerk_bestand();
    // Without a configured folder, the program folder serves.
    return (folder.isEmpty() ? programFolder() : resolvePath(folder)) + '/' + name;
}

QString stampFile(NetworkStamp kind)
{
    if (kind == NetworkStamp::Registers)
        return appl.file_weeg_register_status;
    return kind == NetworkStamp::Weights ? appl.file_weeg_gewicht_status : appl.file_weeg_commando_status;
}

} // namespace

QString weightFile(int n, int version)
{
    return sharedFile(QString("weegserver_%1_v%2.txt").arg(n).arg(version));
}

QString weightMarkerFile(int n, int version)
{
    return sharedFile(QString("weegserver_%1_v%2.ok").arg(n).arg(version));
}

QString zeroRequestFile(int n)
{
    return sharedFile(QString("weegserver_zero_%1.txt").arg(n));
}

void writeStatusFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(content) != content.size() || !file.flush())
        throw FileError(path, file.errorString());
}

void register_update_status(NetworkStamp kind)
{
    // Always ten characters, so a new stamp fully covers the old one: 35 becomes "_00000000Z".
    // Only the difference from the last stamp matters, not the order.
    const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate64(), 36).toUpper();
    writeStatusFile(stampFile(kind), '_' + random.rightJustified(9, '0').right(9));
}

std::optional<QByteArray> readStamp(NetworkStamp kind)
{
    QFile file(stampFile(kind));
    if (!file.exists())
        return QByteArray();
    return file.open(QIODevice::ReadOnly) ? std::optional(file.read(64)) : std::nullopt;
}

} // namespace quendral
