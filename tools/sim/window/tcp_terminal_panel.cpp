/*
 * Shows a badge terminal on TCP and lets someone present a badge to it. The controls act on the
 * terminal directly; its connection, display and verdict are not signalled but read again at each
 * refresh, so an answer appears within one tick of 50 ms.
 */
#include "lib/translation/translation.h"
#include "sim/devices/tcp_badge_terminal.h"
#include "sim/window/panel.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace quendral::sim {
namespace {

class TcpTerminalPanel final : public Panel {
public:
    explicit TcpTerminalPanel(TcpBadgeTerminal& terminal) : m_terminal(terminal)
    {
        setBold(m_state);
        addLine(translated("Status"), {m_state});
        addLine(translated("Display"), {m_display});
        auto* number = new QLineEdit;
        // Longer than a badge number too, as a card that is not one of ours may be.
        number->setMaxLength(200);
        number->setFixedWidth(80);
        // Inside the constructor this name hides the method present(). Blank text is not
        // presented; other text goes to the terminal as typed, with any spaces around it.
        const auto present = [this, number] {
            if (!number->text().trimmed().isEmpty())
                m_terminal.presentBadge(number->text());
        };
        connect(number, &QLineEdit::returnPressed, present);
        addLine(translated("Badge"), {number, button(translated("Badge aanbieden"), present)});
        addLine({}, {m_verdict});
        addLine({}, {toggle(translated("Antwoordt niet"), [this](bool on) { m_terminal.silent = on; })});
    }

private:
    void present() override
    {
        const bool onLine = m_terminal.isOnLine();
        // On-line is tested first, so "Verbonden" shows only for a terminal that is connected but
        // not yet on-line.
        m_state->setText(onLine                     ? translated("On-line")
                         : m_terminal.isConnected() ? translated("Verbonden")
                                                    : translated("Wacht op het programma"));
        setTextColour(m_state, colourOf(onLine ? Tone::Normal : Tone::Muted));
        m_display->setText(m_terminal.display().join(u'\n'));
        using enum TcpBadgeTerminal::Verdict;
        // Read once, so that the text and its colour belong to the same verdict.
        const TcpBadgeTerminal::Verdict verdict = m_terminal.verdict();
        m_verdict->setText(verdict == Granted   ? translated("Badge aanvaard")
                           : verdict == Refused ? translated("Badge geweigerd")
                                                : QString());
        // Without a verdict the colour is that of Good too, which does not show, as the text is
        // empty then.
        setTextColour(m_verdict, colourOf(verdict == Refused ? Tone::Bad : Tone::Good));
    }

    TcpBadgeTerminal& m_terminal;
    // The labels are made here, before the constructor's body puts them in rows.
    QLabel* m_state = new QLabel;
    QLabel* m_display = displayOf(4);
    QLabel* m_verdict = new QLabel;
};

} // namespace

QWidget* tcpTerminalPanel(TcpBadgeTerminal& terminal)
{
    return new TcpTerminalPanel(terminal);
}

} // namespace quendral::sim
