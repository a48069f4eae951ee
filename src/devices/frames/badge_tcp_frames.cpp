/*
 * Builds the handshakes that initialise a terminal on TCP and take it off-line, and reads its
 * replies by fixed positions.
 */
#include "devices/frames/badge_tcp_frames.h"

namespace quendral::terminal::tcp {
namespace {

constexpr qsizetype badgeAt = 7;
constexpr qsizetype badgeLength = 6;

QByteArray handshake(const char* command, const QString& firmCode)
{
    return command + QByteArray("02").repeated(8) + firmCode.trimmed().toLatin1() + '1';
}

char at(const QByteArray& frame, qsizetype index)
{
    // Past the end it answers '\0', which matches no letter, so short frames need no test of their
    // own.
    return index < frame.size() ? frame[index] : '\0';
}

} // namespace

QByteArray initialise(const QString& firmCode)
{
    return handshake("Y99", firmCode);
}

QByteArray close(const QString& firmCode)
{
    return handshake("Y00", firmCode);
}

QString TcpReply::address() const
{
    return QString::fromLatin1(frame.mid(1, 2));
}

char TcpReply::acknowledged() const
{
    const char letter = at(frame, 4);
    // Neither Y nor E is among the acknowledged events, so a frame never counts as both, even when
    // the sequence letter of an event is A.
    return at(frame, 3) == 'A' && (letter == 'Y' || letter == 'E') ? letter : '\0';
}

char TcpReply::event() const
{
    const char letter = at(frame, 4);
    return letter != '\0' && std::string_view(acknowledgedEvents).find(letter) != std::string_view::npos ? letter
                                                                                                         : '\0';
}

std::optional<QString> TcpReply::badgeNumber() const
{
    QString field = badgeField();
    // A field that is too long is refused whole, since its first six characters could be another
    // number. A shorter one is returned unpadded.
    if (field.size() > badgeLength)
        return std::nullopt;
    return field;
}

QString TcpReply::badgeField() const
{
    QByteArray field = frame.mid(badgeAt);
    if (field.endsWith('\r'))
        field.chop(1);
    return QString::fromLatin1(field);
}

} // namespace quendral::terminal::tcp
