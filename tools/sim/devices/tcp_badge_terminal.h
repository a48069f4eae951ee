#pragma once

#include "devices/frames/frame_reader.h"
#include "platform/base/clock.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace quendral::sim {

/// A badge terminal on TCP: listens on a free port of 127.0.0.1, answers the initialisation and the save, reports the
/// badges presented and shows what it is sent. One connection at a time.
class TcpBadgeTerminal {
public:
    enum class Verdict { None, Granted, Refused };

    /// Raises Error when it cannot listen.
    explicit TcpBadgeTerminal(int address);
    ~TcpBadgeTerminal();

    quint16 listensOn() const { return m_port; }
    bool isConnected() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    /// Initialised and saved, and not closed since.
    bool isOnLine() const { return isConnected() && m_onLine; }
    void presentBadge(const QString& number);
    /// What the program answered to the last badge.
    Verdict verdict() const { return m_verdict; }
    /// The text on line 1 to 4, while the time that it was sent for lasts.
    QString displayLine(int line) const;
    QStringList display() const;
    /// A silent terminal answers nothing.
    bool silent = false;
    /// Events that the program acknowledged.
    int acknowledged = 0;

private:
    void accept();
    void receive(const QByteArray& bytes);
    void take(const QByteArray& frame);
    void reply(const QByteArray& body);

    QString m_address;
    QTcpServer m_server;
    quint16 m_port = 0;
    QPointer<QTcpSocket> m_client;
    FrameReader m_reader;
    bool m_saved = false;
    bool m_onLine = false;
    Verdict m_verdict = Verdict::None;
    /// Each event carries the next letter, as the terminal counts them.
    char m_sequence = 'A';
    struct Line {
        QString text;
        Milliseconds until{};
    };
    std::array<Line, 4> m_display;
};

} // namespace quendral::sim
