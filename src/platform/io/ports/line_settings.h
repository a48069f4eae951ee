#pragma once

#include <QString>

#include <optional>

namespace quendral {

/// The speed and character format of a serial line.
struct LineSettings {
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndAHalf, Two };

    int baudRate = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    /// The modem lines that the port raises once open; an unset RTS is left as the driver has it.
    bool dtr = true;
    std::optional<bool> rts;

    /// Reads "9600,e,7,1" or "9600,7,1,E". An empty text gives the defaults; anything else raises Error.
    static LineSettings parse(const QString& text);

    bool operator==(const LineSettings&) const = default;
};

} // namespace quendral
