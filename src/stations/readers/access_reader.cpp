/*
 * Takes a badge at an access terminal from its reading to the answer, the log and the outputs.
 * Each verdict is held in `m_verdict`, because the acceptance is completed in a callback of the
 * link. When a PIN is needed, `badge_status` goes to 1, an idle tick picks up the typed entry, a
 * worker compares it, and a match sends the same badge through the checks again.
 */
#include "stations/readers/access_reader.h"

#include "devices/frames/badge_frames.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "stations/badges/badge_card.h"
#include "stations/readers/badge_check.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

// The requests that a new badge may abandon; another kind in the slot is left alone.
bool asksKeypad(BadgeRequest code)
{
    return code == BadgeRequest::RCD || code == BadgeRequest::RCX || code == BadgeRequest::ROC;
}

} // namespace

AccessReader::AccessReader(int n) : link(n, TerminalLink::Role::AccessControl)
{
    link.onBadge = [this](const QString& number) { badgeRead(number); };
    link.onIdle = [this] { badge_controleer_paswoord(); };
}

// The completion of a comparison holds its own copy of this flag, so it can find out that the
// reader is gone without touching it.
AccessReader::~AccessReader()
{
    *m_alive = false;
}

void AccessReader::badgeRead(const QString& number)
{
    const int n = link.n;
    badge_status = 0;
    // Makes a running comparison void: one started for read 7 no longer finds 7 in `m_comparing`
    // once read 8 has come in.
    ++m_read;
    m_comparing.reset();
    // A new badge abandons the question on the keypad, and a PIN typed for the one before.
    if (const BadgeRequestSlot& slot = badge[n].Requests; asksKeypad(slot.code)) {
        // An answered RCX or ROC stays in the slot. An answered RCD goes, or it could pass for the
        // PIN of the new badge.
        if (!slot.answered || slot.code == BadgeRequest::RCD) {
            if (!slot.answered)
                gse.messageadd("Controle paswoord (5)");
            badge.clearrequests(n);
        }
    }
    badge_received = number;
    badge.clearbuffer(n);
    // Pulsed before the decision, so a badge that is refused gives this output too.
    signal(badge.ParRec(n).bp_output_badgereceived);
    badge_controle(false);
}

void AccessReader::badge_controle(bool pinEntered)
{
    const bool decided = guarded([&] { m_verdict = badgeAccess(link.n, badge_received, pinEntered); });
    // `accepted` is false by default, so a check that fails refuses the badge. The language comes
    // from memory, without another query.
    if (!decided)
        m_verdict = {.message = "Badge controle.Storing", .language = knownBadgeLanguage(badge_received)};
    if (m_verdict.asksPin) {
        badge_status = 1;
        return;
    }
    badge_status = 0;
    if (m_verdict.accepted)
        link.accept(badge_received, [this] { receivedbadge(); });
    else
        refused(m_verdict.message, m_verdict.language);
}

// The code is empty when the PIN question found its slot taken or the set-up desk enters the card
// by hand; the terminal then gets no text and the screen label stays as it was.
void AccessReader::refused(const QString& code, const QString& language)
{
    const QString text = code.isEmpty() ? QString() : KiesTaal(language, code);
    link.refuseShowing(text, [this] { link.shownBadge = badge_received; });
    lastRefusal = {badge_received, text, now()};
    gse.messageadd(QString("Refused badge %1 : %2").arg(badge_received, code));
    if (!code.isEmpty())
        appl.set_screen_label(ScreenLine::Automatic, code, badge_received);
}

void AccessReader::receivedbadge()
{
    const Badgepar& par = badge.ParRec(link.n);
    if (!m_verdict.message.isEmpty()) {
        link.queue(terminal::display(KiesTaal(m_verdict.language, m_verdict.message), terminal::Duration::FiveSeconds));
        gse.messageadd(m_verdict.message);
        // The next badge here needs a truck of its own in front of the tag reader.
        if (sysvar.tagreaders_gebruiken && par.bp_tagreader != 0)
            gse.tags.get_taginfo(par.bp_tagreader, TagRegistry::Plate::Vehicle, true);
    }
    // Guarded on its own, so that a passage that can't be logged still switches the outputs below.
    guarded([&] { BadgeReg2(link.n, badge_received); });
    signal(m_verdict.output, m_verdict.beep == 0 ? std::nullopt : std::optional(m_verdict.beep));
    signal(m_verdict.output2);
    signal(par.bp_output_badgeok);
}

// Does nothing until the keypad has answered, nor while a comparison runs, so one entry is not
// compared twice.
void AccessReader::badge_controleer_paswoord()
{
    const int n = link.n;
    if (badge_status != 1 || m_comparing || !badge[n].Requests.answered)
        return;
    const QString typed = badge.getrequest(n).value_or(QString());
    // Read again, since the card may have changed while the holder typed; without a card or a PIN
    // the entry counts as wrong.
    const auto card = find(Badges::badgenr, badge_received);
    const QString hash = card ? card->bd_paswoord : QString();
    // An empty entry is a keypad closed with another key, and "-1" one that timed out.
    if (hash.isEmpty() || typed.isEmpty() || typed == "-1")
        return pinCompared(false);

    m_comparing = m_read;
    // Shared by the worker, which writes it, and the completion, which reads it; the worker itself
    // touches no member of the reader.
    const auto matches = std::make_shared<bool>(false);
    runInBackground([matches, hash, typed] { *matches = pinMatches(hash, typed); },
                    [this, alive = m_alive, matches, read = m_read](std::exception_ptr failure) {
                        if (failure)
                            guarded([&] { std::rethrow_exception(failure); });
                        // `*alive` has to be tested first, as `m_comparing` is a member. A
                        // comparison that failed counts as a wrong PIN.
                        if (*alive && m_comparing == read) {
                            m_comparing.reset();
                            pinCompared(*matches && !failure);
                        }
                    });
}

// On a match all checks run again, now without the question. Otherwise the wait ends and the badge
// must be presented again; the on-site state of the card is untouched.
void AccessReader::pinCompared(bool matches)
{
    if (matches)
        return badge_controle(true);

    badge_status = 0;
    const auto card = find(Badges::badgenr, badge_received);
    const QString language = card && !card->bd_taal.isEmpty() ? card->bd_taal : appl.taal;
    const QString code = "badge_controle.paswoord verkeerd";
    link.queue(terminal::withBeep(terminal::refusalLight));
    link.queue(terminal::display(KiesTaal(language, code), terminal::Duration::FiveSeconds));
    lastRefusal = {badge_received, KiesTaal(language, code), now()};
    appl.set_screen_label(ScreenLine::Automatic, code, badge_received);
}

// Output 0 means none. The outputs may belong to another reader: with `bp_output_reader` 7 on
// reader 3 the pulse goes to 7, with 0 to reader 3 itself.
void AccessReader::signal(int output, std::optional<int> beepSeconds)
{
    const int n = link.n;
    const int reader = badge.ParRec(n).bp_output_reader == 0 ? n : badge.ParRec(n).bp_output_reader;
    if (output != 0 && checkDeviceNumber(reader, "Illegal Slave Address"))
        BadgeOutput(reader, output, OutputAction::Pulse, beepSeconds);
}

} // namespace quendral
