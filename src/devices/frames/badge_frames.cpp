/*
 * Builds the command bodies for a badge terminal and picks its replies apart by fixed positions.
 * Free text passes through shown() on its way into a body, because frame() puts address and CR
 * around a body without looking into it. In a Reply, index 3 holds the event letter, index 5 the
 * end key and index 6 the start of the content. A caller looks at event() first, since the other
 * accessors read the same positions whatever the event is.
 */
#include "devices/frames/badge_frames.h"

#include "devices/frames/control_characters.h"
#include "platform/base/text.h"

namespace quendral::terminal {
namespace {

constexpr int displayWidth = 20;
/// Where the badge number, the inputs or the typed text of a reply begin.
constexpr qsizetype contentStart = 6;

// Pads with zeros and keeps the last `width` digits, so that a field has its fixed length: in two
// places 7 gives "07" and 123 gives "23".
QByteArray digits(int number, int width)
{
    return QByteArray::number(number).rightJustified(width, '0').right(width);
}

QByteArray digits(Duration duration)
{
    return digits(static_cast<int>(duration), 2);
}

/// What a terminal says holds only letters, digits, blanks and points.
bool holdsOnlyPlain(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.isLetterOrNumber() || c == u' ' || c == u'.'; });
}

/// Control characters would end the frame, and let the rest of a name pass for a command.
QByteArray shown(const QString& text)
{
    QByteArray bytes = toWindows1252(text);
    // The cast matters where char is signed: é is byte 0xE9, which would count as -23 and be
    // blanked.
    std::ranges::replace_if(
        bytes, [](char byte) { return static_cast<quint8>(byte) < ' '; }, ' ');
    return bytes;
}

QByteArray textAt(const QString& text, Duration duration, int line, int column)
{
    return "D1" + digits(duration) + digits(line, 1) + digits(column, 2) + shown(text);
}

} // namespace

QByteArray frame(const QString& address, const QByteArray& body)
{
    return '*' + address.toLatin1() + body + ascii::CR;
}

Duration lasting(std::chrono::seconds time)
{
    // Three seconds give 15. A minute gives 95, so that no time reaches 99, which means Unlimited;
    // a negative time gives 0, which is Off.
    return static_cast<Duration>(5 * std::clamp<qint64>(time.count(), 0, longestDuration.count()));
}

QByteArray initialise(const QString& firmCode, bool newFirmware)
{
    return "Y99" + QByteArray("02").repeated(newFirmware ? 8 : 5) + shown(firmCode.trimmed()) + '1';
}

QByteArray display(const QString& text, Duration duration, int line, int column)
{
    // The width is what the line has left: 20 from column 1, 6 from column 15, 0 from column 21
    // on.
    return textAt(padRight(text, std::max(0, displayWidth + 1 - column)), duration, line, column);
}

QByteArray firmText(const QString& text)
{
    return 'W' + shown(padRight(text, displayWidth));
}

QByteArray outputs(int mask, Duration duration)
{
    return "O0" + digits(mask, 3) + digits(duration);
}

QByteArray withBeep(const QByteArray& body, int tenths)
{
    return body + ",B11" + digits(std::clamp(tenths, 0, 14), 2);
}

QByteArrayList askCode(const QString& prompt, int length, bool em23)
{
    // A length of 4 gives "K14160213". The length is not padded here, so 10 would make the command
    // a character longer; askCodeXl() gives it two places.
    const QByteArray keypad = em23 ? "K16160111" : "K1" + QByteArray::number(length) + "1602" + digits(17 - length, 2);
    return {clearDisplay, display(prompt, Duration::Unlimited), keypad};
}

QByteArrayList askCodeXl(const QString& prompt, int length)
{
    return {display(prompt, Duration::Unlimited, 4),
            "K1" + digits(length, 2) + "020004" + digits(displayWidth + 1 - length, 2)};
}

QByteArrayList askGoOrStop(const QString& prompt, const QString& information, int line, int column, bool em23)
{
    const auto show = [&](const QString& text, int on) {
        return textAt(padRight(text, displayWidth), Duration::Unlimited, on, column);
    };
    if (em23)
        return {show(information, 1), show(prompt, line), "K63320" + digits(line, 1) + digits(column + 10, 2)};
    return {show(prompt, line), "K10003000" + digits(line, 1) + digits(column, 2)};
}

QString Reply::address() const
{
    return QString::fromLatin1(frame.mid(1, 2));
}

Event Reply::event() const
{
    return static_cast<Event>(frame.size() > 3 ? frame[3] : '\0');
}

QString Reply::badgeNumber() const
{
    // typed() drops the CR that comes along with a shorter number, so "123" becomes "000123"; an
    // empty field becomes "000000".
    return padLeft(typed(6).trimmed(), 6, u'0');
}

QByteArray Reply::inputs() const
{
    return frame.mid(contentStart);
}

char Reply::endKey() const
{
    return frame.size() >= contentStart ? frame[contentStart - 1] : '\0';
}

QString Reply::typed(int length) const
{
    return fromWindows1252(frame.mid(contentStart, length)).remove(QChar(ascii::CR));
}

bool isBadgeNumber(const QString& number)
{
    return holdsOnlyPlain(number);
}

bool Reply::isClean() const
{
    // Checking stops before `end`: at the CR, or for a badge read at index 6, which leaves indexes
    // 1 to 5 to check.
    const qsizetype end = event() == Event::BadgeRead ? std::min(contentStart, frame.size() - 1) : frame.size() - 1;
    return holdsOnlyPlain(fromWindows1252(frame.mid(1, end - 1)));
}

QByteArray Reply::masked() const
{
    // A reply whose event letter is damaged may be a keypad input too.
    if (QByteArray("ANRIS").contains(static_cast<char>(event())) || frame.size() <= contentStart + 1)
        return frame;
    // The end key stays readable, and the number of asterisks does not tell how much was typed.
    return frame.left(contentStart) + "******" + ascii::CR;
}

} // namespace quendral::terminal

namespace quendral {

QByteArray BadgeCodeFunc(int address, BadgeDisplayCommand command, const QString& text, int line, int column)
{
    using namespace terminal;
    return frame(digits(address, 2), command == BadgeDisplayCommand::CLR
                                         ? clearDisplay
                                         : textAt(padRight(text, displayWidth), Duration::FiveSeconds, line, column));
}

} // namespace quendral
