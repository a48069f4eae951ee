#include "sim/devices/device.h"

#include "sim/devices/journal.h"

namespace quendral::sim {
namespace {

bool takeOne(int& count)
{
    return count > 0 && count--;
}

} // namespace

void Device::hear(const QByteArray& bytes)
{
    if (faults.silent)
        ++framesHit;
    else
        receive(bytes);
}

void Device::send(QByteArray frame)
{
    constexpr Milliseconds betweenPieces = 2ms;
    framesHit += faults != Faults();
    if (faults.silent || takeOne(faults.drop))
        return;
    // One bit, in the last byte of data of a Modbus ASCII frame: a digit stays a digit, so only its check can tell.
    if (takeOne(faults.garble))
        frame[std::max<qsizetype>(frame.size() - 5, 0)] ^= 1;
    if (takeOne(faults.repeat))
        frame += frame;

    const qsizetype size = faults.split > 0 ? faults.split : frame.size();
    for (qsizetype piece = 0; piece * size < frame.size(); ++piece)
        sendAfter(faults.late + piece * betweenPieces, frame.mid(piece * size, size));
}

void Device::sendAfter(Milliseconds delay, const QByteArray& bytes)
{
    const auto alarm = m_underWay.emplace(m_underWay.end());
    *alarm = Clock::current().wakeAfter(delay, [this, alarm, bytes] {
        m_port.write(bytes);
        m_underWay.erase(alarm);
    });
}

Bus::Bus(BytePort& port, QString name) : m_port(port)
{
    m_port.onReceive = [this, name = std::move(name)](const QByteArray& bytes) {
        journal(name, bytes);
        for (const auto& device : m_devices)
            device->hear(bytes);
    };
}

} // namespace quendral::sim
