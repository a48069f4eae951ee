#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quendral {

/// The Modbus CRC-16, low byte first.
QByteArray crc16(QByteArrayView bytes);
/// The frame ends in the CRC of what precedes it.
bool RTUOk(QByteArrayView frame);
/// For logs: "01 AB ".
QString RTU2Hex(const QByteArray& bytes);
/// The decimal digits of the unsigned number that the bytes form, the first byte most significant.
QString chrToVal(QByteArrayView bytes);

} // namespace quendral

namespace quendral::modbus {

/// Holding registers are numbered from here; on the wire the first has address 0.
constexpr int firstRegister = 40001;

enum class Function : quint8 {
    ReadCoils = 0x01,
    ReadRegisters = 0x03,
    WriteCoil = 0x05,
    WriteCoils = 0x0F,
    WriteRegisters = 0x10,
};

/// The lowest `width` bytes of a number, the most significant first; a negative one in two's complement.
QByteArray bigEndian(qint64 number, int width);
quint64 fromBigEndian(QByteArrayView bytes);

/// A request or a reply, whatever its framing.
struct Message {
    quint8 slave = 0;
    Function function{};
    QByteArray data;

    static Message read(quint8 slave, Function function, int address, int quantity);
    /// A write of `quantity` coils or registers.
    static Message write(quint8 slave, Function function, int address, int quantity, const QByteArray& values);

    /// A frame ":" hex LRC, with or without its line end. Nothing when it is malformed or its LRC is wrong.
    static std::optional<Message> fromAscii(const QByteArray& frame);
    /// Nothing when the CRC is wrong.
    static std::optional<Message> fromRtu(const QByteArray& frame);
    /// With LRC and CR LF.
    QByteArray toAscii() const;
    QByteArray toRtu() const;

    /// Of a request, or of the echo of a write.
    int address() const;
    int quantity() const;
    /// The 16-bit values in a request that writes registers or in the reply to one that reads them.
    std::vector<int> registers() const;
    /// The slave refuses the request.
    bool isException() const;

    /// This reply can belong to that request: its slave, its function, and the size or address that was asked for.
    /// `anySize` lets a register reply be of another size, for devices that count differently.
    bool answers(const Message& request, bool anySize = false) const;

    bool operator==(const Message&) const = default;
};

/// Cuts RTU replies out of the bytes of a line, by their length and CRC; noise between them is passed over.
class RtuReplyReader {
public:
    /// The frames that these bytes complete.
    std::vector<QByteArray> feed(const QByteArray& bytes);
    void clear() { m_pending.clear(); }
    /// What has arrived of no complete frame; never more than the longest frame.
    const QByteArray& pending() const { return m_pending; }

private:
    QByteArray m_pending;
};

} // namespace quendral::modbus
