#pragma once

#include "platform/base/decimal.h"

#include <QByteArray>

namespace quendral {

/// What an indicator shows.
struct WeightReading {
    Decimal kg;
    bool stable = false;

    bool operator==(const WeightReading&) const = default;
};

// The frames of indicators that send without being asked. Each decoder takes the text between the start and the end
// character, and gives nothing for a frame that is cut short or has no valid status. A weight field that is no clean
// number is never stable.

std::optional<WeightReading> decodevanst(const QByteArray& frame);
/// The Orbisant protocol of the AE 44.
std::optional<WeightReading> decode_ae44(const QByteArray& frame);

class KorvalenDecoder {
public:
    /// Stability is read from the status character, or else follows from seven equal weights in a row.
    std::optional<WeightReading> decodekorvalen(const QByteArray& frame, bool readStatus);

private:
    Decimal m_lastWeight;
    int m_repeats = 0;
};

} // namespace quendral
