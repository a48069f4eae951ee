#pragma once

#include "devices/frames/frame_reader.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/comm_closing.h"
#include "platform/base/clock.h"
#include "platform/io/ports/tcp_port.h"

#include <deque>

namespace quendral {

/// The talk with one badge terminal on TCP: brings it on-line with an initialise-and-save handshake, acknowledges every
/// event that it reports, answers a badge read with access granted or refused, shows the display requests of its slot
/// and takes it off-line when the communication closes. The terminal is never polled: a terminal that says nothing
/// for 25 seconds is initialised again.
class TcpTerminalLink {
public:
    /// `tcpstatus`.
    enum class Status { AwaitInitialised = 0, AwaitSaved = 1, OnLine = 2 };
    /// `status_close`, the steps of taking the terminal off-line.
    enum class Closing { No = 0, CloseSent = 1, CloseAcknowledged = 2, SocketClosing = 3, Released = 99 };

    static constexpr Milliseconds checkInterval = 75ms;
    static constexpr Milliseconds silentPeriod = 25s;
    /// How long the terminal has to answer its initialisation or its save before it is said not to answer.
    static constexpr Milliseconds answerTime = 3s;
    /// A terminal heard so shortly before takes a text at once; any other is asked first whether it listens, since one
    /// that is connected but silent takes nothing, and says nothing of it.
    static constexpr Milliseconds justHeard = 1s;
    static constexpr int mostLogLines = 100;

    explicit TcpTerminalLink(int n);
    ~TcpTerminalLink();

    const int n;
    Status status() const { return tcpstatus; }
    Closing closing() const { return status_close; }
    /// Its connection was refused or not made, and it has not answered since.
    bool isOffLine() const { return m_unreachable; }
    /// Connected, it has not answered what it was asked.
    bool isSilent() const { return m_silent; }
    /// "Initializing " and the host, "on-line", "Closing ...", or off-line; as the terminal's window shows it.
    QString statusText;
    /// The last badge that was read.
    QString shownBadge;
    /// Newest first: "O" or "I", the time and the frame.
    std::deque<QString> communication;

    /// Whether a badge that was read on-line gets access; without it none does.
    std::function<bool(const QString& number)> admits;
    /// A badge was granted access.
    std::function<void(const QString& number)> onAccepted;
    /// The close sequence has ended, or the terminal closed the connection; this may destroy the link.
    std::function<void()> onClose;

    /// Takes the terminal off-line and then ends: the button "X", or the communication closing.
    void startClosing();

private:
    void initbadge();
    void silent();
    void unanswered();
    void owe(const QByteArray& command);
    void showOwed();
    void goOffLine();
    void sendtcp(const QByteArray& command);
    void receive(const QByteArray& bytes);
    void receivetcp(const QByteArray& frame);
    void check();
    void carryOutRequest();
    void closebadge();
    void release();
    void communicatie(const QString& kind, const QString& text);
    QString address() const;

    Status tcpstatus = Status::AwaitInitialised;
    Closing status_close = Closing::No;
    QString m_host;
    quint16 m_port = 0;
    FrameReader m_reader;
    std::unique_ptr<TcpPort> TCPHost;
    BadgeRequestSlot& m_request;
    /// The initialise frame waits here until the connection is made.
    std::optional<QByteArray> m_unsent;
    /// The texts that the terminal could not show while it was not on-line or did not answer, such as the outcome of a
    /// weighing: shown once it is on-line, unless that is too late.
    std::vector<QByteArray> m_owed;
    Milliseconds m_owedUntil{};
    /// When the terminal last said something.
    Milliseconds m_heardAt{};
    bool m_peerClosed = false;
    bool m_unreachable = false;
    bool m_silent = false;

    Timer CheckTimer{[this] { check(); }};
    Timer TimeOut{[this] { silent(); }};
    Timer m_answerWatch{[this] { unanswered(); }};
    CommClosing::Subscription m_closing = commClosing.subscribe([this] { startClosing(); });
};

} // namespace quendral

namespace quendral {

/// A badge terminal on TCP at a weighbridge: a known badge that is not free gets access and starts the cycle of the
/// reader's indicator, whose hub makes its own checks. The terminal is not told when the hub declines, except while
/// that indicator is off-line: then the badge is refused, and the terminal shows why.
struct TcpBadgeReader {
    explicit TcpBadgeReader(int n);

    TcpTerminalLink link;
};

/// `badge_ok`: the badge is known and not free. The card is neither locked nor changed.
bool tcpTerminalAdmits(const QString& number);

} // namespace quendral
