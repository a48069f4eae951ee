/*
 * Shows a badge terminal with its badge reader, keypad, four inputs and four outputs. Badges,
 * keys, inputs and faults go straight to the terminal; present() reads back its display, state and
 * outputs at each refresh. The keypad also follows the terminal: it can be used only while input
 * is asked.
 */
#include "lib/translation/translation.h"
#include "sim/devices/badge_terminal.h"
#include "sim/window/panel.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QCheckBox>

namespace quendral::sim {
namespace {

using Key = BadgeTerminal::Key;

class TerminalPanel final : public Panel {
public:
    explicit TerminalPanel(BadgeTerminal& terminal) : m_terminal(terminal)
    {
        addLine(translated("Display"), {m_display});
        setBold(m_state);
        addLine(translated("Status"), {m_state});
        addReader();
        addKeypad();
        QList<QWidget*> inputs;
        // Each function keeps its own n, so that a box goes on switching its own input after the
        // loop.
        for (const int n : {1, 2, 3, 4})
            inputs << toggle(QString::number(n), [this, n](bool on) { m_terminal.setInput(n, on); });
        addLine(translated("Ingangen"), inputs);
        addLine(translated("Uitgangen"), {m_outputs});
        addLine(translated("Storing"),
                {toggle(translated("Kabel los"), [this](bool on) { m_terminal.faults.silent = on; }),
                 button(translated("Herstarten"), [this] { m_terminal.restart(); })});
    }

private:
    void addReader()
    {
        auto* number = new QLineEdit("000001");
        number->setMaxLength(6);
        number->setFixedWidth(80);
        // The number stays in the field, so that the same badge can be offered again. It is passed
        // on without a test, also when empty.
        const auto show = [this, number] { m_terminal.presentBadge(number->text()); };
        connect(number, &QLineEdit::returnPressed, show);
        auto* offer = button(translated("Badge aanbieden"), show);
        paintAsPrimary(offer);
        addLine(translated("Badge"), {number, offer});
    }

    void addKeypad()
    {
        auto* keys = new QLineEdit;
        // Makes the function for one key. The typed text goes to the terminal together with the
        // key that ends it, and the field is then emptied for the next entry; an empty field sends
        // the key with an empty text.
        const auto press = [this, keys](Key key) {
            return [this, keys, key] {
                m_terminal.keyIn(keys->text(), key);
                keys->clear();
            };
        };
        connect(keys, &QLineEdit::returnPressed, press(Key::Ok));
        // The field must come first: the lines below split the list after it, and present() gives
        // the focus to the first widget.
        m_keypad = {keys, button("OK", press(Key::Ok)), button("Go", press(Key::Go)), button("Stop", press(Key::Stop))};
        addLine(translated("Klavier"), m_keypad.first(1));
        addLine(" ", m_keypad.mid(1));
    }

    std::pair<QString, Tone> state() const
    {
        // Tested before the verdict, so that an earlier badge's result does not show while the
        // terminal is off-line.
        if (!m_terminal.isOnLine())
            return {translated("Wacht op het programma"), Tone::Muted};
        switch (m_terminal.verdict()) {
        case BadgeTerminal::Verdict::Accepted: return {translated("Badge aanvaard"), Tone::Good};
        case BadgeTerminal::Verdict::Refused: return {translated("Badge geweigerd"), Tone::Bad};
        default: return {translated("On-line"), Tone::Normal};
        }
    }

    void present() override
    {
        QStringList lines;
        // The display's lines are numbered from 1, so the last one is included.
        for (int line = 1; line <= BadgeTerminal::lines; ++line)
            lines << m_terminal.displayLine(line);
        m_display->setText(lines.join(u'\n'));
        const auto [text, tone] = state();
        m_state->setText(text);
        setTextColour(m_state, colourOf(tone));

        QStringList outputs;
        for (int n = 1; n <= 4; ++n)
            outputs << (m_terminal.output(n) ? "● " : "○ ") + QString::number(n);
        m_outputs->setText(outputs.join("     "));
        // Must be worked out before the loop enables the field, as it looks for the change from
        // disabled to asking. Widgets start enabled, so a terminal that already asks when the
        // panel is first shown does not take the focus.
        const bool beginsToAsk = m_terminal.asksInput() && !m_keypad.first()->isEnabled();
        for (QWidget* key : m_keypad)
            key->setEnabled(m_terminal.asksInput());
        // Only after the field is enabled, as a disabled widget cannot take the focus, and only
        // once for each request; at every refresh it would pull the cursor out of the badge field.
        if (beginsToAsk)
            m_keypad.first()->setFocus();
    }

    BadgeTerminal& m_terminal;
    QLabel* m_display = displayOf(BadgeTerminal::lines);
    QLabel* m_state = new QLabel;
    QLabel* m_outputs = new QLabel;
    QList<QWidget*> m_keypad;
};

} // namespace

QWidget* terminalPanel(BadgeTerminal& terminal)
{
    return new TerminalPanel(terminal);
}

} // namespace quendral::sim
