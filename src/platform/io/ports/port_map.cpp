#include "platform/io/ports/port_map.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/io/ports/byte_port.h"

#include <QFile>

namespace quendral {
namespace {

QString mapPath()
{
    return resolvePath("ports.ini");
}

QStringList mapLines()
{
    return QFile::exists(mapPath()) ? readLines(mapPath(), Qt::SkipEmptyParts) : QStringList();
}

bool lists(const QString& line, const QString& port)
{
    return sameName(line.section(u'=', 0, 0).trimmed(), port);
}

} // namespace

QString deviceOfPort(const QString& port)
{
    for (const QString& line : mapLines()) {
        if (const QString device = line.section(u'=', 1).trimmed(); lists(line, port) && !device.isEmpty())
            return device;
    }
    throw PortError(port, "poort staat niet in ports.ini\n" + mapPath());
}

void setDeviceOfPort(const QString& port, const QString& device)
{
    QStringList lines = mapLines();
    lines.removeIf([&](const QString& line) { return lists(line, port); });
    lines << port + '=' + device;
    replaceFile(mapPath(), (lines.join(u'\n') + '\n').toUtf8());
}

} // namespace quendral
