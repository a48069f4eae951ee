#pragma once

#include "devices/hubs/comm_closing.h"
#include "devices/lines/badge_line.h"
#include "devices/lines/comm_log.h"
#include "devices/lines/indicator_line.h"
#include "devices/lines/printer_line.h"
#include "devices/lines/stream_line.h"
#include "devices/lines/tcp_line.h"
#include "devices/lines/touch_line.h"
#include "devices/network/network_exchange.h"

namespace quendral {

/// The mail of weighings and stored filters, which the centre only paces. `app` fills it in.
struct ScheduledMail {
    /// Every minute: sends what is due.
    std::function<void()> sendDue;
    /// Sends the weighing mail at once.
    std::function<void()> sendNow;
};
extern ScheduledMail scheduledMail;

/// Which of one customer's two station windows opens.
enum class StationMode { Standard = 0, ReadStored = 1, Manual = 2 };

/// What the centre's window shows and sets.
struct CentrePanel {
    CommLog log;
    LineView indicators;
    LineView badges;
    LineView touchDisplays;
};

class CommCentre;

/// The serial ports that the centre's indicator lines hold, given to a search of the line. Ending it, also by
/// destroying it, gives them back: the lines open them again and every device is tried at once. A centre that has
/// closed meanwhile has nothing to take back.
class PortLoan {
public:
    PortLoan() = default;
    PortLoan(PortLoan&& other) noexcept : m_centre(std::move(other.m_centre)), m_lines(std::exchange(other.m_lines, {}))
    {
    }
    PortLoan& operator=(PortLoan&& other) noexcept;
    ~PortLoan() { giveBack(); }

    void giveBack();

private:
    friend class CommCentre;
    std::weak_ptr<CommCentre*> m_centre;
    std::vector<DeviceLine*> m_lines;
};

/// Has a worker read the declarations of the tables that the centre and its stations read first, so that the centre's
/// start finds them ready.
void loadLinesAhead();

/// Owns the device lines of this workstation and opens a window for each device. It is `gse.Commcent` from a
/// successful start() until it is destroyed, which tells the device windows to close.
class CommCentre {
public:
    /// `close` is called when the centre wants to end; it may destroy the centre.
    CommCentre(CentrePanel& panel, std::function<void()> close);
    ~CommCentre();

    /// A port or a device window that cannot be opened is told, and leaves the other devices working.
    void start(StationMode mode = StationMode::Standard);
    /// Puts every device back on-line, and opens afresh the ports that may be the trouble.
    void InitComm();

    /// The texts behind "Show Errors" and "Show Status".
    QString errorSummary() const;
    QString statusSummary() const;

    IndicatorLine indicatorLine;
    /// The connection of an indicator that is reached over TCP; null for another.
    TcpIndicatorLine* tcpLine(int n) const;

    /// The serial ports of its indicator lines, each with the indicators that it serves.
    std::map<int, std::vector<int>> indicatorPorts() const;
    /// Closes those of `ports` that its indicator lines hold until the loan ends; their stations go off-line by their
    /// silence meanwhile.
    [[nodiscard]] PortLoan lendIndicatorPorts(const std::vector<int>& ports);

private:
    /// The serial and stream lines of the indicators.
    void openIndicatorLines(const std::vector<int>& indicators);
    void openTcpIndicatorLines(const std::vector<int>& indicators);
    void openBadgeLine();
    void openTouchLine();
    void watch();
    void closing();
    /// Its indicator lines that have a serial port, with the indicators on each.
    std::vector<std::pair<DeviceLine*, std::vector<int>>> serialIndicatorLines() const;

    /// What a loan of its ports holds on to, to know whether the centre is still there.
    std::shared_ptr<CommCentre*> m_self = std::make_shared<CommCentre*>(this);
    /// The indicators that it started, and their lines.
    std::vector<int> m_indicators;
    CentrePanel& m_panel;
    std::function<void()> m_close;
    std::optional<StreamLine> m_firstStream;
    std::optional<StreamLine> m_secondStream;
    std::map<int, std::unique_ptr<TcpIndicatorLine>> m_tcpLines;
    BadgeLine m_badgeLine{m_panel.badges, m_panel.log};
    TouchLine m_touchLine{m_panel.touchDisplays};
    PrinterLine m_printerLine;
    NetworkExchange m_exchange;

    /// The centre listens first, so it is the last to be told.
    CommClosing::Subscription m_closingSubscription = commClosing.subscribe([this] { closing(); });
    Timer m_watch{[this] { watch(); }};
    Timer reset{[this] { InitComm(); }};
    Timer mailtimerschedule{[] { scheduledMail.sendDue(); }};
};

} // namespace quendral
