#include "platform/io/ports/line_settings.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QRegularExpression>

namespace quendral {

LineSettings LineSettings::parse(const QString& text)
{
    if (isBlank(text))
        return {};

    static const QRegularExpression parityFirst(
        R"(^(?<baud>[1-9]\d{1,6}),(?<parity>[NEOMS]),(?<data>[5-8]),(?<stop>1|1\.5|2)$)");
    static const QRegularExpression parityLast(
        R"(^(?<baud>[1-9]\d{1,6}),(?<data>[5-8]),(?<stop>1|1\.5|2),(?<parity>[NEOMS])$)");
    const QString compact = text.toUpper().remove(u' ');
    auto match = parityFirst.match(compact);
    if (!match.hasMatch())
        match = parityLast.match(compact);
    if (!match.hasMatch())
        throw Error("Ongeldige poortinstellingen\n" + text);

    return {.baudRate = match.captured("baud").toInt(),
            .parity = static_cast<Parity>(QString("NEOMS").indexOf(match.captured("parity"))),
            .dataBits = match.captured("data").toInt(),
            .stopBits = static_cast<StopBits>(QStringList{"1", "1.5", "2"}.indexOf(match.captured("stop")))};
}

} // namespace quendral
