/*
 * Leaves one-line text files in a folder, from which the order system takes them. An upload is
 * written at each call, a download only while no request waits. Both take a file name built from
 * the clock and pass through the same writing step, which sets folder and encoding.
 */
#include "editions/pemra/requests.h"

#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// "WBIN_2026.12.28_14.05.09" and the rest. A name that is taken gets the next second, as a writer would have had
/// after waiting for it.
QString freeName(const QString& folder, const QString& rest)
{
    // The loop ends only at a free name. The whole moment moves on, not just its seconds: after a
    // taken 14.05.59 comes 14.06.00.
    for (DateTime moment = now();; moment = moment + std::chrono::seconds(1)) {
        const QString name = QString("WBIN_%1.%2.%3_%4.%5.%6")
                                 .arg(moment.date().year(), 4, 10, QChar('0'))
                                 .arg(moment.date().month(), 2, 10, QChar('0'))
                                 .arg(moment.date().day(), 2, 10, QChar('0'))
                                 .arg(moment.hour(), 2, 10, QChar('0'))
                                 .arg(moment.minute(), 2, 10, QChar('0'))
                                 .arg(moment.second(), 2, 10, QChar('0')) +
                             rest;
        // The ending is part of the test, so an upload (".00.txt") and a download (".txt") of the
        // same second do not push each other on.
        const QString path = folder + '/' + name;
        if (!QFileInfo::exists(path))
            return path;
    }
}

void write(const QString& path, const QString& line)
{
    makeFolder(QFileInfo(path).path());
    replaceFile(path, toWindows1252(line));
}

} // namespace

QString requestFolder()
{
    return resolvePath(sysvar.user_import_bestandslocatie.trimmed() + "/In");
}

QString PemraUpload(const QString& deliveryNote, Decimal weight, const QString& plate, Decimal tare,
                    const QString& payload, const QString& loader)
{
    // Payload "W" with loader "3 " gives "#W", the tare and "3 ", parted by spaces. Without a
    // payload the tare and the loader are left out of the line too.
    const QString payloadPart =
        payload.trimmed().isEmpty() ? QString() : '#' + payload.trimmed() + ' ' + xSTR(tare) + ' ' + loader;
    // A blank plate becomes "-", so the last field is never empty.
    const QString vehicle = plate.trimmed().isEmpty() ? "-" : plate.trimmed();
    const QString path = freeName(requestFolder(), ".00.txt");
    write(path, "UPLOAD|" + deliveryNote + '|' + xSTR(weight) + '|' + payloadPart + '|' + vehicle);
    return path;
}

void PemraDownload()
{
    const QString folder = requestFolder();
    if (!filesIn(folder, "wbin_*.txt").isEmpty())
        return;
    write(freeName(folder, ".txt"), "DOWNLOAD");
}

} // namespace quendral
