#pragma once

#include "devices/frames/badge_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/comm_closing.h"
#include "platform/base/clock.h"

#include <deque>

namespace quendral {

/// How long a terminal that was off-line still owes the texts that it could not show: a driver waits about so long for
/// the word on his weighing, and later it would greet the next one.
constexpr Milliseconds owedTextPatience = 2min;

/// The talk with one badge terminal on the serial line: brings it on-line, polls it, and carries out the requests in
/// its slot. It sends one command at a time, and only when nothing else is queued for the terminal, so the next reply
/// is always to that command. What a badge means is for its owner to say.
class TerminalLink {
public:
    enum class Status { Initialising, OnLine, Broken };
    /// What the terminal guards. An access-control terminal asks a code on the second line and frees its keypad after
    /// the answer, asks go or stop on the fourth line, and takes no notice of a status report.
    enum class Role { Weighing, AccessControl };

    explicit TerminalLink(int n, Role role = Role::Weighing);

    const int n;
    const Role role;
    Status status = Status::Initialising;
    /// The badge that was accepted last, or "OFF-LINE".
    QString shownBadge;

    /// A badge was presented. Unless accept() or refuse() follows, the terminal gets no answer.
    std::function<void(const QString& number)> onBadge;
    /// The communication is closing; it may destroy this link.
    std::function<void()> onClose;
    /// The terminal is on-line and nothing is out or queued for it: the owner may look at its request slot.
    std::function<void()> onIdle;

    /// Ends a running keypad request with an empty answer, and calls `then` once the terminal has acknowledged.
    void accept(const QString& number, std::function<void()> then);
    /// Shows the text too, unless the request slot is taken.
    void refuse(const QString& text);
    /// Refuses the badge and shows the text on the first line for five seconds.
    void refuseShowing(const QString& text, std::function<void()> then = {});
    /// Sends a command once those before it have been acknowledged.
    void queue(const QByteArray& command);

private:
    /// A command that needs an acknowledgement.
    struct Step {
        QByteArray command;
        std::function<void()> acknowledged{};
        /// It shows a request's text, which is owed to the driver if the terminal cannot show it now.
        bool shows = false;
    };
    enum class Keypad { Idle, Due, Prompting, WaitCode };

    void check();
    void close();
    bool lineIsFree() const;
    void send(const QByteArray& command);
    void poll();
    void initialiseAgain();
    void silence();

    void checkInput();
    void decodebadge(const terminal::Reply& reply);
    void acknowledged();

    void watchRequest();
    void showRequest();
    void owe(const QByteArray& command);
    void showOwed();
    void prompt();
    void keypadClosed(const terminal::Reply& reply);
    void answer(const QString& text);
    void endDialogue();
    void resetKeypad();

    BadgeRequestSlot& m_request;
    std::deque<Step> m_steps;
    /// What the command that is out was: nothing, a poll or the initialisation, or the first of the steps.
    enum class Awaited { Nothing, Reply, Step } m_awaited = Awaited::Nothing;
    Keypad m_keypad = Keypad::Idle;
    /// The serial number of the request that the keypad works on.
    quint64 m_question = 0;
    int PollCount = 0;
    /// It has been on-line since this link began.
    bool m_wasOnLine = false;
    /// The silent periods that are still allowed.
    int Retrys;
    /// What the terminal could not show while it was off-line or silent, such as the outcome of a weighing: it shows
    /// that once it is back, unless a badge or a question comes first, or it comes back too late.
    std::vector<QByteArray> m_owed;
    Milliseconds m_owedUntil{};

    Timer CheckTimer{[this] { check(); }};
    Timer CheckInput{[this] { checkInput(); }};
    Timer TimeOut{[this] { silence(); }};
    Timer TimeoutKeyboard;
    CommClosing::Subscription m_closing;
};

} // namespace quendral
