// The start of an unattended weighing.

#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/dates/time_of_day.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/codes/badges.h"

namespace quendral {
namespace {

// Both bar coils must have a number above 0 for the check to count: with 5 and 0 it gives false
// whatever the coils say. With both set, one of them among the coils that were on is enough to
// hold up the start.
bool barrierIsInTheWay(const Aanduid& map, const std::set<int>& coils)
{
    return sysvar.controlebarsclosed && map.ad_istbar1 > 0 && map.ad_istbar2 > 0 &&
           (coils.contains(map.ad_istbar1) || coils.contains(map.ad_istbar2));
}

// Counts in whole minutes since midnight and includes the limit. With an interval of 10 and a
// weighing at 08:00, 08:10:59 gives 490 - 480 = 10 and is too soon, while 08:11 is not. An
// interval of 0 switches the check off.
bool weighedTooRecently(const Badges& card)
{
    const int minutesNow = now().secondOfDay() / 60;
    return sysvar.badgeinterval != 0 && card.bd_weegdat == today() &&
           (minutesNow - Uur2Min(card.bd_weeguur)).abs() <= sysvar.badgeinterval;
}

// The button fixes the direction and the barrier together, inbound with 1 and outbound with 2. The
// badge of the cycle before is wiped, because nobody has been identified yet.
void startByPushButton(WeighingCycle& cycle, const Aanduid& map, bool inbound)
{
    cycle.direction = inbound ? Richting::In : Richting::Out;
    cycle.barrier = inbound ? 1 : 2;
    cycle.badge.clear();
    // Each side has its own keypad setting and its own indicator for the prompts, so both are
    // chosen by the same direction.
    if (inbound ? map.ad_ipgsedk1 : map.ad_ipgsedk2) {
        cycle.state = CycleState::AwaitKeypadIdentification;
        cycle.messageIndicator = inbound ? map.ad_ipgse1 : map.ad_ipgse2;
    } else {
        cycle.state = CycleState::AwaitBadge;
        cycle.inputPosition = 0;
    }
}

// The badge is already known, so the cycle skips the waiting states and goes straight to
// CheckBadge. Barrier 0 records that none was opened to let the truck in.
void startWithBadge(WeighingCycle& cycle, const CycleStart& start, int messageIndicator)
{
    cycle.direction = start.direction;
    cycle.barrier = 0;
    cycle.badge = start.badge;
    cycle.state = CycleState::CheckBadge;
    cycle.messageIndicator = messageIndicator;
    cycle.inputPosition = 0;
}

/// Until the server says whether its weighing is stored, a truck stays where it is and nothing starts anew.
bool awaitsItsSave(const WeighingCycle& cycle)
{
    return cycle.running && cycle.state == CycleState::AwaitSaved;
}

} // namespace

// Every refusal returns before the cycle is touched, so a start that is turned down leaves a
// running one as it was. A start that gets through replaces a running cycle, unless that one is in
// AwaitSaved. The device number is checked first because it indexes all that follows.
void tmqgsecom::cyclus(int n, const CycleStart& start)
{
    if (!checkDeviceNumber(n, "Ongeldig slave address (cyclus)") || barrierIsInTheWay(Regs(n), m_indicators[n].Coils))
        return;

    WeighingCycle& cycle = m_indicators[n].Cyclussen;
    if (awaitsItsSave(cycle))
        return;
    // Its station asks nothing of the indicator while another workstation serves the bridge.
    if (!m_indicators[n].Bridge.servedBy.isEmpty()) {
        messageadd("cyclus error: " + m_indicators[n].Bridge.servedBy);
        return;
    }
    switch (start.device) {
    case CycleDevice::PB1:
    case CycleDevice::PB2:
        if (sysvar.controlenul && !bridgeIsFree(n))
            return;
        startByPushButton(cycle, Regs(n), start.device == CycleDevice::PB1);
        break;
    case CycleDevice::BD:
        // No refusal text is asked for here, so a refused badge leaves just the general message.
        // The reader's requests are touched only once the badge is accepted.
        if (!badge_ok(start.badge, n)) {
            messageadd("cyclus error");
            return;
        }
        badge.clearrequests(start.reader);
        badge.setrequest(start.reader, BadgeRequest::CLR);
        startWithBadge(cycle, start, start.messageIndicator);
        break;
    case CycleDevice::TS:
        // CycleStart carries a message indicator for a badge reader only, so a kiosk start passes
        // 1 itself.
        startWithBadge(cycle, start, 1);
        BadgeTouchScreen = true;
        break;
    }
    cycle.running = true;
    // `running` may have been true already, so it cannot show that a new cycle took over; this
    // count can. What follows wipes what the previous cycle left about container, weighing code
    // and waiting.
    ++cycle.starts;
    cycle.startedBy = start.device;
    cycle.reader = start.reader;
    cycle.container.clear();
    cycle.containerWeight = 0;
    cycle.weighingCode.clear();
    cycle.waitsForBridge = false;
    // The card's language from the start: the terminal says everything of this cycle in it, its wait for the bridge
    // too.
    const auto card = cycle.badge.isEmpty() ? std::nullopt : find(Badges::badgenr, cycle.badge);
    // After a push button the badge is empty, so no card is looked up and an empty language is
    // passed on.
    cycle.language = languageOrProgram(card ? card->bd_taal : QString());
}

// Tells whether a badge may start a cycle on indicator n, and if not, why. The reason can stay
// empty with a false result, as for an unknown badge, so callers must go by the result and not by
// the text. n is used as an index unchecked here; cyclus() checks it beforehand.
bool tmqgsecom::badge_ok(const QString& badgeNumber, int n, QString* refusal) const
{
    if (refusal)
        refusal->clear();
    // This reason is given in the language of the truck on the bridge, not in that of the badge
    // just offered.
    if (const WeighingCycle& cycle = m_indicators[n].Cyclussen; awaitsItsSave(cycle)) {
        if (refusal)
            *refusal = KiesTaal(cycle.language, "Badge Input.Weging  bezig");
        return false;
    }
    // An indicator that does not answer would hold the cycle, and the driver, until it did.
    if (const QString offLine = offLineRefusal(badgeNumber, n); !offLine.isEmpty()) {
        if (refusal)
            *refusal = offLine;
        return false;
    }
    if (sysvar.controlenul && bridgeIsFree(n))
        return false;
    const auto card = find(Badges::badgenr, badgeNumber);
    if (!card)
        return false;

    // Past the next test just two reasons are left, so one flag is enough to pick the text. A card
    // that is Free gets the "niet actief" text even if it also weighed a moment ago.
    const bool isFree = card->bd_toestand == Toestand::Free;
    if (!isFree && !weighedTooRecently(*card))
        return true;
    if (refusal)
        *refusal =
            KiesTaal(languageOrProgram(card->bd_taal), isFree ? "Error.Badge niet actief" : "Error.Badge interval");
    return false;
}

// An empty result means that the indicator answers and no workstation serves its bridge. The card
// is looked up for its language alone, so an unknown badge gets a reason too. If both obstacles
// hold, the occupied bridge is the one named.
QString tmqgsecom::offLineRefusal(const QString& badgeNumber, int n) const
{
    const bool servedElsewhere = !m_indicators[n].Bridge.servedBy.isEmpty();
    if (!m_indicators[n].isOffLine() && !servedElsewhere)
        return {};
    const auto card = find(Badges::badgenr, badgeNumber);
    return KiesTaal(languageOrProgram(card ? card->bd_taal : QString()),
                    servedElsewhere ? "Error.Weegbrug bezet" : "Badge controle.Weegbrug off-line");
}

} // namespace quendral
