/*
 * Runs the lines to the yard's terminals and feeds what they report into the cycles. The send
 * timer polls a terminal that is ready for it, and the check timer fetches the replies, has them
 * decoded and then steps the cycles. `BadgeStatus` ties the two together: sending sets it to what
 * the line now waits for, and `decode` reads it to know what an acceptance refers to. A line must
 * first be initialised and put on line before its badges, inputs and keypad count. Badges, PINs
 * and input reports go on to the handlers of the cycles.
 */
#include "stations/yard/site_yard.h"

#include "devices/centre/device_names.h"
#include "devices/frames/badge_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"

namespace quendral {
namespace {

bool isRole(int t, int setting)
{
    return t == setting;
}

} // namespace

SiteYard::SiteYard()
    : CheckTimer([this] { checkTick(); }),
      SendTimer([this] { sendTick(); }),
      ZeroWeightTimer([this] { repeatZeroWeight(); }),
      TimeoutKeyboard([this] { keypadTimedOut(); }),
      TimeoutCyclus([this] { cycleTimedOut(); }),
      m_bridge(yardName())
{
    // A role set to a number outside 1 to 6 has no terminal and is skipped, which keeps the index
    // inside the array.
    for (const int t : {sysvar.badgepoort, sysvar.badgeladen, sysvar.badgepositie, sysvar.badgecheckin}) {
        if (t >= 1 && t <= Readers)
            terminals[t].PollInput = true;
    }
    setonline();
    // The lower bounds keep a setting of 0 from giving a timer without an interval: 0 becomes 10
    // ms here and 1 s for the zero weight.
    CheckTimer.start(std::max(sysvar.dravopollbadge, 10) * 1ms);
    SendTimer.start(std::max(sysvar.dravosendbadge, 10) * 1ms);
    ZeroWeightTimer.start(std::max(sysvar.sendzeroweight, 1) * 1s);
}

// A PIN comparison may still be running in the background; its completion holds a copy of this
// flag and tests it before it touches the yard.
SiteYard::~SiteYard()
{
    *m_alive = false;
}

QString SiteYard::stateText(In state)
{
    switch (state) {
    case In::None: return KiesTaal(appl.taal, "_DRAVO.Geen cyclus bezig");
    case In::CheckPin: return KiesTaal(appl.taal, "_DRAVO.Controle PIN code");
    case In::GateOpen: return KiesTaal(appl.taal, "_DRAVO.IN : Wacht op openen poort");
    case In::AwaitTruck: return KiesTaal(appl.taal, "_DRAVO.IN.Wacht op detectie vrachtwagen");
    case In::AwaitBadge: return KiesTaal(appl.taal, "_DRAVO.IN : Wacht op badge bij weegbrug");
    case In::AskWeight: return KiesTaal(appl.taal, "_DRAVO.IN : Aanvragen gewicht");
    case In::AwaitWeight: return KiesTaal(appl.taal, "_DRAVO.IN : Wacht op gewicht");
    case In::AwaitLeaving: return KiesTaal(appl.taal, "_DRAVO.IN : Wacht op afrijden");
    }
    return {};
}

QString SiteYard::stateText(Out state)
{
    switch (state) {
    case Out::None: return KiesTaal(appl.taal, "_DRAVO.Geen cyclus bezig");
    case Out::AwaitDriveOn: return KiesTaal(appl.taal, "_DRAVO.UIT : Wacht op oprijden");
    case Out::AwaitBadge: return KiesTaal(appl.taal, "_DRAVO.UIT : Wacht op badge");
    case Out::AskWeight: return KiesTaal(appl.taal, "_DRAVO.UIT : Gewicht aanvragen");
    case Out::AwaitWeight: return KiesTaal(appl.taal, "_DRAVO.UIT : Wacht op gewicht");
    case Out::AwaitGateBadge: return KiesTaal(appl.taal, "_DRAVO.UIT : Wacht op badge aan poort uit");
    case Out::AwaitGateClosed: return KiesTaal(appl.taal, "_DRAVO.UIT : Wacht op sluiten poort");
    }
    return {};
}

QString SiteYard::stateText() const
{
    if (!m_waitsFor.isEmpty())
        return translated("Wacht: bezet door %1").arg(m_waitsFor);
    return OutCyclus != Out::None ? stateText(OutCyclus) : stateText(InCyclus);
}

void SiteYard::close()
{
    // The callback is copied because it may destroy the yard, and the member with it, while it
    // runs. Nothing of the yard may be used after the call.
    if (const auto closing = onClose)
        closing();
}

void SiteYard::command(SiteAccessAction action)
{
    badge.commanddravo(action);
}

// The terminals' lines

void SiteYard::setonline(int t)
{
    for (int n = 1; n <= Readers; ++n) {
        Terminal& line = terminals[n];
        // With a terminal number that one line starts again, whatever its state. With 0 it is the
        // lines that are off line or still initialising.
        if (t != 0 ? n != t : !(badge[n].OffLine || line.BadgeStatus == Link::Initialising))
            continue;
        line.BadgeStatus = Link::Initialising;
        badge.send(n, terminal::initialise(tBadge[n].firma, false));
    }
}

void SiteYard::sendTick()
{
    for (int t = 1; t <= Readers; ++t) {
        Terminal& line = terminals[t];
        if (badge[t].OffLine) {
            line.BadgeWasOffline = true;
            continue;
        }
        // A terminal that is back starts from the beginning: old frames are dropped and the
        // handshake is repeated before it is polled.
        if (line.BadgeWasOffline) {
            badge.clearbuffer(t);
            line.BadgeWasOffline = false;
            setonline(t);
            continue;
        }
        // An acceptance does not say what it accepts, so a poll sent during the handshake or the
        // PIN prompt would have its answer taken for that step.
        const bool idle = line.BadgeStatus == Link::Idle || line.BadgeStatus == Link::KeypadOpen;
        if (!idle || !badge.nocommands(t))
            continue;
        // With `pollcount` 3, a terminal whose inputs matter gets three polls and then one request
        // for its inputs. The others stay at count 0.
        if (line.PollCount >= sysvar.pollcount) {
            lastOut = badge.commanddravo(SiteAccessAction::INPT, t);
            line.PollCount = 0;
        } else {
            lastOut = terminal::frame(tBadge[t].address, terminal::poll);
            if (line.PollInput)
                ++line.PollCount;
        }
        line.BadgeStatus = Link::Polled;
        badge.setcommand(lastOut);
    }
}

void SiteYard::checkTick()
{
    if (appl.stoptimers) {
        CheckTimer.stop();
        return;
    }
    if (appl.closetouchdsp)
        return close();
    // The replies come before the step, so that the cycles work with the inputs and badges of this
    // same tick.
    for (int t = 1; t <= Readers; ++t) {
        if (const QByteArray reply = badge.getresponse(t); !reply.isEmpty()) {
            lastIn = terminal::Reply{reply}.masked();
            decode(reply, t);
        }
    }
    cycleStep();
}

void SiteYard::decode(const QByteArray& frame, int t)
{
    using terminal::Event;
    const terminal::Reply reply{frame};
    Terminal& line = terminals[t];
    // Two acceptances bring a line up: the first is answered with `goOnLine`, the second makes it
    // idle. Other events are dropped until then.
    if (line.BadgeStatus < Link::Idle) {
        if (reply.event() != Event::Accepted)
            return;
        if (line.BadgeStatus == Link::Initialising) {
            line.BadgeStatus = Link::Acknowledged;
            badge.clearbuffer(t);
            badge.send(t, terminal::goOnLine);
            return;
        }
        line.BadgeStatus = Link::Idle;
        badge[t].OffLine = false;
        badge.commanddravo(SiteAccessAction::IDSP, t);
        badge.send(t, terminal::resetKeypad);
        if (isRole(t, sysvar.badgeoutbarrier1))
            badge.commanddravo(SiteAccessAction::SSL1);
        if (isRole(t, sysvar.badgeoutlightsin))
            badge.commanddravo(SiteAccessAction::LINT);
        if (isRole(t, sysvar.badgeoutlightsout))
            badge.commanddravo(SiteAccessAction::LUGR);
        return;
    }

    switch (reply.event()) {
    case Event::StatusChanged: line.BadgeStatus = Link::Idle; break;
    case Event::Accepted:
        if (line.BadgeStatus == Link::Polled)
            line.BadgeStatus = Link::Idle;
        else if (line.BadgeStatus == Link::KeypadAsked)
            line.BadgeStatus = Link::KeypadOpen;
        else if (line.BadgeStatus == Link::PinPrompt) {
            // `atEntrance` has already shown the prompt, so only the last frame of the question is
            // sent. The time limit for typing starts here.
            line.BadgeStatus = Link::KeypadAsked;
            badge.send(t, terminal::askCode({}, 6, false).back());
            TimeoutKeyboard.startOnce(std::max(sysvar.timeoutkeyboard, 1) * 1s);
        }
        break;
    case Event::BadgeRead:
        line.BadgeCode = reply.badgeNumber();
        badge.clearbuffer(t);
        receivedbadge(t);
        break;
    case Event::InputsChanged:
        badge[t].Inputs = reply.inputs();
        changedinputs(t, reply.inputs());
        line.BadgeStatus = Link::Idle;
        break;
    case Event::KeypadInput:
        // Another end key is ignored and leaves the time limit running. An entry of blanks becomes
        // empty, which `pinTyped` turns down.
        if (reply.endKey() == '0' || reply.endKey() == '2')
            pinTyped(t, reply.typed(6).trimmed());
        break;
    default: break;
    }
}

bool SiteYard::lightsOnLine() const
{
    const auto onLine = [this](int t) { return t >= 1 && t <= Readers && terminals[t].BadgeStatus >= Link::Idle; };
    return onLine(sysvar.badgeoutlightsin) && onLine(sysvar.badgeoutlightsout);
}

bool SiteYard::bridgeIsEmpty()
{
    return gse[1].Bridge.isEmpty();
}

// Repeats the state even when it has not changed, whereas `stepBridgeLights` sends it on a change
// only.
void SiteYard::repeatZeroWeight()
{
    if (!lightsOnLine())
        return;
    ZeroWeight = bridgeIsEmpty();
    badge.commanddravo(ZeroWeight ? SiteAccessAction::ZRWG : SiteAccessAction::NZWG);
}

} // namespace quendral
