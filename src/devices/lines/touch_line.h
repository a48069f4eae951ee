#pragma once

#include "devices/frames/modbus.h"
#include "devices/lines/device_line.h"

namespace quendral {

/// The Modbus RTU line to the touch displays: takes their frames from `gse.touch` in turn, one at a time, and files
/// the replies.
class TouchLine final : public DeviceLine {
public:
    explicit TouchLine(LineView& view) : m_view(view) {}

    void start();
    /// Gives up the frame that is on the line.
    void endWait();

private:
    void tick();
    bool serve(int t);
    void transmit();
    void receive(const QByteArray& bytes) override;
    void receivedts(const QByteArray& reply);
    void retry();
    bool isSuspect() const override;

    LineView& m_view;
    RoundRobin m_turns;
    /// The display whose frame is on the line, or 0.
    int m_awaited = 0;
    QByteArray tsLastCommand;
    int tsretrys = 0;
    modbus::RtuReplyReader m_reader;

    Timer m_send{[this] { tick(); }};
    Timer m_timeOut{[this] { retry(); }};
};

} // namespace quendral
