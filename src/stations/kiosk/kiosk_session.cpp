/*
 * Turns what a driver types into a badge and a next page, starts the weighing cycle for him and
 * keeps track of how it ends. The pages poll `outcome`, while the cycle reports through the hooks
 * set by `connectKioskSession`; both sides meet in one shared session. The start number in
 * `m_start` links them: reports and records count only while it matches the cycle on the
 * indicator.
 */
#include "stations/kiosk/kiosk_session.h"

#include "devices/hubs/gse.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/weeg2.h"
#include "stations/handover/outside_badges.h"

namespace quendral {
namespace {

/// What an identification is compared with: `qerna_touchscreen_identificatie`.
constexpr int byPlate = 1;
constexpr int byBadgeNumber = 2;
constexpr int byCode = 3;

/// The indicator whose cycles the kiosk starts.
constexpr int kioskIndicator = 1;

// Free badges are passed over, and a setting other than the three above finds nobody.
std::optional<Badges> knownBadge(const QString& typed)
{
    const Condition isInUse = col(&Badges::bd_toestand) != Toestand::Free;
    const QString text = trimRight(typed);
    switch (sysvar.qerna_touchscreen_identificatie) {
    case byPlate: return Cursor(Badges::nrplaat).range(text).where(isInUse).firstRecord();
    case byBadgeNumber: return Cursor(Badges::badgenr).range(text).where(isInUse).firstRecord();
    case byCode: return Cursor(Badges::identificatie).range(text).where(isInUse).firstRecord();
    default: return std::nullopt;
    }
}

} // namespace

void KioskSession::identify(const QString& typed, std::function<void(const KioskIdentification&)> done)
{
    const KioskIdentification invalid{.error = translated("Identificatie ongeldig")};
    if (isBlank(typed))
        return done(invalid);
    if (const auto card = knownBadge(typed))
        return identifyBadge(card->bd_badgenr, done);

    // Nobody known: the outside database may know him, and a badge may be made for him.
    constexpr int width = 20;
    // The cut comes before the trim, so 20 blanks followed by "AB" pass the first test and still
    // end up empty. That is why emptiness is tested again.
    const QString identification = typed.toUpper().left(width).trimmed();
    if (identification.isEmpty())
        return done(invalid);
    lookUpOutsideBadge(identification, [this, identification, done, invalid](std::optional<Badges> found) {
        if (!found || !sysvar.autocyclus_badge_aanmaken)
            return done(invalid);
        identifyBadge(createBadgeFor(identification, *found), done);
    });
}

void KioskSession::identifyBadge(const QString& number, const std::function<void(const KioskIdentification&)>& done)
{
    const auto card = find(Badges::badgenr, number);
    if (!card)
        return done({.error = translated("Identificatie ongeldig")});
    choices.taal = card->bd_taal;
    if (card->bd_toestand == Toestand::Free || card->bd_waitok) {
        return done({.error = card->bd_waitok ? KiesTaal(card->bd_taal, "_touchscreen.waitok")
                                              : translated("Badge niet actief")});
    }
    choices.sel_badge = card->bd_badgenr;
    // Only an unfinished weighing of today is taken up; with an older one the driver begins anew
    // from his badge.
    const auto open = find(Weeg2::badgedat, card->bd_badgenr, today());
    const KioskPage next = open ? resume(choices, *open) : prepare(choices, *card);
    // Has to follow `resume` or `prepare`, so that the tractor they leave in the choices goes
    // through the same step as a typed one.
    input(choices, KioskInput::Tractor, choices.sel_trekker);
    done({.next = next});
}

bool KioskSession::start()
{
    // The choices are copied into the turn, so later changes on the pages do not reach this
    // record. The qualified name is needed because the member `UpdateRecord` hides the free
    // function here.
    return start({.badge = choices.sel_badge, .taal = choices.taal, .UpdateRecord = [chosen = choices](Weeg& wg) {
                      quendral::UpdateRecord(chosen, wg);
                  }});
}

bool KioskSession::start(KioskTurn turn)
{
    const WeighingCycle& row = gse[kioskIndicator].Cyclussen;
    // A cycle that waits for a badge is what a kiosk continues; any other would be lost.
    if (row.running && row.state != CycleState::AwaitBadge)
        return false;
    m_outcome.reset();
    m_turn = std::move(turn);
    gse.cyclus(kioskIndicator, {.device = CycleDevice::TS, .badge = m_turn.badge});
    gse.TouchScreenMess.clear();
    if (row.running && row.startedBy == CycleDevice::TS) {
        m_start = row.starts;
    } else {
        // Zero still counts as a start for `outcome`, which would otherwise return before handing
        // out the message set below.
        m_start = 0;
        m_outcome = KioskOutcome{.message = KiesTaal(m_turn.taal, "_touchscreen.weging niet gestart")};
    }
    return true;
}

// Hands out an outcome once and then forgets the start. If this turn has start 7 and the indicator
// is at 8, the turn is reported as not carried out.
std::optional<KioskOutcome> KioskSession::outcome()
{
    if (!m_start)
        return std::nullopt;
    const WeighingCycle& row = gse[kioskIndicator].Cyclussen;
    if (!m_outcome && (row.starts != *m_start || !row.running)) {
        // Another start took the bridge, or the cycle went without a word.
        m_outcome = KioskOutcome{.message = KiesTaal(m_turn.taal, "_touchscreen.weging niet uitgevoerd")};
    }
    if (m_outcome)
        m_start.reset();
    return std::exchange(m_outcome, std::nullopt);
}

QString KioskSession::waitMessage() const
{
    const WeighingCycle& row = gse[kioskIndicator].Cyclussen;
    if (!m_start || m_outcome || !row.running || row.starts != *m_start || !row.waitsForBridge)
        return {};
    return KiesTaal(m_turn.taal, "_touchscreen.weegbrug bezet");
}

void KioskSession::take(const KioskOutcome& outcome)
{
    // The first outcome of this start stands; one with another start number is ignored.
    if (m_start == outcome.start && !m_outcome)
        m_outcome = outcome;
}

void KioskSession::UpdateRecord(Weeg& wg) const
{
    // Keeps a driver's choices out of a record that belongs to a later start.
    if (m_start && *m_start == gse[kioskIndicator].Cyclussen.starts && m_turn.UpdateRecord)
        m_turn.UpdateRecord(wg);
}

KioskSession& kioskSession()
{
    static KioskSession session;
    return session;
}

void connectKioskSession()
{
    cycleServices.UpdateRecord = [](Weeg& wg) { kioskSession().UpdateRecord(wg); };
    cycleServices.kioskOutcome = [](const KioskOutcome& outcome) { kioskSession().take(outcome); };
}

} // namespace quendral
