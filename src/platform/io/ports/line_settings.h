#pragma once

#include <QString>

namespace quendral {

/// The speed and character format of a serial line.
struct LineSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndAHalf, Two };

    int baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;

    /// Reads "9600,e,7,1" or "9600,7,1,E". An empty text gives the defaults; anything else raises Error.
    static LineSettings parse(const QString& text);

    bool operator==(const LineSettings&) const = default;
};

} // namespace quendral
