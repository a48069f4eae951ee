/*
 * Plays a badge terminal on TCP. Incoming bytes are cut into frames that run from an asterisk to
 * CR, and a frame with the terminal's own address changes the on-line state, the verdict on a
 * badge or the display. A badge that is presented goes out as an event under a running letter, and
 * the program's verdict comes back later as a separate command. A new connection replaces the old
 * one and starts off line.
 */
#include "sim/devices/tcp_badge_terminal.h"

#include "devices/frames/badge_frames.h"
#include "devices/frames/control_characters.h"
#include "platform/base/error.h"

namespace quendral::sim {
namespace {

constexpr qsizetype displayWidth = 20;

/// When a time of two digits ends: they count fifths of a second, and 99 is for ever.
Milliseconds endOf(const QByteArray& time)
{
    // A time of "25" lasts five seconds.
    return time == "99" ? Milliseconds::max() : Clock::current().monotonic() + time.toInt() * 200ms;
}

} // namespace

TcpBadgeTerminal::TcpBadgeTerminal(int address)
    : m_address(QString::number(address).rightJustified(2, u'0')), m_reader('*', ascii::CR)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw Error("Cannot listen for badge terminal " + m_address + ": " + m_server.errorString());
    m_port = m_server.serverPort();
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
}

TcpBadgeTerminal::~TcpBadgeTerminal()
{
    // Closing the sockets during destruction must not call back into this object, so the signals
    // are cut off first.
    m_server.disconnect();
    if (m_client)
        m_client->disconnect();
}

void TcpBadgeTerminal::presentBadge(const QString& number)
{
    // The old verdict is wiped before the event goes out, so what verdict returns afterwards
    // belongs to this badge.
    m_verdict = Verdict::None;
    // Badge 1234 under letter A becomes "AR00001234", between the address and CR.
    reply(QByteArray(1, m_sequence) + "R00" + number.trimmed().rightJustified(6, u'0').toLatin1());
    // The letter moves on even when there is no connection and the event is lost; after Z comes A.
    m_sequence = m_sequence == 'Z' ? 'A' : static_cast<char>(m_sequence + 1);
}

void TcpBadgeTerminal::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        if (m_client)
            m_client->disconnectFromHost();
        m_client = client;
        m_reader.clear();
        // The display and the event letter carry over to the new connection, but the program has
        // to put the terminal on line again.
        m_saved = m_onLine = false;
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
            if (client == m_client)
                receive(client->readAll());
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void TcpBadgeTerminal::receive(const QByteArray& bytes)
{
    for (const QByteArray& frame : m_reader.feed(bytes))
        take(frame);
}

void TcpBadgeTerminal::take(const QByteArray& frame)
{
    // "*", the address, the command and CR.
    const QByteArray command = frame.mid(3).chopped(1);
    // The two digits after the asterisk are the address; a frame for another terminal gets no
    // answer.
    if (silent || frame.mid(1, 2) != m_address.toLatin1())
        return;
    if (command.startsWith("Y99")) {
        m_saved = m_onLine = false;
        reply("AY");
    } else if (command.startsWith("Y00")) {
        m_onLine = false;
        reply("AY");
    } else if (command == "E1") {
        m_saved = m_onLine = true;
        reply("AE");
    } else if (command == "Q") {
        ++acknowledged;
    } else if (command == terminal::acceptBadge) {
        m_verdict = Verdict::Granted;
    } else if (command == terminal::refuseBadge) {
        m_verdict = Verdict::Refused;
    } else if (command.startsWith("D1") && command.size() >= 7) {
        // "D1", the time, the line, the column ("01") and the text.
        const int line = command.mid(4, 1).toInt();
        if (line >= 1 && line <= static_cast<int>(m_display.size()))
            m_display[line - 1] = {QString::fromLatin1(command.mid(7, displayWidth)).trimmed(),
                                   endOf(command.mid(2, 2))};
    }
}

QString TcpBadgeTerminal::displayLine(int line) const
{
    const Line& shown = m_display.at(line - 1);
    // Nothing erases a line when its time is over; it just reads as empty from then on.
    return Clock::current().monotonic() < shown.until ? shown.text : QString();
}

QStringList TcpBadgeTerminal::display() const
{
    QStringList lines;
    for (int line = 1; line <= static_cast<int>(m_display.size()); ++line)
        lines << displayLine(line);
    return lines;
}

void TcpBadgeTerminal::reply(const QByteArray& body)
{
    // Without a connection the message is dropped and not kept for later.
    if (isConnected())
        m_client->write('*' + m_address.toLatin1() + body + char(ascii::CR));
}

} // namespace quendral::sim
