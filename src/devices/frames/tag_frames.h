#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// The frames of a tag reader on TCP. Each side announces a frame (DC2), the other clears it to come (DC4), and the
// receiver acknowledges it (ACK). A frame is STX, a payload of a 6-character header, a 2-character command and its
// data, two checksum characters and ETX.

namespace quendral::tagframes {

constexpr char ACK = 0x06;
constexpr char DC2 = 0x12;
constexpr char DC4 = 0x14;

/// The status query that keeps the connection alive: header "010101", command "20".
inline constexpr char keepAlive[] = "01010120";

/// The byte sum of the payload modulo 256, as two characters: each four bits plus '0', so that 10 to 15 become ':'
/// to '?'.
QByteArray checksum(const QByteArray& payload);
/// STX, payload, checksum, ETX.
QByteArray frame(const QByteArray& payload);
/// The payload of a whole frame. The reader's checksum is not looked at.
QByteArray payloadOf(const QByteArray& frame);
/// The tag that a payload reports: the last six characters after the header of a command "20", or all of them
/// when there are fewer.
std::optional<QByteArray> tagOf(const QByteArray& payload);

/// Something that came from the reader.
struct Arrival {
    enum class Kind { Announced, Cleared, Acknowledged, Frame };
    Kind kind;
    /// A whole frame, with STX and ETX.
    QByteArray frame{};

    bool operator==(const Arrival&) const = default;
};

/// Reads what the reader sends as a stream: a control character counts wherever it stands between frames, and a
/// frame may come in pieces or together with others. A frame that never ends is given up.
class Reader {
public:
    static constexpr qsizetype longest = 256;

    std::vector<Arrival> feed(const QByteArray& bytes);
    const QByteArray& pending() const { return m_frame; }

private:
    QByteArray m_frame;
};

} // namespace quendral::tagframes
