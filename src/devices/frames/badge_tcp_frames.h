#pragma once

#include "devices/frames/badge_frames.h"

#include <optional>

// What is said to and by a badge terminal on TCP. Its commands are framed as on the serial line, and it has a
// handshake of its own; its events carry their letter one place further on, after a sequence letter.
namespace quendral::terminal::tcp {

/// Keeps the settings that the initialisation gave.
inline const QByteArray save = "E1";
/// Answers every event.
inline const QByteArray acknowledge = "Q";
/// The events that are acknowledged; only "R", a badge read, is acted on.
inline constexpr char acknowledgedEvents[] = "GSIDKRP";

QByteArray initialise(const QString& firmCode);
/// Takes the terminal off-line.
QByteArray close(const QString& firmCode);

/// A frame from a terminal on TCP, from "*" to CR.
struct TcpReply {
    QByteArray frame;

    QString address() const;
    /// 'Y' for the acknowledgement of an initialisation or a close, 'E' for that of a save; 0 for anything else.
    char acknowledged() const;
    /// The letter of an event that is acknowledged, or 0.
    char event() const;
    /// Of a badge read: six characters, or nothing when the terminal sent more, which is no badge of ours.
    std::optional<QString> badgeNumber() const;
    /// Of a badge read: what stands where the number is, up to the CR.
    QString badgeField() const;
};

} // namespace quendral::terminal::tcp
