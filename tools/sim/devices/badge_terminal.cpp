#include "sim/devices/badge_terminal.h"

#include "platform/base/text.h"

namespace quendral::sim {
namespace {

/// When a time of two digits ends: they count fifths of a second, and 99 is for ever.
Milliseconds endOf(const QByteArray& time)
{
    return time == "99" ? Milliseconds::max() : Clock::current().monotonic() + time.toInt() * 200ms;
}

bool isAhead(Milliseconds moment)
{
    return Clock::current().monotonic() < moment;
}

} // namespace

BadgeTerminal::BadgeTerminal(BytePort& port, int address)
    : Device(port), m_address(QByteArray::number(address).rightJustified(2, '0'))
{
}

void BadgeTerminal::presentBadge(const QString& number)
{
    m_verdict = Verdict::None;
    m_events.push_back("R00" + number.rightJustified(6, u'0').toLatin1());
}

bool BadgeTerminal::keyIn(const QString& text, Key key)
{
    if (!std::exchange(m_asksInput, false))
        return false;
    m_events.push_back(QByteArray("K0") + char(key) + toWindows1252(text));
    return true;
}

void BadgeTerminal::setInput(int number, bool active)
{
    m_inputs[m_inputs.size() - number] = active ? '1' : '0';
    m_events.push_back("I00" + m_inputs);
}

void BadgeTerminal::restart()
{
    m_state = State::Fresh;
    m_events.clear();
    m_outputsUntil = {};
    m_standingText.clear();
    standBy();
}

QString BadgeTerminal::displayLine(int line) const
{
    if (const Line& shown = m_display.at(line - 1); isAhead(shown.until))
        return trimRight(shown.text);
    return line == 1 ? m_standingText : QString();
}

bool BadgeTerminal::output(int number) const
{
    return isAhead(m_outputsUntil.at(number - 1));
}

void BadgeTerminal::receive(const QByteArray& bytes)
{
    for (const QByteArray& frame : m_reader.feed(bytes)) {
        if (frame.mid(1, 2) == m_address)
            send('*' + m_address + answer(frame.mid(3).chopped(1)) + '\r');
    }
}

QByteArray BadgeTerminal::answer(QByteArray command)
{
    if (refusals > 0) {
        --refusals;
        return "N";
    }
    if (command == "P" && m_state == State::Fresh)
        return "S";
    if (command == "P" && isOnLine() && !m_events.empty()) {
        const QByteArray event = m_events.front();
        m_events.pop_front();
        return event;
    }
    if (command == "I0")
        return "I00" + m_inputs;
    if (command.right(6).startsWith(",B11")) {
        ++beeps;
        command.chop(6);
    }
    return carryOut(command) ? "A" : "N";
}

bool BadgeTerminal::carryOut(const QByteArray& command)
{
    const QByteArray fields = command.mid(1);
    switch (command.isEmpty() ? '\0' : command[0]) {
    case 'A': return acknowledge(fields);
    case 'D': return show(fields.mid(1));
    case 'P': break;
    case 'Y': m_state = State::Initialised; break;
    case 'K': m_asksInput = true; break;
    case 'O': switchOutputs(fields.mid(1)); break;
    case 'B': ++beeps; break;
    case 'L': m_verdict = Verdict::Refused; break;
    case 'W': m_standingText = fromWindows1252(fields).trimmed(); break;
    default: return false;
    }
    return true;
}

bool BadgeTerminal::acknowledge(const QByteArray& code)
{
    if (code == "65" && m_state != State::Fresh)
        m_state = State::OnLine;
    else if (code == "64" || code == "60")
        m_verdict = code == "64" ? Verdict::Accepted : Verdict::Refused;
    else if (code == "15")
        standBy();
    return QByteArrayList{"65", "64", "60", "15"}.contains(code);
}

/// Time, line, column and text; or one of the two ways to clear.
bool BadgeTerminal::show(const QByteArray& fields)
{
    if (fields == "005")
        m_asksInput = false;
    if (fields == "000" || fields == "005") {
        m_display = {};
        return true;
    }
    const int line = fields.mid(2, 1).toInt();
    const int column = fields.mid(3, 2).toInt();
    if (line < 1 || line > lines || column < 1)
        return false;
    Line& shown = m_display[line - 1];
    const QString kept = padRight(isAhead(shown.until) ? shown.text : QString(), columns);
    const QString text = fromWindows1252(fields.mid(5));
    // A text that would run off the line is pushed back onto it.
    const qsizetype at = std::clamp<qsizetype>(columns - trimRight(text).size(), 0, column - 1);
    shown = {QString(kept).replace(at, text.size(), text).left(columns), endOf(fields.left(2))};
    return true;
}

/// Mask and time.
void BadgeTerminal::switchOutputs(const QByteArray& fields)
{
    for (size_t bit = 0; bit < m_outputsUntil.size(); ++bit) {
        if (fields.left(3).toInt() >> bit & 1)
            m_outputsUntil[bit] = endOf(fields.mid(3, 2));
    }
}

void BadgeTerminal::standBy()
{
    m_display = {};
    m_asksInput = false;
}

} // namespace quendral::sim
