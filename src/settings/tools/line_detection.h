#pragma once

#include "devices/centre/comm_centre.h"
#include "devices/frames/frame_reader.h"
#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

namespace quendral {

/// Looks for Modbus ASCII indicators, one probe at a time, and once every probe is made writes those that answered on
/// one line into the settings: its port and line settings, their addresses, and that they are in use, clearing the
/// other rows of the serial line. The indicators share that one line, so where they answer on several ports it keeps
/// the port that the line had, or else the first where one answered, and only tells of the others: written there, they
/// would weigh with another indicator's weight. Where the port of the indicators in use could not be searched,
/// nothing is written. Stopping it, or destroying it, leaves the settings as they were; either way the ports that it
/// was lent go back.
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
        /// The indicators written into the rows, in the order in which they answered.
        std::vector<Probe> found;
        /// Those that answered but were not written: on another port or at other line settings, beyond the last row,
        /// or all of them when the line was kept. One a place, at the line settings at which it answered first.
        std::vector<Probe> elsewhere;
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
    /// The port and line settings of the line that the rows get.
    Probe chosenLine() const;
    void write(const Probe& line);

    int DetectIndex = 0;
    /// The rows that the search fills, in order: those not on TCP.
    std::vector<int> m_rows;
    /// The port and line settings of the serial line when the search began, and whether an indicator in use is on it.
    int m_linePort = 0;
    QString m_lineSettings;
    bool m_lineInUse = false;
    std::set<int> m_opened;
    Outcome m_outcome;
    /// Every answer that was taken, in order.
    std::vector<Probe> m_answers;
    PortLoan m_loan;
    std::unique_ptr<BytePort> m_port;
    FrameReader m_reader{':', '\r'};
    Timer m_timeout{[this] { sendNextProbe(); }};
};

} // namespace quendral
