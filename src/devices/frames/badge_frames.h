#pragma once

#include <QByteArrayList>
#include <QString>

#include <chrono>
#include <optional>

/// What is said to and by a badge terminal. A command is a body; frame() addresses it.
namespace quendral::terminal {

/// "*", the two-digit address, the body and CR.
QByteArray frame(const QString& address, const QByteArray& body);

inline const QByteArray poll = "P";
inline const QByteArray askInputs = "I0";
inline const QByteArray goOnLine = "A65";
inline const QByteArray acceptBadge = "A64";
inline const QByteArray refuseBadge = "A60";
/// Puts screen and keypad back in their standing state.
inline const QByteArray resetKeypad = "A15";
inline const QByteArray clearDisplay = "D1000";
/// Clears the display, frees the keypad and shows the standing text.
inline const QByteArray resetDisplay = "D1005";
inline const QByteArray refusalLight = "L1210";

/// How long a text shows or an output stays on, in fifths of a second.
enum class Duration { Off = 0, FiveSeconds = 25, Unlimited = 99 };
/// More does not fit in its two digits.
constexpr std::chrono::seconds longestDuration{19};
/// At most `longestDuration`.
Duration lasting(std::chrono::seconds time);

QByteArray initialise(const QString& firmCode, bool newFirmware);
/// A text from a line and column to the end of that line.
QByteArray display(const QString& text, Duration duration, int line = 1, int column = 1);
QByteArray firmText(const QString& text);
/// Switches the outputs in the mask: 1 is output 1, 2 is output 2, 4 is output 3.
QByteArray outputs(int mask, Duration duration);
/// The body followed by a beep of at most 14 tenths of a second.
QByteArray withBeep(const QByteArray& body, int tenths = 5);

/// Prompt and keypad command for a code of `length` characters (request RCD).
QByteArrayList askCode(const QString& prompt, int length, bool em23);
/// The same on the fourth line of an EM20 XL (request RCX).
QByteArrayList askCodeXl(const QString& prompt, int length);
/// Prompt and keypad command for go or stop (request ROC). Only an EM23 shows `information`.
QByteArrayList askGoOrStop(const QString& prompt, const QString& information, int line, int column, bool em23);

/// Whether a text may be a badge number, as a terminal reads one: only letters, digits, blanks and points.
bool isBadgeNumber(const QString& number);

enum class Event : char {
    Accepted = 'A',
    Refused = 'N',
    BadgeRead = 'R',
    InputsChanged = 'I',
    StatusChanged = 'S',
    KeypadInput = 'K',
};

/// A frame from a terminal, from "*" to CR.
struct Reply {
    QByteArray frame;

    QString address() const;
    Event event() const;
    /// Event::BadgeRead: six characters, with leading zeros.
    QString badgeNumber() const;
    /// Event::InputsChanged: the report as `badge[n].Inputs` keeps it, closing CR included.
    QByteArray inputs() const;
    /// Event::KeypadInput: the key that ended it, and at most `length` characters of what was typed.
    char endKey() const;
    QString typed(int length = 6) const;

    /// Only letters, digits, blanks and points between "*" and CR. Of a badge read only what comes before its number
    /// counts, so that what the terminal read reaches its reader, which refuses a number that is no badge number.
    bool isClean() const;
    /// For logs and windows: what was typed may be a PIN, and is replaced by asterisks.
    QByteArray masked() const;
};

} // namespace quendral::terminal

namespace quendral {

enum class BadgeDisplayCommand { CLR, DSP };

/// A whole frame that clears a terminal's display or shows a text on it for five seconds.
QByteArray BadgeCodeFunc(int address, BadgeDisplayCommand command, const QString& text = {}, int line = 1,
                         int column = 1);

} // namespace quendral
