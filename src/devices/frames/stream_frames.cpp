#include "devices/frames/stream_frames.h"

#include <QRegularExpression>

namespace quendral {
namespace {

/// The number in a weight field; `stable` says whether it can be trusted. Positions count from 1.
std::optional<WeightReading> weightField(const QByteArray& frame, int first, int last)
{
    if (frame.size() < last)
        return {};
    static const QRegularExpression number(R"(^ *([+-]?) *(\d+)(?:[.,]\d*)?)");
    static const QRegularExpression unit(R"(\A *[A-Za-z]{0,2} *\z)");
    const QString field = QString::fromLatin1(frame.mid(first - 1, last - first + 1));
    const auto match = number.match(field);
    if (!match.hasMatch())
        return WeightReading();
    return WeightReading{(match.captured(1) + match.captured(2)).toLongLong(),
                         unit.match(field.mid(match.capturedEnd())).hasMatch()};
}

} // namespace

std::optional<WeightReading> decodevanst(const QByteArray& frame)
{
    constexpr int movingBit = 4;
    bool isHex = false;
    const int status = frame.mid(1, 1).toInt(&isHex, 16);
    auto reading = weightField(frame, 6, 13);
    if (!reading || !isHex)
        return {};
    reading->stable &= !(status & movingBit);
    return reading;
}

std::optional<WeightReading> decode_ae44(const QByteArray& frame)
{
    auto reading = weightField(frame, 1, 9);
    if (reading)
        reading->stable &= frame.mid(19, 2) == "30";
    return reading;
}

std::optional<WeightReading> KorvalenDecoder::decodekorvalen(const QByteArray& frame, bool readStatus)
{
    constexpr char statusStable = 96;
    constexpr char statusZero = 104;
    constexpr int repeatsForStable = 6;

    auto reading = weightField(frame, 1, 6);
    if (!reading)
        return {};
    m_repeats = reading->kg == m_lastWeight ? std::min(m_repeats + 1, repeatsForStable) : 0;
    m_lastWeight = reading->kg;

    const char status = frame.size() >= 13 ? frame[12] : '\0';
    reading->stable &= readStatus ? status == statusStable || status == statusZero : m_repeats == repeatsForStable;
    return reading;
}

} // namespace quendral
