#pragma once

#include "devices/frames/tag_frames.h"
#include "platform/base/clock.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <functional>

namespace quendral::sim {

/// What an RFID tag reader says and answers, over whatever connection carries it: it reports each tag that it reads
/// once the program has cleared it to come, and acknowledges what the program sends.
class TagReaderDevice {
public:
    /// Where what it says goes; nowhere while it is not set.
    std::function<void(const QByteArray&)> toClient;
    /// A reader that is slow to answer: it clears the program's announcements but acknowledges none of its frames,
    /// and only the eleventh announcement in a row, a little after the program has given up on it.
    bool acknowledgesLate = false;
    static constexpr int lateAnnouncement = 11;
    static constexpr Milliseconds lateBy = 800ms;

    /// A new connection: what the last one left half said starts over.
    void connected();
    void receive(const QByteArray& bytes);
    /// Reads a tag, and reports it once the program has cleared it to come.
    void read(const QString& tag);
    /// Keep-alives and commands received.
    int framesReceived() const { return m_received; }
    /// Tags that the program acknowledged.
    QStringList reported;

private:
    void write(const QByteArray& bytes);
    void announce();

    tagframes::Reader m_reader;
    /// Tags read and not yet acknowledged, the first one under way.
    std::deque<QString> m_waiting;
    bool m_sent = false;
    int m_received = 0;
    int m_unacknowledged = 0;
    Timer m_lateAcknowledgement{[this] { write(QByteArray(1, tagframes::ACK)); }};
};

/// An RFID tag reader on TCP: listens on a free port of 127.0.0.1. One connection at a time.
class TagReader {
public:
    /// Raises Error when it cannot listen.
    explicit TagReader(int n);
    ~TagReader();

    quint16 listensOn() const { return m_port; }
    bool isConnected() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    void read(const QString& tag) { m_device.read(tag); }
    int framesReceived() const { return m_device.framesReceived(); }
    const QStringList& reported() const { return m_device.reported; }
    void acknowledgeLate(bool late) { m_device.acknowledgesLate = late; }

private:
    void accept();

    QTcpServer m_server;
    quint16 m_port = 0;
    QPointer<QTcpSocket> m_client;
    TagReaderDevice m_device;
};

} // namespace quendral::sim
