/*
 * Keeps a TCP connection to one tag reader going and passes the tags it reports to gse and the
 * view. No frame leaves unasked: sendtcp announces with DC2 and holds the framed command until the
 * reader clears it, and a reader's own announcement is answered with DC4. Chunks from the socket
 * go through receive to take, which queues clearances, frames and acknowledgements in m_toSend;
 * sendStep sends one of them at each tick. The timers and the socket's handlers share
 * connection_state, which tagreader_disconnect sets back when the line gives up.
 */
#include "devices/lines/tag_reader_line.h"

#include "devices/hubs/gse.h"
#include "lib/interaction/messages.h"
#include "lib/settings/device_tables.h"
#include "lib/translation/translation.h"
#include "platform/base/date.h"

namespace quendral {
namespace {

/// The raw trace is cut back to this once it grows beyond two and a half times as much.
constexpr qsizetype rawKept = 100;

// Control bytes appear as two hex digits, so that a carriage return reads <0d>; other bytes stay
// characters.
QString shown(const QByteArray& bytes)
{
    QString text;
    for (const char byte : bytes)
        text += static_cast<quint8>(byte) < ' ' ? QString("<%1>").arg(static_cast<int>(byte), 2, 16, QChar('0'))
                                                : QChar(byte);
    return text;
}

} // namespace

TagReaderLine::TagReaderLine(int reader) : tagreader(reader), m_socket(TcpPorts::current().make())
{
    m_socket->onConnected = [this] { tcp_connected(); };
    m_socket->onReceive = [this](const QByteArray& chunk) { receive(chunk); };
    // The line stays as it is: the next announcement finds the socket closed, and the resends give up.
    m_socket->onClosed = [] { showNotice(translated("Close")); };
    m_socket->onError = [this](int, const QString&) { tagreader_disconnect(); };
}

TagReaderLine::~TagReaderLine()
{
    // The handlers hold this line's address, so they go first: whatever the socket reports while
    // it is torn down must not reach a line that is half gone.
    m_socket->onConnected = {};
    m_socket->onReceive = {};
    m_socket->onClosed = {};
    m_socket->onError = {};
}

void TagReaderLine::start()
{
    timerAlive.start(aliveInterval);
    timerSend.start(sendInterval);
    send_timeoutcounter = init_timeoutcounter = 0;
    const TagReaderSetup& setup = tTagreader[tagreader];
    view.status = "Initializing " + setup.ip;
    const TcpPort::State state = m_socket->state();
    if (state == TcpPort::Closed || state == TcpPort::Failed) {
        if (connection_state == Connection::None) {
            const auto [host, port] = tcpAddress(setup.ip, setup.port);
            m_socket->connectTo(host, port);
        }
        connection_state = Connection::Connecting;
    } else {
        m_socket->close();
    }
}

void TagReaderLine::sendtcp(const QByteArray& command)
{
    // The bare command is kept beside the framed one, because a resend passes through here again
    // and must not frame a frame. The DC2 goes out directly, not by way of m_toSend.
    send_tpccommand = tagframes::frame(command);
    lastcommandtcp = command;
    sendtcp_data(QByteArray(1, tagframes::DC2));
    timerSendTimeout.start(resendInterval);
}

void TagReaderLine::close()
{
    timerAlive.stop();
    timerSendTimeout.stop();
    timerSend.stop();
    closeSocket();
}

void TagReaderLine::receive(const QByteArray& chunk)
{
    if (view.raw.size() > 5 * rawKept / 2)
        view.raw.truncate(rawKept);
    view.raw.prepend(shown(chunk).trimmed());
    for (const tagframes::Arrival& arrival : m_reader.feed(chunk))
        take(arrival);
}

void TagReaderLine::take(const tagframes::Arrival& arrival)
{
    using Kind = tagframes::Arrival::Kind;
    switch (arrival.kind) {
    case Kind::Announced: m_toSend.emplace_back(1, tagframes::DC4); break;
    case Kind::Cleared:
        // The frame stays in send_tpccommand until it is acknowledged, so that it can be sent once
        // more after a renewed announcement. Once acknowledged it is empty, and a late clearance
        // sends nothing.
        if (!send_tpccommand.isEmpty())
            m_toSend.push_back(send_tpccommand);
        break;
    case Kind::Acknowledged:
        tcp_connected();
        send_tpccommand.clear();
        timerSendTimeout.stop();
        connection_waitalive = false;
        send_timeoutcounter = 0;
        // alive stops this timer when it sends the query, so the acknowledgement has to set it
        // going again.
        timerAlive.start(aliveInterval);
        break;
    case Kind::Frame:
        m_toSend.emplace_back(1, tagframes::ACK);
        receivetcp(arrival.frame);
        break;
    }
}

void TagReaderLine::receivetcp(const QByteArray& frame)
{
    const QByteArray payload = tagframes::payloadOf(frame);
    communicatie("I", QString::fromLatin1(payload));
    if (const auto tag = tagframes::tagOf(payload))
        received_tag(*tag);
}

void TagReaderLine::received_tag(const QByteArray& tag)
{
    view.lastTag = QString::fromLatin1(tag);
    gse.tags.addtag(tagreader, view.lastTag);
    view.tags << now().toString() + " - " + view.lastTag;
}

void TagReaderLine::tcp_connected()
{
    connection_state = Connection::Connected;
    view.status = "Connected";
}

/// For good: only a new connection, when the communication centre opens the line anew, leaves this.
void TagReaderLine::tagreader_disconnect()
{
    connection_state = Connection::None;
    view.status = "No connection";
    timerSendTimeout.stop();
    send_tpccommand.clear();
    // Nothing queued for this connection may leave on a later one.
    m_toSend.clear();
    closeSocket();
}

void TagReaderLine::closeSocket()
{
    if (m_socket->state() == TcpPort::Connected)
        m_socket->close();
}

void TagReaderLine::alive()
{
    // The count must exceed 10, so a connection that is still pending is given up at the eleventh
    // tick, 330 s after the start.
    if (connection_state == Connection::Connecting && ++init_timeoutcounter > mostConnectingTicks) {
        tagreader_disconnect();
    } else if (connection_state == Connection::Connected && !connection_waitalive && m_toSend.empty() &&
               !timerSendTimeout.isActive()) {
        // Not while a command awaits its acknowledgement: the query would take its place, and it would be lost.
        sendtcp(tagframes::keepAlive);
        connection_waitalive = true;
        timerAlive.stop();
    }
}

/// The last resend goes too, and then the line gives up: 30 s after the first announcement.
void TagReaderLine::resend()
{
    sendtcp(lastcommandtcp);
    if (++send_timeoutcounter >= mostResends)
        tagreader_disconnect();
}

void TagReaderLine::sendStep()
{
    // The item is gone even if the socket is not connected, as sendtcp_data then drops it.
    if (!m_toSend.empty()) {
        sendtcp_data(m_toSend.front());
        m_toSend.pop_front();
    }
}

void TagReaderLine::sendtcp_data(const QByteArray& data)
{
    if (m_socket->state() != TcpPort::Connected)
        return;
    m_socket->write(data);
    communicatie("O", shown(data));
}

void TagReaderLine::communicatie(const QString& type, const QString& text)
{
    if (view.communication.size() >= mostLogLines)
        view.communication.pop_back();
    view.communication.push_front(type + "  " + now().timeText() + "  " + text);
}

} // namespace quendral
