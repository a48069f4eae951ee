#pragma once

#include "devices/frames/tag_frames.h"
#include "platform/base/clock.h"
#include "platform/io/ports/tcp_port.h"

#include <QStringList>

#include <deque>

namespace quendral {

/// What a tag reader's window shows.
struct TagReaderView {
    /// "Initializing" and the host, "Connected" or "No connection".
    QString status;
    QString lastTag;
    /// "29-12-2026 00:51:02 - A1B2C3" for each tag, for as long as the line lives.
    QStringList tags;
    /// Newest first, at most 100: the direction ("I" in, "O" out), the time and what went.
    std::deque<QString> communication;
    /// The last bytes received, newest first.
    QString raw;
};

/// The connection to a tag reader on TCP: keeps it alive with a status query, answers the reader's frames and hands
/// each tag that it reports to the hub. Each side announces a frame and waits to be cleared to send it; a frame that
/// is not acknowledged is announced again, and after the last try, or when no connection comes, the line gives up
/// until the communication centre opens it anew.
class TagReaderLine {
public:
    /// `connection_state`, with its numbers.
    enum class Connection { None = 0, Connecting = 1, Connected = 2 };

    static constexpr Milliseconds aliveInterval = 30s;
    static constexpr Milliseconds resendInterval = 3s;
    static constexpr Milliseconds sendInterval = 100ms;
    static constexpr int mostResends = 10;
    static constexpr int mostConnectingTicks = 10;
    static constexpr int mostLogLines = 100;

    explicit TagReaderLine(int reader);
    ~TagReaderLine();

    /// `inittagreader`: connects to the host and port of the reader's settings.
    void start();
    /// Announces a command, and frames it once the reader is ready for it.
    void sendtcp(const QByteArray& command);
    /// Closes the connection, for good.
    void close();

    const int tagreader;
    TagReaderView view;
    Connection connection() const { return connection_state; }
    int resends() const { return send_timeoutcounter; }

private:
    void receive(const QByteArray& chunk);
    void take(const tagframes::Arrival& arrival);
    void receivetcp(const QByteArray& frame);
    void received_tag(const QByteArray& tag);
    void tcp_connected();
    void tagreader_disconnect();
    void closeSocket();
    void alive();
    void resend();
    void sendStep();
    void sendtcp_data(const QByteArray& data);
    void communicatie(const QString& type, const QString& text);

    Connection connection_state = Connection::None;
    bool connection_waitalive = false;
    /// The framed command that waits for the reader's go-ahead, and the command that a resend announces again.
    QByteArray send_tpccommand;
    QByteArray lastcommandtcp;
    /// What leaves at the next turns of the pump: answers and framed commands, in order.
    std::deque<QByteArray> m_toSend;
    int send_timeoutcounter = 0;
    int init_timeoutcounter = 0;
    tagframes::Reader m_reader;
    std::unique_ptr<TcpPort> m_socket;

    Timer timerAlive{[this] { alive(); }};
    Timer timerSendTimeout{[this] { resend(); }};
    Timer timerSend{[this] { sendStep(); }};
};

} // namespace quendral
