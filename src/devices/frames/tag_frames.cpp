#include "devices/frames/tag_frames.h"

#include "devices/frames/control_characters.h"

namespace quendral::tagframes {
namespace {

constexpr qsizetype headerLength = 6;
constexpr qsizetype tagLength = 6;
constexpr char tagCommand[] = "20";

} // namespace

QByteArray checksum(const QByteArray& payload)
{
    unsigned sum = 0;
    for (const char byte : payload)
        sum += static_cast<quint8>(byte);
    sum %= 256;
    return QByteArray().append(char('0' + (sum >> 4))).append(char('0' + (sum & 0xF)));
}

QByteArray frame(const QByteArray& payload)
{
    return ascii::STX + payload + checksum(payload) + ascii::ETX;
}

QByteArray payloadOf(const QByteArray& frame)
{
    return frame.size() > 4 ? frame.mid(1, frame.size() - 4) : QByteArray();
}

std::optional<QByteArray> tagOf(const QByteArray& payload)
{
    if (payload.size() <= headerLength || payload.mid(headerLength, 2) != tagCommand)
        return std::nullopt;
    const QByteArray report = payload.mid(headerLength);
    return report.size() < tagLength ? report : report.right(tagLength);
}

std::vector<Arrival> Reader::feed(const QByteArray& bytes)
{
    std::vector<Arrival> arrivals;
    for (const char byte : bytes) {
        if (byte == ascii::STX) {
            m_frame = QByteArray(1, byte);
        } else if (!m_frame.isEmpty()) {
            m_frame += byte;
            if (byte == ascii::ETX)
                arrivals.push_back({Arrival::Kind::Frame, std::exchange(m_frame, {})});
            else if (m_frame.size() >= longest)
                m_frame.clear();
        } else if (byte == DC2) {
            arrivals.push_back({Arrival::Kind::Announced});
        } else if (byte == DC4) {
            arrivals.push_back({Arrival::Kind::Cleared});
        } else if (byte == ACK) {
            arrivals.push_back({Arrival::Kind::Acknowledged});
        }
    }
    return arrivals;
}

} // namespace quendral::tagframes
