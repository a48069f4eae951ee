/*
 * Turns a short text into serial line settings. Each field has a strict reader that gives nothing
 * for a bad value, and the parser accepts a text only when all four fields read well in one of two
 * orders.
 */
#include "platform/io/ports/line_settings.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace quendral {
namespace {

/// 10 to 9999999 baud, without a leading nought.
std::optional<int> baudOf(QStringView text)
{
    const bool digits = std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The size test comes before front(), which an empty text does not allow; seven digits also
    // fit an int.
    if (text.size() < 2 || text.size() > 7 || !digits || text.front() == u'0')
        return std::nullopt;
    return text.toInt();
}

std::optional<LineSettings::Parity> parityOf(QStringView text)
{
    // The letters stand in the order of the Parity values: "O" is at 2, which is Odd.
    const qsizetype letter = text.size() == 1 ? QStringView(u"NEOMS").indexOf(text.front()) : -1;
    return letter < 0 ? std::nullopt : std::optional(static_cast<LineSettings::Parity>(letter));
}

std::optional<int> dataBitsOf(QStringView text)
{
    return text.size() == 1 && text.front() >= u'5' && text.front() <= u'8' ? std::optional(text.toInt())
                                                                            : std::nullopt;
}

std::optional<LineSettings::StopBits> stopBitsOf(QStringView text)
{
    // The same order as StopBits: "1.5" is at 1, OneAndAHalf.
    const qsizetype stop = QStringList{"1", "1.5", "2"}.indexOf(text);
    return stop < 0 ? std::nullopt : std::optional(static_cast<LineSettings::StopBits>(stop));
}

} // namespace

LineSettings LineSettings::parse(const QString& text)
{
    if (isBlank(text))
        return {};

    QString compact = text.toUpper().remove(u' ');
    // As a line read from a file may end.
    if (compact.endsWith(u'\n'))
        compact.chop(1);
    const QList<QStringView> parts = QStringView(compact).split(u',');
    if (parts.size() == 4) {
        const auto baud = baudOf(parts[0]);
        // The parity comes second or last.
        for (const auto& [parity, data, stop] : {std::tuple{1, 2, 3}, std::tuple{3, 1, 2}}) {
            // "9600,7,1,E" fails in the first order, since "7" is no parity, and reads as E, 7, 1
            // in the second. A text cannot fit both, as parity is a letter and data bits a digit.
            const auto parityBit = parityOf(parts[parity]);
            const auto dataBits = dataBitsOf(parts[data]);
            const auto stopBits = stopBitsOf(parts[stop]);
            if (baud && parityBit && dataBits && stopBits)
                return {.baudRate = *baud, .parity = *parityBit, .dataBits = *dataBits, .stopBits = *stopBits};
        }
    }
    throw Error("Ongeldige poortinstellingen\n" + text);
}

} // namespace quendral
