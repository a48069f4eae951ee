#pragma once

#include "devices/frames/frame_reader.h"
#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

namespace quendral {

/// Looks for Modbus ASCII indicators, one probe at a time, and writes those that answer into the settings: their port,
/// line settings and addresses, and that they are in use. Destroying it ends the search.
class LineDetection {
public:
    /// A place where an indicator may be.
    struct Probe {
        QString settings;
        int port = 0;
        int slave = 0;
    };

    /// Slaves 1 to 9 on ports 1 to 4, at two line settings.
    static constexpr int probeCount = 72;
    static constexpr Milliseconds patience = 500ms;

    /// Runs whenever the next probe has been sent.
    std::function<void()> onProgress = [] {};
    /// Runs after the last probe.
    std::function<void()> onDone = [] {};

    /// Switches the indicators of the serial line off, forgets their line, and sends the first probe.
    void start();
    /// What was found so far stays in the settings.
    void stop();

    bool isRunning() const { return DetectIndex > 0; }
    /// The probe under way, and its number from 1.
    Probe probe() const;
    int probeNumber() const { return DetectIndex; }

private:
    void sendNextProbe();
    void receive(const QByteArray& bytes);
    void record(const Probe& answered);

    int DetectIndex = 0;
    /// The rows that the search fills, in order: those not on TCP.
    std::vector<int> m_rows;
    std::vector<Probe> m_found;
    std::unique_ptr<BytePort> m_port;
    FrameReader m_reader{':', '\r'};
    Timer m_timeout{[this] { sendNextProbe(); }};
};

} // namespace quendral
