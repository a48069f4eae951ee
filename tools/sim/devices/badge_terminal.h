#pragma once

#include "devices/frames/frame_reader.h"
#include "sim/devices/device.h"

#include <deque>

namespace quendral::sim {

/// A badge terminal: reader, keypad, a display of four lines, digital inputs and outputs. It speaks only when spoken
/// to, and keeps what happens for the next poll.
class BadgeTerminal final : public Device {
public:
    static constexpr int lines = 4;
    static constexpr int columns = 20;

    /// The key that ends an input.
    enum class Key : char { Ok = '0', Go = '2', Stop = 'B' };
    /// What the host said of the last badge.
    enum class Verdict { None, Accepted, Refused };

    BadgeTerminal(BytePort& port, int address);

    /// The next so many commands are answered with a refusal.
    int refusals = 0;
    int beeps = 0;

    // What a driver does

    void presentBadge(const QString& number);
    /// Types the answer to the input that is being asked; false when none is.
    bool keyIn(const QString& text, Key key = Key::Ok);
    /// Input 1 to 8.
    void setInput(int number, bool active);
    /// A power cut: it forgets everything and must be initialised again.
    void restart();

    // What a driver sees

    bool isOnLine() const { return m_state == State::OnLine; }
    bool asksInput() const { return m_asksInput; }
    Verdict verdict() const { return m_verdict; }
    /// Line 1 to 4, without trailing blanks.
    QString displayLine(int line) const;
    /// Output 1 to 8.
    bool output(int number) const;

private:
    enum class State { Fresh, Initialised, OnLine };

    struct Line {
        QString text;
        Milliseconds until{};
    };

    void receive(const QByteArray& bytes) override;
    /// The reply between the address and the line end.
    QByteArray answer(QByteArray command);
    bool carryOut(const QByteArray& command);
    bool acknowledge(const QByteArray& code);
    bool show(const QByteArray& fields);
    void switchOutputs(const QByteArray& fields);
    void standBy();

    const QByteArray m_address;
    FrameReader m_reader{'*', '\r'};
    State m_state = State::Fresh;
    std::deque<QByteArray> m_events;
    std::array<Line, lines> m_display;
    QString m_standingText;
    /// Input 1 comes last.
    QByteArray m_inputs = "00000000";
    std::array<Milliseconds, 8> m_outputsUntil{};
    Verdict m_verdict = Verdict::None;
    bool m_asksInput = false;
};

} // namespace quendral::sim
