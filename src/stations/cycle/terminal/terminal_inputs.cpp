/*
 * Walks a driver through the inputs of the badge terminal, one at a time. After begin(),
 * cyclus_inputkeysbadge() is called again and again; each call does a small step and returns at
 * once, with Busy as long as there is more to do. A step asks or reads an answer, or looks whether
 * a password check or site script has finished. `m_walk` remembers what is under way, while the
 * place in the list lives in the passage. Accepted answers go through take(), which stores them,
 * shows them and moves on; a refused one leaves the input current, so that it is asked again.
 */
#include "stations/cycle/terminal/terminal_inputs.h"

#include "lib/interaction/errors.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/log.h"
#include "stations/badges/badge_card.h"
#include "stations/cycle/driver_dialogue.h"
#include "stations/cycle/records/badge_progress.h"
#include "stations/cycle/terminal/input_checks.h"

namespace quendral {
namespace {

/// Accepted answers stand on three lines, in one column or two.
constexpr int lines = 3;
// The second column begins at position 11, right after the ten characters of the first.
constexpr int columnWidth = 10;
constexpr int usualLength = 6;

} // namespace

TerminalInputs::TerminalInputs(Passage& passage, DriverDialogue& driver, std::vector<TerminalInput> inputs)
    : m_passage(passage), m_driver(driver), tInputsKeyBadge(std::move(inputs))
{
}

// Searches by field, since the list is sorted by order of asking. It tells whether the input is
// switched on, not whether it is due for this passage.
bool TerminalInputs::isUsed(TerminalField field) const
{
    const auto input = std::ranges::find(tInputsKeyBadge, field, &TerminalInput::index);
    return input != tInputsKeyBadge.end() && input->used;
}

void TerminalInputs::begin()
{
    // Clears the walk but not the place in the list, which belongs to the passage.
    m_walk = {};
    m_passage.entries.orderIsTyped = isUsed(TerminalField::Order) && m_passage.card.bd_order.isEmpty();
    inputkeybadge_lijn();
}

// Depends on the passage as it is now, so the result for an input can change with an earlier
// answer. That is why it is asked anew for every input and every layout.
bool TerminalInputs::isDue(const TerminalInput& input) const
{
    if (!input.used)
        return false;
    if (input.weighing == AskedAt::First && m_passage.isweeg2())
        return false;
    // With a fixed tare, the inputs meant for a second weighing are asked at the first one too.
    if (input.weighing == AskedAt::Second && !m_passage.isweeg2() && !m_passage.isvastetarra())
        return false;
    return !input.condition || input.condition(m_passage);
}

/// "Input line": hands out the places on the display.
void TerminalInputs::inputkeybadge_lijn()
{
    m_walk.positions.clear();
    for (const TerminalInput& input : tInputsKeyBadge) {
        const int taken = static_cast<int>(m_walk.positions.size());
        // A position is the line times 100 plus the column. The first input gets 101, the third
        // 301, the fourth 111 and the sixth 311; a seventh gets none, and show() then leaves it
        // out.
        if (input.shown && taken < 2 * lines && isDue(input))
            m_walk.positions[input.index] = (taken % lines + 1) * 100 + taken / lines * columnWidth + 1;
    }
}

TerminalInputs::Progress TerminalInputs::cyclus_inputkeysbadge()
{
    // Only a passage from a reader is asked anything; for others the walk is finished immediately.
    if (!m_walk.current && m_passage.fromReader())
        m_walk.current = nextInput();
    if (!m_walk.current)
        return Progress::Finished;
    // A running check goes before asking, as the terminal would otherwise be asked again while its
    // last answer is still being judged.
    if (m_walk.siteCheck)
        return takeSiteOutcome(*m_walk.current);
    return m_walk.password ? takePasswordOutcome(*m_walk.current) : cyclus_inputkeybadge(*m_walk.current);
}

const TerminalInput* TerminalInputs::nextInput()
{
    // A reference into the passage, counting from 1, so inputs that are not due are passed for
    // good. After the last input it stands one beyond the size of the list, and each later call
    // finds nothing.
    int& place = m_passage.row.badgeInputPosition;
    gse.messageadd("start input " + QString::number(place));
    for (; place <= std::ssize(tInputsKeyBadge); ++place) {
        if (const TerminalInput& input = tInputsKeyBadge[place - 1]; isDue(input)) {
            gse.messageadd(QString("input %1 %2").arg(place).arg(input.identification));
            m_walk.badgeinput_inputsxt |= input.shown;
            return &input;
        }
    }
    return nullptr;
}

void TerminalInputs::advance()
{
    ++m_passage.row.badgeInputPosition;
    m_walk.current = nullptr;
}

TerminalInputs::Progress TerminalInputs::cyclus_inputkeybadge(const TerminalInput& input)
{
    const QString prompt = m_driver.text(input.prompt);
    // The extended request always carries a length, the usual one if the input sets none; the
    // other request gets an empty value instead.
    const auto reply =
        badge.ParRec(m_passage.row.reader).bp_extended
            ? m_driver.askOnTerminal(BadgeRequest::RCX, prompt, input.length ? input.length : usualLength)
            : m_driver.askOnTerminal(BadgeRequest::RCD, prompt, input.length ? input.length : Value());
    if (!reply)
        return Progress::Busy;
    if (reply->timedOut)
        return Progress::TimedOut;
    // The key that closed the entry, unless it was OK, stands before a "#".
    if (reply->text.startsWith("B#"))
        return Progress::Stopped;
    // "A#123" gives "123". Without a "#", indexOf() returns -1 and the whole text is kept.
    const QString typed = reply->text.mid(reply->text.indexOf(u'#') + 1).trimmed();
    if (input.identification != "PASWOORD")
        return check(input, typed);
    startPasswordCheck(typed);
    return Progress::Busy;
}

TerminalInputs::Progress TerminalInputs::check(const TerminalInput& input, const QString& typed)
{
    const int place = m_passage.row.badgeInputPosition;
    if (hasBuiltInCheck(input))
        return take(input, cyclus_inputkeybadge_check(m_passage, input, place, typed));
    // The callback only puts the outcome aside, together with the answer it belongs to;
    // takeSiteOutcome() deals with it at the next step. Without a site script the answer is
    // refused as not found.
    m_walk.siteCheck = startSiteCheck(input.identification, place, typed,
                                      [this, typed](const Value& result, std::exception_ptr failure) {
                                          m_walk.siteAnswer = {typed, result, failure};
                                          if (onChecked)
                                              onChecked();
                                      });
    return m_walk.siteCheck ? Progress::Busy : take(input, {});
}

/// A script that was ended for its limits leaves the driver unanswered, as a terminal that timed out would.
TerminalInputs::Progress TerminalInputs::takeSiteOutcome(const TerminalInput& input)
{
    if (!m_walk.siteAnswer)
        return Progress::Busy;
    // Both the script and its outcome are cleared before the verdict is taken. A script left here
    // would keep every later step waiting for an outcome that has already been used.
    m_walk.siteCheck.reset();
    const auto [typed, result, failure] = *std::exchange(m_walk.siteAnswer, std::nullopt);
    QString& notice = siteScriptNotice(m_passage.n);
    if (!failure) {
        notice.clear();
        return take(input, siteVerdict(result, typed));
    }
    try {
        std::rethrow_exception(failure);
    } catch (const ScriptError& error) {
        // Only an ended script counts as a time-out. Other failures go on to the caller.
        if (!error.overLimit())
            throw;
        notice = translated("Script beëindigd: %1").arg(errorText(error));
        logError(QString("Indicator %1: site script ended: %2").arg(m_passage.n).arg(error.message()));
        gse.messageadd(notice);
        return Progress::TimedOut;
    }
}

TerminalInputs::Progress TerminalInputs::take(const TerminalInput& input, InputVerdict verdict)
{
    auto& [entry, refusal] = verdict;
    // The current input stays as it is, so the next step asks it again. An input without a
    // `notFound` text is refused without a message if the check gave no reason either.
    if (!entry) {
        if (const QString reason = refusal.isEmpty() ? input.notFound : refusal; !reason.isEmpty())
            m_driver.refuseOnTerminal(reason);
        return Progress::Busy;
    }
    // Tested before storing, so the code for "no registration" never becomes an entry of the
    // weighing.
    if (m_passage.entries.sel_geen_registratie)
        return Progress::NoRegistration;

    entry->target = input.target;
    m_passage.entries.terminal[input.index] = *entry;
    // These two decide what else is asked.
    if (input.identification == "SILO" || input.identification == "INFO1")
        inputkeybadge_lijn();
    if (input.shown && !badge.ParRec(m_passage.row.reader).bp_em23)
        show(input, entry->description);
    advance();
    // Busy even after the last input: the next step finds that none is left and reports Finished.
    return Progress::Busy;
}

void TerminalInputs::show(const TerminalInput& input, const QString& description)
{
    const auto place = m_walk.positions.find(input.index);
    if (place == m_walk.positions.end())
        return;
    const int position = place->second;
    QString text = description;
    // Up to three answers have the full line. With more, each is cut to ten characters, and the
    // second column, where the position modulo 100 is 11, spends one of them on a blank that
    // separates it from the first.
    if (m_walk.positions.size() > lines)
        text = (position % 100 > 1 ? ' ' + description : description).left(columnWidth);
    m_driver.sendToTerminal(BadgeRequest::DSX, text, position);
}

/// A hash is slow on purpose, and the other lanes must not notice.
void TerminalInputs::startPasswordCheck(const QString& typed)
{
    // Both results are shared with the background work, so they outlive a walk that is reset
    // meanwhile, and a late outcome cannot end up in the next walk.
    const auto matches = std::make_shared<bool>(false);
    m_walk.password = std::make_shared<std::optional<bool>>();
    runInBackground([matches, hash = m_passage.card.bd_paswoord, typed] { *matches = pinMatches(hash, typed); },
                    [matches, outcome = m_walk.password](std::exception_ptr failure) {
                        *outcome = *matches;
                        if (failure)
                            guarded([&] { std::rethrow_exception(failure); });
                    });
}

TerminalInputs::Progress TerminalInputs::takePasswordOutcome(const TerminalInput& input)
{
    // A null pointer means that no check is under way, and an empty value inside it that the check
    // is still running. The exchange below ends the check, so the next step asks again.
    if (!*m_walk.password)
        return Progress::Busy;
    if (**std::exchange(m_walk.password, nullptr)) {
        // Nothing is stored for a password; the walk just moves on. If the count starts at 3, two
        // wrong answers are refused and the third blocks the badge.
        advance();
    } else if (--m_walk.badgeinput_paswoordretries > 0) {
        m_driver.refuseOnTerminal(input.notFound);
    } else {
        blockBadge(m_passage.row.badge);
        return Progress::Blocked;
    }
    return Progress::Busy;
}

} // namespace quendral
