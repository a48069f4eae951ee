#pragma once

#include "devices/hubs/badge.h"
#include "stations/cycle/deadline.h"
#include "stations/cycle/passage.h"

#include <deque>

namespace quendral {

class IndicatorLink;

/// What came of a question.
struct Reply {
    /// Nobody answered, or the device is silent.
    bool timedOut = false;
    QString text{};
};

enum class Confirmation { Ok, Cancel, TimedOut };

/// How a cycle talks with its driver: on the display and keypad of the prompt indicator, and on the badge terminal.
/// Texts are given as translation codes. A question is put by calling it on every tick until it gives a reply, which it
/// always does in the end, whatever becomes of the device.
class DriverDialogue {
public:
    DriverDialogue(const Passage& passage, IndicatorLink& link) : m_passage(passage), m_link(link) {}
    ~DriverDialogue() { withdraw(); }

    /// In the driver's language.
    QString text(const QString& code) const;

    // The indicator

    /// Does nothing in a cycle without a prompt indicator.
    void display(const QString& text, int line) const;
    void showError(const QString& code) const;
    void clearInputLine() const;
    /// A free input (RAN) also names its start coil, register and length.
    std::optional<Reply> askOnKeypad(IndicatorRequest request, const QString& prompt, int coil = 0, int address = 0,
                                     int length = 0);
    /// The number in a register of any indicator.
    std::optional<Reply> readRegister(int indicator, int address);

    /// Whether the keypad's coils are all off; switches off those that are not.
    bool checkcoils();
    /// Shows a text above the OK and Cancel keys; false while those are still being released.
    bool showForConfirmation(const QString& information);
    std::optional<Confirmation> confirmation();
    bool isConfirming() const { return m_question.isConfirmation; }
    /// Coils that should be off have been switched off, and are being watched until they are.
    bool isSwitchingCoilsOff() const { return m_question.checkcoils_teller.has_value(); }

    // The badge terminal. Each does nothing in a cycle without one.

    /// These keep their order, and wait for the terminal to be free.
    void sendToTerminal(BadgeRequest request, const QString& text = {}, const Value& value = {});
    void showOnTerminal(const QString& code) { sendToTerminal(BadgeRequest::DSP, text(code)); }
    /// Leaves the driver the time to read it before the next question.
    void refuseOnTerminal(const QString& code);
    /// The last word of a cycle, on a cleared display. A terminal that is off-line shows it once it is back.
    void tellOutcomeOnTerminal(const QString& code);
    std::optional<Reply> askOnTerminal(BadgeRequest request, const QString& text, const Value& value = {});
    /// On every tick, also after the cycle has ended.
    void deliver();

    /// A question has reached its device.
    bool isAsking() const { return m_question.indicator != 0 || m_question.reader != 0; }
    /// Takes back the open question.
    void withdraw();
    /// The same, and forgets what was still to be shown.
    void startAfresh();

private:
    struct Question {
        int indicator = 0;
        int reader = 0;
        quint64 serial = 0;
        bool isConfirmation = false;
        Deadline deadline;
        /// How often the coils have been found on since they were switched off.
        std::optional<int> checkcoils_teller;
    };
    struct TerminalText {
        int reader;
        BadgeRequestSlot request;
        bool isOutcome = false;
    };

    std::optional<Reply> askIndicator(int indicator, IndicatorRequest request, const std::array<Value, 4>& data);
    bool holdsIndicatorSlot() const;
    bool holdsTerminalSlot() const;
    void allowSeconds(int seconds);
    Reply conclude(const QString& answer);
    Reply timeOut();
    bool checkokcancel();
    bool switchOff(const QList<int>& coils);
    void adoptPromptIndicator() const;

    const Passage& m_passage;
    IndicatorLink& m_link;
    Question m_question;
    std::deque<TerminalText> m_outbox;
    Deadline m_readingTime;
};

} // namespace quendral
