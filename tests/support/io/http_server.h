#pragma once

#include <QTcpServer>
#include <QTcpSocket>

namespace quendral {

/// A web server on this machine, which answers while the event loop runs.
class HttpServer : public QTcpServer {
public:
    HttpServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, [this, client] { answer(*client); });
        });
    }

    QString address(const QString& path) const { return QString("http://127.0.0.1:%1").arg(serverPort()) + path; }

    int status = 200; ///< with 0 it stays silent
    QByteArray body;
    QStringList requests; ///< each path with its query

private:
    void answer(QTcpSocket& client)
    {
        if (!client.peek(client.bytesAvailable()).contains("\r\n\r\n"))
            return;
        requests << client.readAll().split(' ').value(1);
        if (status == 0)
            return;
        client.write("HTTP/1.0 " + QByteArray::number(status) + " Status\r\n\r\n" + body);
        client.disconnectFromHost();
    }
};

} // namespace quendral
