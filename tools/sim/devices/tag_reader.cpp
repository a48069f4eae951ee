/*
 * Plays a tag reader that reports one tag at a time. It announces a tag with DC2, sends the frame
 * when the program clears it, and takes the tag off the queue when the acknowledgement comes,
 * which starts the next announcement. In the other direction it clears the program's announcements
 * with DC4 and acknowledges its frames. The TCP part passes bytes between this exchange and the
 * newest connection.
 */
#include "sim/devices/tag_reader.h"

#include "platform/base/error.h"

namespace quendral::sim {
namespace {

/// The header of what the reader reports, and the command of a tag.
constexpr char header[] = "010101";
constexpr char tagCommand[] = "20";

} // namespace

void TagReaderDevice::connected()
{
    m_reader = {};
    m_sent = false;
    m_unacknowledged = 0;
    // The queue outlives a connection, so a tag that was not acknowledged is announced again on
    // the next one.
    if (!m_waiting.empty())
        announce();
}

void TagReaderDevice::read(const QString& tag)
{
    m_waiting.push_back(tag.trimmed());
    // With more tags waiting, one is already under way, and its acknowledgement announces the
    // next.
    if (m_waiting.size() == 1)
        announce();
}

void TagReaderDevice::receive(const QByteArray& bytes)
{
    using Kind = tagframes::Arrival::Kind;
    for (const tagframes::Arrival& arrival : m_reader.feed(bytes)) {
        switch (arrival.kind) {
        case Kind::Announced:
            write(QByteArray(1, tagframes::DC4));
            // Ten announcements pass without an acknowledgement; the eleventh starts the timer,
            // and the count begins again.
            if (acknowledgesLate && ++m_unacknowledged == lateAnnouncement) {
                m_unacknowledged = 0;
                m_lateAcknowledgement.startOnce(lateBy);
            }
            break;
        case Kind::Frame:
            ++m_received;
            if (!acknowledgesLate)
                write(QByteArray(1, tagframes::ACK));
            break;
        case Kind::Cleared:
            if (!m_waiting.empty()) {
                write(tagframes::frame(header + QByteArray(tagCommand) + m_waiting.front().toLatin1()));
                m_sent = true;
            }
            break;
        case Kind::Acknowledged:
            // An acknowledgement counts only after a frame was sent; until then the tag stays in
            // front and can be sent again.
            if (m_sent && !m_waiting.empty()) {
                reported << m_waiting.front();
                m_waiting.pop_front();
                m_sent = false;
                if (!m_waiting.empty())
                    announce();
            }
            break;
        }
    }
}

void TagReaderDevice::announce()
{
    write(QByteArray(1, tagframes::DC2));
}

void TagReaderDevice::write(const QByteArray& bytes)
{
    if (toClient)
        toClient(bytes);
}

TagReader::TagReader(int n)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw Error("Cannot listen for tag reader " + QString::number(n) + ": " + m_server.errorString());
    m_port = m_server.serverPort();
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    m_device.toClient = [this](const QByteArray& bytes) {
        if (isConnected())
            m_client->write(bytes);
    };
}

TagReader::~TagReader()
{
    // The sockets belong to the server, which is destroyed after the device, so their signals are
    // cut off first.
    m_server.disconnect();
    if (m_client)
        m_client->disconnect();
}

void TagReader::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        if (m_client)
            m_client->disconnectFromHost();
        m_client = client;
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
            // Bytes that still arrive from a replaced connection are ignored.
            if (client == m_client)
                m_device.receive(client->readAll());
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // This may announce a tag at once, so m_client must already be the new connection.
        m_device.connected();
    }
}

} // namespace quendral::sim
