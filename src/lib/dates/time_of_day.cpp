/*
 * Converts between clock text and minutes, so that times can be added, be negative or pass 24
 * hours. Uur2Min() reads the text and Min2Uur() writes it; Bepaal_Eindtijd() and MinutesFromNow()
 * build on them. GetServerTime() stands apart: it learns the time of a file server by creating a
 * short-lived file there.
 */
#include "lib/dates/time_of_day.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"

#include <QFile>
#include <QFileInfo>

namespace quendral {
namespace {

QString twoDigits(qint64 number)
{
    return QString::number(number).rightJustified(2, '0');
}

} // namespace

Decimal Uur2Min(const QString& time)
{
    const QString text = time.trimmed();
    if (text.startsWith('-'))
        return -Uur2Min(text.mid(1));
    const QStringList parts = text.split(':');
    const auto part = [&](int index) { return Decimal::leading(parts.value(index)); };
    // A single digit after the only colon counts tens, so "8:5" is 530 minutes, but "8:5:00" is
    // 485.
    const bool minutesInTens = parts.size() == 2 && parts[1].size() == 1;
    return part(0) * 60 + part(1) * (minutesInTens ? 10 : 1) + (part(2) / 60).rounded(2);
}

QString Min2Uur(Decimal minutes, bool withoutSeconds)
{
    // The sign is taken off first, so that the remainders below stay positive. 1500 minutes gives
    // "25:00:00".
    const qint64 seconds = (minutes.abs() * 60).toInt64();
    const QString time = (minutes < 0 ? "-" : "") + twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60);
    return withoutSeconds ? time : time + ':' + twoDigits(seconds % 60);
}

Decimal RNDUren(Decimal minutes, bool down)
{
    const Decimal quarters = minutes / 15;
    return (down ? quarters.floor() : quarters.ceiling()) * 15;
}

QString Bepaal_Eindtijd(const QString& begin, Decimal minutes)
{
    return Min2Uur(Uur2Min(begin) + minutes, true);
}

Decimal MinutesFromNow(Date date, const QString& time)
{
    // One reading serves for both the date and the time, so midnight cannot fall between them.
    const DateTime moment = now();
    return Decimal(date - moment.date()) * 24 * 60 + Uur2Min(time) - Uur2Min(moment.timeText());
}

DateTime GetServerTime(const QString& folder)
{
    QFile probe(resolvePath(UniqueFileName("time"), resolvePath(folder)));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return now();
    probe.write(appl.username.toUtf8());
    // Closing hands the written bytes to the file before its time stamp is read.
    probe.close();
    const QDateTime stamp = QFileInfo(probe).lastModified();
    probe.remove();
    return stamp.isValid() ? DateTime(stamp) : now();
}

} // namespace quendral
