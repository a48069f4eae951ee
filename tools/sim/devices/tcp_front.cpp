/*
 * Links local TCP sockets to a TcpTranslator: what a client sends goes into the translator, and
 * what the translator gives to toClient leaves on the socket that sent last. The constructor opens
 * the listener and sets the callbacks; from then on Qt's signals drive the work. m_speaker is the
 * state they share: a read sets it before the translator runs, so a reply or a forced close
 * reaches the connection that asked.
 */
#include "sim/devices/tcp_front.h"

#include "platform/base/error.h"
#include "sim/devices/journal.h"

namespace quendral::sim {

TcpFront::TcpFront(int slave) : m_translator(slave), m_slave(slave)
{
    // Port 0 lets the system choose a free one; m_port keeps it, so that refuseConnections can
    // listen there again.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw Error("Cannot listen for indicator " + QString::number(slave) + ": " + m_server.errorString());
    m_port = m_server.serverPort();
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    m_translator.toClient = [this](const QByteArray& bytes) {
        if (m_speaker && m_speaker->state() == QAbstractSocket::ConnectedState)
            m_speaker->write(bytes);
    };
    m_translator.closeConnection = [this] { dropClient(); };
}

TcpFront::~TcpFront()
{
    // The sockets are children of m_server and die with it, after m_clients and m_speaker are
    // gone. Cutting the signals first keeps the lambdas from running on a half-destroyed object.
    m_server.disconnect();
    for (const QPointer<QTcpSocket>& client : m_clients) {
        if (client)
            client->disconnect();
    }
}

void TcpFront::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        // A socket deletes itself after it disconnects and leaves a null pointer here, swept out
        // at the next connection.
        std::erase_if(m_clients, [](const QPointer<QTcpSocket>& gone) { return !gone; });
        m_clients.emplace_back(client);
        // The translator has one buffer for all connections, so a newcomer also wipes what an
        // older client had half sent.
        m_translator.restart();
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
            m_speaker = client;
            const QByteArray text = client->readAll();
            // Under a name of its own: the journal also has the Modbus requests that the text becomes.
            journal("INDICATOR" + QString::number(m_slave) + "-TEXT", text);
            m_translator.receive(text);
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void TcpFront::refuseConnections(bool refuse)
{
    if (refuse)
        m_server.close();
    else if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, m_port))
        throw Error("Cannot listen again on port " + QString::number(m_port) + ": " + m_server.errorString());
}

/// The connection that asked last.
void TcpFront::dropClient()
{
    // m_speaker is emptied before the disconnect, so later replies are dropped until some client
    // sends again.
    if (const QPointer<QTcpSocket> client = std::exchange(m_speaker, nullptr))
        client->disconnectFromHost();
}

} // namespace quendral::sim
