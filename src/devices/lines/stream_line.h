#pragma once

#include "devices/frames/frame_reader.h"
#include "devices/frames/stream_frames.h"
#include "devices/lines/device_line.h"
#include "lib/settings/device_tables.h"

namespace quendral {

class CommLog;

bool isStreamProtocol(IndicatorProtocol protocol);

/// The line of an indicator that sends its weight without being asked. It keeps the hub's weight current, and takes
/// the indicator off-line for as long as it is silent.
class StreamLine final : public DeviceLine {
public:
    /// Starts the silence watch at once.
    StreamLine(int n, IndicatorProtocol protocol, LineView& view, CommLog& log);

private:
    void opened() override;
    void receive(const QByteArray& bytes) override;
    bool isSuspect() const override;
    std::optional<WeightReading> decode(const QByteArray& frame);
    void take(const WeightReading& reading);
    void silence();
    void sendCommand();

    int m_n;
    IndicatorProtocol m_protocol;
    LineView& m_view;
    CommLog& m_log;
    FrameReader m_reader;
    KorvalenDecoder m_korvalen;
    RoundRobin m_turns;
    Timer m_silence{[this] { silence(); }};
    Timer m_send{[this] { sendCommand(); }};
};

} // namespace quendral
