/*
 * Puts questions and messages to the driver, on an indicator or a badge terminal, without holding
 * up the cycle. The caller repeats the same call on each tick until it returns a reply; in
 * between, m_question remembers which device was asked, the serial of the request and the
 * deadline. An answer, a time-out or a withdrawal clears that state, so that the next question
 * starts with its own time. Messages to the terminal wait in m_outbox, and a question there is put
 * only when that is empty.
 */
#include "stations/cycle/driver_dialogue.h"

#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "stations/requests/request_job.h"

namespace quendral {
namespace {

/// A device times its own questions; the cycle steps in only when that time-out has not come either.
constexpr std::chrono::seconds deviceMargin = 10s;

} // namespace

QString DriverDialogue::text(const QString& code) const
{
    return KiesTaal(m_passage.row.language, code);
}

// The indicator

void DriverDialogue::display(const QString& text, int line) const
{
    if (const int indicator = m_passage.row.messageIndicator; isDeviceNumber(indicator))
        gse.setcommand(CodeFunc(indicator).DSP(text, line));
}

void DriverDialogue::showError(const QString& code) const
{
    display(text(code), sysvar.dsperror);
}

void DriverDialogue::clearInputLine() const
{
    display({}, sysvar.dspinputvr);
}

/// Where no keypad is named, the bridge's own is used.
void DriverDialogue::adoptPromptIndicator() const
{
    // This changes the passage itself, so later messages go to the same indicator.
    if (!isDeviceNumber(m_passage.row.messageIndicator))
        m_passage.row.messageIndicator = m_passage.n;
}

std::optional<Reply> DriverDialogue::askOnKeypad(IndicatorRequest request, const QString& prompt, int coil, int address,
                                                 int length)
{
    adoptPromptIndicator();
    allowSeconds(sysvar.timeoutgsekeyboard);
    return askIndicator(m_passage.row.messageIndicator, request, {text(prompt), coil, address, length});
}

std::optional<Reply> DriverDialogue::readRegister(int indicator, int address)
{
    // No setting plays a part here: a register that does not answer counts as timed out after 10
    // seconds.
    m_question.deadline.allow(deviceMargin);
    return askIndicator(indicator, IndicatorRequest::RRG, {address});
}

std::optional<Reply> DriverDialogue::askIndicator(int indicator, IndicatorRequest request,
                                                  const std::array<Value, 4>& data)
{
    // The answer is looked for before the deadline, so one that arrives on the last tick still
    // counts.
    if (const auto answered = holdsIndicatorSlot() ? gse.getrequest(indicator) : std::nullopt)
        return conclude(answered->answer.toString());
    if (m_question.deadline.hasPassed() || !isDeviceNumber(indicator) || gse[indicator].OffLine)
        return timeOut();
    // A request that is not accepted is tried again on the next tick. The same happens when
    // another request has taken the slot, since the serial then differs and its answer is not
    // taken for this one.
    if (!holdsIndicatorSlot() && gse.setrequest(indicator, request, data[0], data[1], data[2], data[3])) {
        m_question.indicator = indicator;
        m_question.serial = gse[indicator].Requests.serial;
    }
    return {};
}

bool DriverDialogue::holdsIndicatorSlot() const
{
    return m_question.indicator != 0 && gse[m_question.indicator].Requests.serial == m_question.serial;
}

bool DriverDialogue::checkcoils()
{
    const Aanduid& map = m_passage.map;
    return switchOff({map.ad_ocancel, map.ad_ook, map.ad_istprod, map.ad_istoorsp, map.ad_istinput, map.ad_istokcancel,
                      map.ad_ireset});
}

bool DriverDialogue::checkokcancel()
{
    return switchOff({m_passage.map.ad_ocancel, m_passage.map.ad_ook, m_passage.map.ad_istokcancel});
}

// True only once all these coils are read as off, so callers must repeat it. The first call sends
// the commands and the next ten only wait; the twelfth clears the buffer and the counter, and the
// thirteenth sends again.
bool DriverDialogue::switchOff(const QList<int>& coils)
{
    constexpr int checksBeforeResending = 10;
    std::optional<int>& checks = m_question.checkcoils_teller;
    if (std::ranges::none_of(coils, [this](int coil) { return m_link.isOn(coil); })) {
        checks.reset();
        return true;
    }
    if (!checks) {
        checks = 0;
        for (const int coil : coils) {
            if (m_link.isOn(coil))
                m_link.switchCoil(coil, false);
        }
    } else if (++*checks > checksBeforeResending) {
        m_link.clearbuffer();
        checks.reset();
    }
    return false;
}

bool DriverDialogue::showForConfirmation(const QString& information)
{
    const Aanduid& map = m_passage.map;
    adoptPromptIndicator();
    // The cycle times this question itself, so no margin is added. With a setting of 0 it waits
    // without limit.
    if (sysvar.timeoutgsekeyboard > 0)
        m_question.deadline.allow(std::chrono::seconds(sysvar.timeoutgsekeyboard));
    // A key that stays stuck is no answer: confirmation() looks at the time first.
    if (!checkokcancel() && !m_question.deadline.hasPassed())
        return false;
    display(information, sysvar.dspinfo);
    display(text("Input GSE.bevestigen of annueleren"), sysvar.dspokcancel);
    m_link.switchCoil(map.ad_istokcancel, true);
    m_question.isConfirmation = true;
    return true;
}

std::optional<Confirmation> DriverDialogue::confirmation()
{
    const Aanduid& map = m_passage.map;
    if (m_question.deadline.hasPassed()) {
        withdraw();
        return Confirmation::TimedOut;
    }
    // Cancel wins when both keys are on. The key is switched off so that it does not answer the
    // next question as well.
    const bool cancelled = m_link.isOn(map.ad_ocancel);
    if (!cancelled && !m_link.isOn(map.ad_ook))
        return {};
    m_link.switchCoil(cancelled ? map.ad_ocancel : map.ad_ook, false);
    withdraw();
    return cancelled ? Confirmation::Cancel : Confirmation::Ok;
}

// The badge terminal

void DriverDialogue::sendToTerminal(BadgeRequest request, const QString& text, const Value& value)
{
    if (!m_passage.fromReader())
        return;
    m_outbox.push_back({m_passage.row.reader, {.code = request, .text = text, .value = value}});
    deliver();
}

void DriverDialogue::refuseOnTerminal(const QString& code)
{
    constexpr int inputLine = 4;
    const bool isExtended = m_passage.fromReader() && badge.ParRec(m_passage.row.reader).bp_extended;
    sendToTerminal(BadgeRequest::DSP, text(code), isExtended ? Value(inputLine) : Value());
    // Emptied first, because allow() leaves a running deadline alone. For these 2 seconds
    // askOnTerminal() puts no new question over the refusal.
    m_readingTime = {};
    m_readingTime.allow(2s);
}

void DriverDialogue::tellOutcomeOnTerminal(const QString& code)
{
    if (!m_passage.fromReader())
        return;
    for (const BadgeRequest request : {BadgeRequest::CLR, BadgeRequest::DSP})
        m_outbox.push_back({m_passage.row.reader,
                            {.code = request, .text = request == BadgeRequest::DSP ? text(code) : QString()},
                            true});
    deliver();
}

void DriverDialogue::deliver()
{
    if (m_outbox.empty())
        return;
    // At most one message goes per call, and a refused one stays in front, which keeps the order:
    // an outcome's CLR goes before its text. For an off-line terminal, ordinary messages are
    // dropped.
    const auto& [reader, request, isOutcome] = m_outbox.front();
    // An off-line terminal shows nothing, but its link keeps the outcome for when it is back.
    if ((badge[reader].OffLine && !isOutcome) || badge.setrequest(reader, request.code, request.text, request.value))
        m_outbox.pop_front();
}

std::optional<Reply> DriverDialogue::askOnTerminal(BadgeRequest request, const QString& text, const Value& value)
{
    const int reader = m_passage.row.reader;
    allowSeconds(sysvar.timeoutkeyboard);
    if (const auto answer = holdsTerminalSlot() ? badge.getrequest(reader) : std::nullopt)
        return conclude(*answer);
    if (m_question.deadline.hasPassed() || !m_passage.fromReader() || badge[reader].OffLine)
        return timeOut();
    // Nothing is delivered here, so deliver() must be called between ticks for a waiting outbox to
    // empty. The deadline runs on meanwhile.
    if (m_outbox.empty() && !m_readingTime.isRunning() && badge.setrequest(reader, request, text, value)) {
        m_question.reader = reader;
        m_question.serial = badge[reader].Requests.serial;
    }
    return {};
}

bool DriverDialogue::holdsTerminalSlot() const
{
    return m_question.reader != 0 && badge[m_question.reader].Requests.serial == m_question.serial;
}

// Both

void DriverDialogue::allowSeconds(int seconds)
{
    // A setting of 30 gives 40 seconds; with 0 there is no deadline and only the device can end
    // the question. Repeated calls do not extend the time.
    if (seconds > 0)
        m_question.deadline.allow(std::chrono::seconds(seconds) + deviceMargin);
}

Reply DriverDialogue::conclude(const QString& answer)
{
    // Clearing the question also ends its deadline, which would otherwise count for the next one.
    m_question = {};
    const QString typed = answer.trimmed();
    return {typed == QString::number(timedOutAnswer), typed};
}

Reply DriverDialogue::timeOut()
{
    withdraw();
    return {.timedOut = true};
}

// A request is cleared only while its serial is still ours, so one that has replaced it is left
// alone. The reset comes last because the checks above it read the question.
void DriverDialogue::withdraw()
{
    if (holdsIndicatorSlot())
        gse.clearrequest(m_question.indicator);
    if (holdsTerminalSlot())
        badge.clearrequests(m_question.reader);
    if (m_question.isConfirmation) {
        display({}, sysvar.dspinfo);
        display({}, sysvar.dspokcancel);
        m_link.switchCoil(m_passage.map.ad_istokcancel, false);
    }
    m_question = {};
}

// Undelivered messages are dropped too, outcomes included, so none of them reaches the next
// driver.
void DriverDialogue::startAfresh()
{
    withdraw();
    m_outbox.clear();
    m_readingTime = {};
}

} // namespace quendral
