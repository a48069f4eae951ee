#pragma once

#include "devices/frames/tcp_frames.h"
#include "devices/hubs/comm_closing.h"
#include "platform/base/clock.h"
#include "platform/io/ports/tcp_port.h"

#include <deque>
#include <optional>

namespace quendral {

/// What an indicator's TCP station shows of its connection.
struct TcpLineView {
    QString host;
    /// The last frame sent, or "Retry " and a count.
    QString lbSend;
    /// The last complete reply, and the last piece of one.
    QString lbReceive;
    QString lblReceiveRaw;
    /// Newest first: "14:30:05 - Connected with 10.0.0.7".
    std::deque<QString> lstStatus;
};

/// The connection to one indicator that speaks the TCP text protocol, and its command pump: takes the indicator's
/// commands from `gse` one at a time, translates them, resends on silence and files the replies. An indicator that
/// stays silent goes off-line until the communication centre puts it back. A connection that the indicator closes is
/// tried again after a pause that doubles with each attempt of the same outage, up to the period of the connection
/// checks, so that a peer that accepts and closes at once costs nothing; the outage is logged once, and its end.
class TcpIndicatorLine {
public:
    /// `connection_state`, with its numbers.
    enum class Connection { NotStarted = 0, Connecting = 1, Connected = 2, SendFailed = 9, Lost = 10 };
    enum class Pump { Idle, AwaitingReply, TicketHold };

    /// Reply time-out, resends and checks.
    static constexpr Milliseconds replyTimeout = 2s;
    static constexpr Milliseconds checkInterval = 15s;
    /// The pause before the first attempt after the indicator closed the connection.
    static constexpr Milliseconds firstRetryPause = 100ms;
    static constexpr int mostStatusLines = 100;

    explicit TcpIndicatorLine(int n);
    ~TcpIndicatorLine();

    /// The first connection attempt.
    void start();

    const int n;
    TcpLineView view;

    Connection connection() const { return connection_state; }
    Pump pump() const;
    bool exclusive() const { return GSEExclusive; }
    int retries() const { return GSERetrys; }
    /// Since when the indicator has been unreachable, if it is.
    std::optional<Milliseconds> outageSince() const { return m_outageSince; }

private:
    class SharedPump;

    void pumpStep();
    void stopPumping();
    void sendCommand(QByteArray command);
    void sendtcp(const QByteArray& frame);
    void receive(const QByteArray& chunk);
    void take(const QByteArray& reply);
    void file(const QByteArray& command, const QByteArray& hubReply);
    void timeOut();
    void endTicketHold();

    void init_tcp();
    void connected();
    void connectionClosed();
    void socketError(int code, const QString& description);
    void checkConnection();
    void retryConnection();
    void outageEnded();
    void setOffline(const QString& logLine);

    QString stateText() const;
    void addstatuslist(const QString& text);
    void log_error(const QString& message) const;

    Connection connection_state = Connection::NotStarted;
    bool WaitGSE = false;
    bool m_ticketFrame = false;
    QByteArray GSELastCommand;
    int GSERetrys = 0;
    bool RequestExclusive = false;
    bool GSEExclusive = false;
    tcpframes::ReplyReader m_reader;
    /// Replies that wait until the station has finished its tick, with the commands they answer.
    std::deque<std::pair<QByteArray, QByteArray>> m_held;
    /// The Modbus command behind the frame in flight.
    QByteArray m_command;
    /// Goes before its reply, so that the station knows what it answers.
    QByteArray m_prefix;
    QString m_host;
    quint16 m_port = 0;
    /// The host and port of the settings at the first attempt; the host may be a name that ports.ini gives.
    QString m_hostSetting;
    QString m_portSetting;
    bool m_addressSet = false;
    /// The connection could not be made, and the indicator is off-line until it is.
    bool m_unreachable = false;
    std::unique_ptr<TcpPort> TCPHost;
    /// On the monotonic clock; empty while the indicator answers.
    std::optional<Milliseconds> m_outageSince;
    Milliseconds m_retryPause = firstRetryPause;

    /// Steps this line's pump, and those of the other TCP lines, at sysvar.sendgse.
    std::shared_ptr<SharedPump> m_pump;
    /// Sends no more once the communication closes.
    bool m_closing = false;
    CommClosing::Subscription m_closingSubscription = commClosing.subscribe([this] {
        m_closing = true;
        stopPumping();
    });
    Timer GSETimeOut{[this] { timeOut(); }};
    Timer TCPPrinterDelay{[this] { endTicketHold(); }};
    Timer timerCheckConnection{[this] { checkConnection(); }};
    Timer timerRetry{[this] { retryConnection(); }};
};

/// "Idle", "Connected" and the like, for the station's window.
QString connectionName(TcpIndicatorLine::Connection connection);

} // namespace quendral
