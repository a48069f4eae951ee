#include "platform/io/ports/port_map.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/io/ports/byte_port.h"

#include <QFile>

#include <algorithm>

namespace quendral {
namespace {

QString mapPath()
{
    return resolvePath("ports.ini");
}

bool lists(const QString& line, const QString& port)
{
    return sameName(line.section(u'=', 0, 0).trimmed(), port);
}

/// The device that the file at `path` gives the port, if it lists it with one.
std::optional<QString> deviceIn(const QString& path, const QString& port)
{
    if (!QFile::exists(path))
        return std::nullopt;
    for (const QString& line : readLines(path, Qt::SkipEmptyParts)) {
        if (QString device = line.section(u'=', 1).trimmed(); lists(line, port) && !device.isEmpty())
            return device;
    }
    return std::nullopt;
}

/// The file as it stands, blank lines included, for a change that leaves the rest of it alone.
QStringList allLines()
{
    const QString path = mapPath();
    QStringList lines = QFile::exists(path) ? readLines(path) : QStringList();
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void writeLines(const QStringList& lines)
{
    replaceFile(mapPath(), lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + '\n').toUtf8());
}

/// Puts `line` in the place of the first line that lists the port and drops any others that do; without `line`,
/// drops them all.
void replaceLine(QStringList& lines, const QString& port, const std::optional<QString>& line)
{
    const auto first = std::ranges::find_if(lines, [&](const QString& each) { return lists(each, port); });
    const qsizetype at = first - lines.begin();
    lines.removeIf([&](const QString& each) { return lists(each, port); });
    if (line)
        lines.insert(std::min(at, lines.size()), *line);
}

} // namespace

QString deviceOfPort(const QString& port)
{
    // The folder is searched for the file's name in every letter case when it is missing, which is often: once a call.
    const QString path = mapPath();
    if (std::optional<QString> device = deviceIn(path, port))
        return *std::move(device);
    throw PortError(port, "poort staat niet in ports.ini\n" + path);
}

std::optional<QString> listedDeviceOfPort(const QString& port)
{
    return deviceIn(mapPath(), port);
}

void setDeviceOfPort(const QString& port, const QString& device)
{
    QStringList lines = allLines();
    replaceLine(lines, port, port + '=' + device);
    writeLines(lines);
}

std::optional<QString> lineOfPort(const QString& port)
{
    for (const QString& line : allLines()) {
        if (lists(line, port))
            return line;
    }
    return std::nullopt;
}

void putBackPort(const QString& port, const QString& written, const std::optional<QString>& earlier)
{
    QStringList lines = allLines();
    QStringList listing = lines;
    listing.removeIf([&](const QString& line) { return !lists(line, port); });
    if (listing != QStringList{written})
        return;
    replaceLine(lines, port, earlier);
    writeLines(lines);
}

} // namespace quendral
