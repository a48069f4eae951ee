#pragma once

#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

#include <list>

namespace quendral::sim {

/// What can be wrong with a device or its cable. They may be changed at any moment.
struct Faults {
    /// Hears nothing and says nothing.
    bool silent = false;
    /// Every frame leaves this much later.
    Milliseconds late{};
    /// Frames leave in pieces of this many bytes; 0 for whole.
    int split = 0;
    /// The next so many frames have a byte changed.
    int garble = 0;
    /// The next so many frames are sent twice.
    int repeat = 0;
    /// The next so many frames are lost, after the device has done what it was told.
    int drop = 0;

    bool operator==(const Faults&) const = default;
};

/// A simulated device on a serial line, which it may share with others. It lives on the current clock.
class Device {
public:
    explicit Device(BytePort& port) : m_port(port) {}
    virtual ~Device() = default;

    Faults faults;
    /// The frames that have met a fault so far.
    int framesHit = 0;

    /// Takes what travels on the line, whoever it is for.
    void hear(const QByteArray& bytes);

protected:
    virtual void receive(const QByteArray& bytes) = 0;
    void send(QByteArray frame);

private:
    void sendAfter(Milliseconds delay, const QByteArray& bytes);

    BytePort& m_port;
    std::list<std::unique_ptr<Clock::Alarm>> m_underWay;
};

/// The devices on one port, which must outlive it.
class Bus {
public:
    /// A bus with a name writes what its devices hear into the journal under that name.
    explicit Bus(BytePort& port, QString name = {});
    Bus(const Bus&) = delete;
    ~Bus() { m_port.onReceive = {}; }

    /// Connects a new device: `bus.add<BadgeTerminal>(1)`.
    template <class Kind, class... Arguments>
    Kind& add(Arguments&&... arguments)
    {
        m_devices.push_back(std::make_unique<Kind>(m_port, std::forward<Arguments>(arguments)...));
        return static_cast<Kind&>(*m_devices.back());
    }

private:
    BytePort& m_port;
    std::vector<std::unique_ptr<Device>> m_devices;
};

} // namespace quendral::sim
