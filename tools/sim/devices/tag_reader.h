#pragma once

#include "devices/frames/tag_frames.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>

namespace quendral::sim {

/// An RFID tag reader on TCP: listens on a free port of 127.0.0.1, reports each tag that it reads and answers what the
/// program sends. One connection at a time.
class TagReader {
public:
    /// Raises Error when it cannot listen.
    explicit TagReader(int n);
    ~TagReader();

    quint16 listensOn() const { return m_port; }
    bool isConnected() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    /// Reads a tag, and reports it once the program has cleared it to come.
    void read(const QString& tag);
    /// Keep-alives and commands received, for the panel.
    int framesReceived() const { return m_received; }
    /// Tags that the program acknowledged.
    QStringList reported;

private:
    void accept();
    void receive(const QByteArray& bytes);
    void write(const QByteArray& bytes);
    void announce();

    QTcpServer m_server;
    quint16 m_port = 0;
    QPointer<QTcpSocket> m_client;
    tagframes::Reader m_reader;
    /// Tags read and not yet acknowledged, the first one under way.
    std::deque<QString> m_waiting;
    bool m_sent = false;
    int m_received = 0;
};

} // namespace quendral::sim
