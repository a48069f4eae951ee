#pragma once

#include "devices/centre/comm_centre.h"
#include "devices/frames/frame_reader.h"
#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

namespace quendral {

/// Looks for Modbus ASCII indicators, one probe at a time, and once every probe is made writes those that answered into
/// the settings: their port, line settings and addresses, and that they are in use, clearing the other rows of the
/// serial line. Where the port of the indicators in use could not be searched, nothing is written. Stopping it, or
/// destroying it, leaves the settings as they were; either way the ports that it was lent go back.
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

    /// Sends the first probe. `loan` holds the ports that the communication centre gave up for the search.
    void start(PortLoan loan = {});
    void stop();

    bool isRunning() const { return DetectIndex > 0; }
    /// The probe under way, and its number from 1.
    Probe probe() const;
    int probeNumber() const { return DetectIndex; }
    /// Whether the search tries that port.
    static bool searches(int port);

    /// What the last search ended with.
    struct Outcome {
        std::vector<Probe> found;
        /// The ports listed in ports.ini that did not open, with why.
        std::map<int, QString> notSearched;
        /// The port of the indicators in use, when it is among those: their rows stayed as they were.
        int kept = 0;
    };
    const Outcome& outcome() const { return m_outcome; }

private:
    void sendNextProbe();
    void receive(const QByteArray& bytes);
    void record(const Probe& answered);
    void finish();

    int DetectIndex = 0;
    /// The rows that the search fills, in order: those not on TCP.
    std::vector<int> m_rows;
    /// The port of the serial line when the search began, and whether an indicator in use is on it.
    int m_linePort = 0;
    bool m_lineInUse = false;
    std::set<int> m_opened;
    Outcome m_outcome;
    /// The last answer that was taken: the line is left at its port and settings.
    std::optional<Probe> m_last;
    PortLoan m_loan;
    std::unique_ptr<BytePort> m_port;
    FrameReader m_reader{':', '\r'};
    Timer m_timeout{[this] { sendNextProbe(); }};
};

} // namespace quendral
