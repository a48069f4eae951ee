/*
 * Drives one badge terminal from timers: check() sends a command when the line is free,
 * checkInput() fetches the reply, and silence() counts the periods without one. A step stays at
 * the front of m_steps until an acceptance pops it and runs its callback, with m_awaited telling
 * which kind of command is out. Keypad questions go from Due by way of Prompting to WaitCode and
 * back to Idle, and watchRequest() keeps that state in line with the request slot. Texts that
 * cannot be shown wait in m_owed until the terminal is back.
 */
#include "stations/readers/terminal_link.h"

#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"

namespace quendral {
namespace {

constexpr Milliseconds pauseAfterReply = 75ms;
constexpr Milliseconds inputInterval = 50ms;
constexpr Milliseconds silentPeriod = 2s;
// Five periods are counted off and the sixth gives the terminal up, so with periods of 2 s it
// becomes Broken after about 12 s of silence.
constexpr int silentPeriods = 5;
/// The last texts, after the last clearing of the display.
constexpr std::size_t mostOwed = 4;
constexpr auto timedOut = "-1";

bool asksKeypad(BadgeRequest code)
{
    return code == BadgeRequest::RCD || code == BadgeRequest::RCX || code == BadgeRequest::ROC;
}

int numberOr(const Value& value, int standard)
{
    return value.isEmpty() ? standard : value.integer();
}

int inputLength(const BadgeRequestSlot& request)
{
    return numberOr(request.value, 6);
}

/// Empty for a request that shows nothing.
QByteArray displayCommand(const BadgeRequestSlot& request)
{
    using namespace terminal;
    switch (request.code) {
    case BadgeRequest::DSP: return display(request.text, Duration::FiveSeconds, numberOr(request.value, 1));
    case BadgeRequest::DSX: {
        // The hundreds give the line and the remainder goes to display() as its last argument: 203
        // becomes 2 and 3. An empty value or 0 becomes 1 and 1, because both parts are raised to
        // at least 1.
        const int place = numberOr(request.value, 0);
        return display(request.text, Duration::Unlimited, std::max(place / 100, 1), std::max(place % 100, 1));
    }
    case BadgeRequest::CLR: return clearDisplay;
    case BadgeRequest::RST: return resetDisplay;
    default: return {};
    }
}

// The last return serves ROC without testing for it, as prompt() comes here only with a code that
// asksKeypad() accepts. The list must not be empty: prompt() hangs its callback on the last
// command.
QByteArrayList keypadCommands(const BadgeRequestSlot& request, bool em23, TerminalLink::Role role)
{
    using namespace terminal;
    if (role == TerminalLink::Role::AccessControl && request.code == BadgeRequest::RCD) {
        QByteArrayList commands = askCode(request.text, inputLength(request), false);
        // Replaces the second command of the standard dialogue, so askCode() has to return at
        // least two.
        commands[1] = display(request.text, Duration::Unlimited, 2);
        return commands;
    }
    if (role == TerminalLink::Role::AccessControl && request.code == BadgeRequest::ROC)
        return {display(request.text, Duration::Unlimited, 4), "K10003000420"};
    if (request.code == BadgeRequest::RCD)
        return terminal::askCode(request.text, inputLength(request), em23);
    if (request.code == BadgeRequest::RCX)
        return terminal::askCodeXl(request.text, inputLength(request));
    return terminal::askGoOrStop(em23 ? request.text.trimmed() : request.text, request.value.toString().trimmed(),
                                 sysvar.badge_input_line_gostop, sysvar.badge_input_column_gostop, em23);
}

// RCD gives an empty answer for an end key other than 0 and 2. ROC passes the key on, and RCX does
// so unless it is 0: key 5 after AB gives 5# for ROC and 5#AB for RCX.
QString keypadAnswer(const BadgeRequestSlot& request, const terminal::Reply& reply)
{
    constexpr char okKey = '0', goKey = '2';
    const char key = reply.endKey();
    const QString keyMark = QString(QChar(key)) + u'#';
    if (request.code == BadgeRequest::ROC)
        return keyMark;
    const QString typed = reply.typed(inputLength(request));
    if (request.code == BadgeRequest::RCX)
        return key == okKey ? typed : keyMark + typed;
    return key == okKey || key == goKey ? NullLead(typed, inputLength(request)) : QString();
}

} // namespace

TerminalLink::TerminalLink(int n, Role role)
    : n(n), role(role), m_request(badge[n].Requests), Retrys(silentPeriods), TimeoutKeyboard([this] {
          watchRequest();
          // watchRequest() may just have found a new question and started its time. The timer is
          // then active again, and that question must not get the time-out of the old one.
          if (m_keypad != Keypad::Idle && !TimeoutKeyboard.isActive()) {
              resetKeypad();
              answer(timedOut);
          }
      })
{
    m_closing = commClosing.subscribe([this] { close(); });
    CheckTimer.start(pauseAfterReply);
    CheckInput.start(inputInterval);
    TimeOut.start(silentPeriod);
}

void TerminalLink::close()
{
    // Called through a copy, because the callback may destroy this link, and onClose with it,
    // while it runs.
    if (const auto close = onClose)
        close();
}

// Sending

void TerminalLink::check()
{
    if (appl.stoptimers) {
        // A reply restarts CheckTimer and TimeOut, so CheckInput has to stop along with them.
        for (Timer* timer : {&CheckTimer, &CheckInput, &TimeOut, &TimeoutKeyboard})
            timer->stop();
        return;
    }
    if (appl.closetouchdsp)
        return close();
    if (appl.simbadge) {
        status = Status::OnLine;
        return;
    }

    watchRequest();
    // A text that cannot be shown must not keep the slot, nor greet the next driver.
    if (badge[n].OffLine || status == Status::Broken)
        showRequest();
    if (!lineIsFree())
        return;
    if (status != Status::OnLine)
        return send(terminal::initialise(tBadge[n].firma, badge.ParRec(n).bp_firmw2));

    // The queue is tested again at every stage, since the one before may have filled it: an owed
    // text goes ahead of onIdle(), and a step queued by onIdle() goes ahead of the request slot
    // and the poll.
    if (m_steps.empty() && m_keypad == Keypad::Idle)
        showOwed();
    if (m_steps.empty() && m_keypad == Keypad::Idle && onIdle)
        onIdle();
    if (m_steps.empty())
        m_keypad == Keypad::Due ? prompt() : showRequest();
    if (m_steps.empty())
        return poll();
    // The step stays in the queue, so a reply other than an acceptance leads to sending it again.
    // send() sets m_awaited to Reply, so the change to Step has to come after it.
    send(m_steps.front().command);
    m_awaited = Awaited::Step;
}

bool TerminalLink::lineIsFree() const
{
    return m_awaited == Awaited::Nothing && !badge[n].OffLine && !badge[n].Busy && badge.nocommands(n);
}

void TerminalLink::send(const QByteArray& command)
{
    badge.send(n, command);
    m_awaited = Awaited::Reply;
    TimeOut.start(silentPeriod);
}

void TerminalLink::poll()
{
    // While a code is awaited the count stands still and the inputs are not asked. With a
    // pollcount of 3 the counts 0, 1 and 2 give plain polls and the next turn asks the inputs, so
    // one in four.
    const bool asksInputs = m_keypad != Keypad::WaitCode && PollCount++ >= sysvar.pollcount;
    if (asksInputs)
        PollCount = 0;
    send(asksInputs ? terminal::askInputs : terminal::poll);
}

/// A question that is still open is put again afterwards, within its own time.
void TerminalLink::initialiseAgain()
{
    // Steps that show a text are kept as owed; the others are dropped and their callbacks do not
    // run.
    for (const Step& step : m_steps) {
        if (step.shows)
            owe(step.command);
    }
    m_steps.clear();
    m_awaited = Awaited::Nothing;
    if (m_keypad != Keypad::Idle)
        m_keypad = Keypad::Due;
}

void TerminalLink::silence()
{
    shownBadge = badge[n].OffLine ? "OFF-LINE" : "";
    if (badge[n].OffLine || appl.simbadge)
        return;
    if (Retrys > 0) {
        --Retrys;
        return;
    }
    // Retrys stays at 0 until a reply comes, so from here on each further silent period frees the
    // line for a new initialisation.
    status = Status::Broken;
    initialiseAgain();
}

// Receiving

void TerminalLink::checkInput()
{
    if (appl.simbadge) {
        // Taken out of appl, so a simulated badge is used once. It is only shown: onBadge is not
        // called for it.
        if (const QString simulated = std::exchange(appl.badge, {}); !simulated.isEmpty())
            shownBadge = NullLead(simulated, 6);
        return;
    }
    if (const QByteArray frame = badge[n].OffLine ? QByteArray() : badge.getresponse(n); !frame.isEmpty())
        decodebadge({frame});
}

void TerminalLink::decodebadge(const terminal::Reply& reply)
{
    using terminal::Event;
    Retrys = silentPeriods;
    TimeOut.start(silentPeriod);
    CheckTimer.start(pauseAfterReply);
    // Handled before m_awaited is cleared below, because acknowledged() still needs to know what
    // was accepted.
    if (reply.event() == Event::Accepted)
        return acknowledged();

    m_awaited = Awaited::Nothing;
    // Until the initialisation is accepted, other replies do no more than free the line.
    if (status != Status::OnLine)
        return;
    if (reply.event() == Event::BadgeRead) {
        m_owed.clear();
        gse.messageadd("Read badge : " + QString::fromLatin1(reply.frame.trimmed()));
        onBadge(reply.badgeNumber());
    } else if (reply.event() == Event::InputsChanged) {
        badge[n].Inputs = reply.inputs();
    } else if (reply.event() == Event::KeypadInput) {
        keypadClosed(reply);
    } else if (reply.event() == Event::StatusChanged && role == Role::Weighing) {
        status = Status::Initialising;
        initialiseAgain();
    }
}

void TerminalLink::acknowledged()
{
    const Awaited awaited = std::exchange(m_awaited, Awaited::Nothing);
    if (awaited == Awaited::Reply && status != Status::OnLine) {
        // Already on-line before goOnLine is sent, because check() sends steps only in that
        // status.
        status = Status::OnLine;
        m_steps = {{terminal::goOnLine}};
        // What it shows or asks at the program's start is left by a program that stopped: nobody waits for that.
        if (!std::exchange(m_wasOnLine, true)) {
            m_steps.push_back({terminal::resetKeypad});
            m_steps.push_back({terminal::clearDisplay});
        }
    } else if (awaited == Awaited::Step) {
        // Taken out of the queue before the call, because the callback may queue new steps, also
        // at the front.
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        if (step.acknowledged)
            step.acknowledged();
    }
}

// Badges

void TerminalLink::accept(const QString& number, std::function<void()> then)
{
    gse.messageadd("read badge");
    watchRequest();
    if (m_keypad != Keypad::Idle) {
        gse.messageadd("read badge in cyclus");
        answer({});
    }
    // Going to the front is right only while no step is out, since acknowledged() pops whatever is
    // first. During onBadge and onIdle that holds, as m_awaited is Nothing then.
    m_steps.push_front({terminal::acceptBadge, [this, number, then = std::move(then)] {
                            shownBadge = number;
                            then();
                        }});
}

void TerminalLink::refuse(const QString& text)
{
    // The text goes by way of the request slot, so a later check() shows it, after the refusal.
    m_steps.push_front({terminal::refuseBadge});
    badge.setrequest(n, BadgeRequest::DSP, text, sysvar.dsperror);
}

void TerminalLink::refuseShowing(const QString& text, std::function<void()> then)
{
    m_steps.push_front({terminal::refuseBadge, std::move(then)});
    // Placed second, so the text follows the refusal at once, ahead of steps that were already
    // waiting.
    if (!text.isEmpty())
        m_steps.insert(m_steps.begin() + 1, {terminal::display(text, terminal::Duration::FiveSeconds)});
}

void TerminalLink::queue(const QByteArray& command)
{
    m_steps.push_back({command});
}

// Requests

/// Notices a new question, and one that was withdrawn or replaced. Its time runs also while the terminal is silent.
void TerminalLink::watchRequest()
{
    const bool isOpen = asksKeypad(m_request.code) && !m_request.answered;
    // A replaced question passes through both blocks in one call: the old one ends here and the
    // new one becomes Due below.
    if (m_keypad != Keypad::Idle && (!isOpen || m_request.serial != m_question)) {
        // This has to come before endDialogue(), which sets m_keypad to Idle: resetKeypad() still
        // looks at the old state.
        resetKeypad();
        endDialogue();
    }
    if (m_keypad == Keypad::Idle && isOpen) {
        m_keypad = Keypad::Due;
        m_question = m_request.serial;
        if (sysvar.timeoutkeyboard > 0)
            TimeoutKeyboard.startOnce(sysvar.timeoutkeyboard * 1s);
    }
}

void TerminalLink::showRequest()
{
    // Built before the slot is cleared, since m_request refers to that slot. A keypad question
    // gives an empty command and stays in it.
    const QByteArray command = displayCommand(m_request);
    if (command.isEmpty())
        return;
    badge.clearrequests(n);
    if (status == Status::OnLine && !badge[n].OffLine)
        m_steps.push_back({.command = command, .shows = true});
    else
        owe(command);
}

void TerminalLink::owe(const QByteArray& command)
{
    // Older texts would be wiped at once, so the list starts again with the clearing itself.
    if (command == terminal::clearDisplay || command == terminal::resetDisplay)
        m_owed.clear();
    m_owed.push_back(command);
    if (m_owed.size() > mostOwed)
        m_owed.erase(m_owed.begin());
    // One limit holds for the whole list and each new command moves it: texts of minute 0 and
    // minute 1 are both owed until minute 3.
    m_owedUntil = Clock::current().monotonic() + owedTextPatience;
}

void TerminalLink::showOwed()
{
    if (Clock::current().monotonic() < m_owedUntil) {
        for (const QByteArray& command : m_owed)
            m_steps.push_back({.command = command, .shows = true});
    }
    m_owed.clear();
}

void TerminalLink::prompt()
{
    // A new question: what the terminal still owed is of no use to who answers it.
    m_owed.clear();
    m_keypad = Keypad::Prompting;
    for (const QByteArray& command : keypadCommands(m_request, badge.ParRec(n).bp_em23, role))
        m_steps.push_back({command});
    // Before the last command is accepted, an answer, a time-out or a new question may have
    // changed the state; input must not be expected then.
    m_steps.back().acknowledged = [this] {
        if (m_keypad == Keypad::Prompting)
            m_keypad = Keypad::WaitCode;
    };
}

void TerminalLink::keypadClosed(const terminal::Reply& reply)
{
    watchRequest();
    if (m_keypad != Keypad::WaitCode)
        return;
    const bool freesKeypad = role == Role::AccessControl && m_request.code == BadgeRequest::RCD;
    answer(keypadAnswer(m_request, reply));
    if (freesKeypad)
        m_steps.push_back({terminal::resetDisplay});
}

// The slot is not emptied here: the answered mark keeps watchRequest() from taking up the same
// question again.
void TerminalLink::answer(const QString& text)
{
    m_request.answer = text;
    m_request.answered = true;
    endDialogue();
}

void TerminalLink::endDialogue()
{
    m_keypad = Keypad::Idle;
    TimeoutKeyboard.stop();
}

/// The poll takes away what was typed just too late, which would otherwise answer the next question.
void TerminalLink::resetKeypad()
{
    // Due means that the prompt has still to be sent, so there is nothing to take back.
    if (m_keypad == Keypad::Due)
        return;
    m_steps.push_back({terminal::resetKeypad});
    // As a step it is repeated until it is accepted, and prompt() waits for an empty queue. Late
    // input is therefore dropped by keypadClosed() before the next question is shown.
    m_steps.push_back({terminal::poll});
}

} // namespace quendral
