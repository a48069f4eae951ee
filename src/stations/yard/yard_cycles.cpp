/*
 * Carries a truck through the yard: badge and PIN at the gate, first weighing, load post, second
 * weighing and out through the gate. Badges and input reports move `InCyclus` and `OutCyclus`
 * between ticks, and `cycleStep` then checks the claim on the bridge, fetches or asks a weight and
 * sets the lights. The card's own step, `bd_weging`, runs alongside in the database and decides
 * what the card may do next, so it survives the cycles. A weight counts only if it answers this
 * yard's request and belongs to the stay of the truck that holds the claim.
 */
#include "devices/frames/badge_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/stock.h"
#include "schema/weeg.h"
#include "stations/badges/badge_card.h"
#include "stations/yard/site_yard.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

using enum SiteAccessAction;

void act(SiteAccessAction action, int t = 0, const QString& text = {})
{
    badge.commanddravo(action, t, text);
}

QString code(const char* counter, int width)
{
    return NullLead(NieuwNummer(counter), width);
}

/// An ADR approval that is blank or ran out before today.
bool hasExpired(const Date& until)
{
    // The last day still counts: a date equal to today passes.
    return until.isEmpty() || until < today();
}

/// What a second weighing adds to the stock of the day; the first of a day starts from the day before.
void addToStock(const Weeg& wg)
{
    // Must come before the look-up: two weighings that both found no record for today would each
    // insert one.
    serialize("stock");
    auto day = Cursor(Stock::datum).range(today()).firstRecord();
    if (!day) {
        const Stock before = Cursor(Stock::datum).lastRecord().value_or(Stock());
        day.emplace();
        day->st_code = code("STK", 6);
        day->st_dat = today();
        // A last record that opened with 100, received 30 and gave out 20 makes today open with
        // 110. That record need not be yesterday's, and with an empty table the day starts from a
        // default `Stock`.
        day->st_voorr = before.st_voorr + before.st_lossen - before.st_laden;
        insert(*day);
    }
    if (wg.wg_soort == Soort::Aanvoer)
        day->st_lossen += wg.wg_netto;
    else if (wg.wg_soort == Soort::Afvoer)
        day->st_laden += wg.wg_netto;
    update(*day);
}

} // namespace

QString SiteYard::cardText(const QString& number, const QString& code)
{
    return KiesTaal(BadgeTaal(number), code);
}

void SiteYard::accept(int t, const QString& text)
{
    act(TGOK, t);
    act(DERR, t, text);
}

void SiteYard::refuse(int t, const QString& text)
{
    act(TNOK, t);
    act(DERR, t, text);
}

void SiteYard::passed(int t, const QString& number, const char* direction)
{
    guarded([&] { BadgeReg2(t, number, direction); });
}

// Badges by role

void SiteYard::receivedbadge(int t)
{
    const QString number = terminals[t].BadgeCode;
    lastBadge = number;
    // The first matching role wins. If the entrance and the bridge's IN side were both set to
    // terminal 1, a badge there would go to `atEntrance` alone.
    if (t == sysvar.badgeingang)
        atEntrance(t, number);
    else if (t == sysvar.badgewbin)
        atBridgeIn(t, number);
    else if (t == sysvar.badgeladlos)
        atLoadPost(t, number);
    else if (t == sysvar.badgewbuit)
        atBridgeOut(t, number);
    else if (t == sysvar.badgeuitrit)
        atExit(t, number);
    else
        act(TNOK, t);
}

void SiteYard::atEntrance(int t, const QString& number)
{
    // A PIN still awaited does not count as a cycle, so a new card may replace the one before it.
    // An access card may also come in while a cycle runs, since it does not need the bridge; an
    // open gate stops both.
    const bool noCycle = (InCyclus == In::None || InCyclus == In::CheckPin) && OutCyclus == Out::None;
    if (PortOpen || !(noCycle || badgeentry(number))) {
        terminals[t].BadgeStatus = Link::Idle;
        refuse(t, cardText(number, PortOpen ? "_DRAVO.Wacht tot poort dicht is" : "_DRAVO.Weegbrug bezet"));
        return;
    }
    if (!entryok(number)) {
        // `entryok` may have set this before its last check failed, so it is taken back here.
        Entry = false;
        terminals[t].BadgeStatus = Link::Idle;
        refuse(t, badge.ErrMess);
        return;
    }
    // The PIN is compared with this card's, whatever is read here meanwhile.
    m_pinBadge = number;
    // Voids a comparison that still runs for an earlier card, because `pinTyped` remembered the
    // old count.
    ++m_pinEntry;
    // An access card leaves `InCyclus` alone: it may belong to a truck that is on its way to the
    // bridge.
    if (!Entry)
        InCyclus = In::CheckPin;
    terminals[t].BadgeStatus = Link::PinPrompt;
    badge.send(t, terminal::display("PIN CODE", terminal::Duration::Unlimited, 2));
}

void SiteYard::atBridgeIn(int t, const QString& number)
{
    if (InCyclus != In::AwaitBadge) {
        refuse(t, cardText(number, "_DRAVO.Niet klaar voor 1st weging"));
        return;
    }
    // The truck has reached the bridge, so the time limit of the cycle ends, even if its position
    // is refused below. The state then stays `AwaitBadge` and the driver can show the badge again.
    TimeoutCyclus.stop();
    if (!PositionOk) {
        refuse(t, cardText(number, "_DRAVO.Positie vrachtwagen niet ok"));
        return;
    }
    act(TGOK, t);
    InCyclus = In::AskWeight;
}

void SiteYard::atLoadPost(int t, const QString& number)
{
    auto card = find(Badges::badge, number);
    if (!card) {
        refuse(t, KiesTaal(appl.taal, "_DRAVO.Badge niet gevonden"));
        return;
    }
    if (card->bd_weging != BadgeStep::SecondDue) {
        refuse(t, cardText(number, "_DRAVO.Toestand badge niet ok"));
        return;
    }
    // The time at the load post goes onto the weighing that the card points to. If there is none,
    // the driver is still let through to the choice below.
    if (auto wg = card->bd_volgnr.isEmpty() ? std::nullopt : find(Weeg::code, card->bd_volgnr)) {
        wg->wg_stladdat = today();
        wg->wg_stladuur = now().timeText();
        update(*wg);
    }
    if (card->bd_soort == Soort::Aanvoer) {
        act(SLOS);
        accept(t, cardText(number, "_DRAVO.U kan lossen"));
    } else if (card->bd_soort == Soort::Afvoer) {
        act(SLAD);
        accept(t, cardText(number, "_DRAVO.U kan laden & lossen"));
    } else
        refuse(t, cardText(number, "_DRAVO.Soort badge niet ok"));
}

void SiteYard::atBridgeOut(int t, const QString& number)
{
    if (OutCyclus == Out::AwaitBadge && InCyclus == In::None) {
        // The position is tested first because `bridgeRefusal` takes the bridge when it finds
        // nothing against it. A driver who has to move first must not claim it.
        if (!PositionOk)
            refuse(t, cardText(number, "_DRAVO.Positie vrachtwagen niet ok"));
        else if (const char* refusal = bridgeRefusal()) {
            refuse(t, cardText(number, refusal));
        } else {
            BadgeOut = number;
            OutCyclus = Out::AskWeight; // The answer follows the weighing.
        }
        return;
    }
    refuse(t, cardText(number, InCyclus != In::None ? "_DRAVO.Inrijdende vrachtwagen heeft voorrang"
                                                    : "_DRAVO.Niet klaar voor 2de weging"));
}

void SiteYard::atExit(int t, const QString& number)
{
    // Only the badge that weighed out ends the OUT cycle here. The card becomes `OffSite` later,
    // when `gateReported` sees the gate close.
    if (!PortOpen && OutCyclus == Out::AwaitGateBadge && number == BadgeOut) {
        OutCyclus = Out::AwaitGateClosed;
        LastBadgeOut = number;
        passed(t, number, Richting::Out);
        act(TGOK, t);
        act(SSL1);
        act(OPRT);
        PortOpen = true;
        return;
    }
    // The refusal at the end shows whatever this holds, so a text left from an earlier badge has
    // to go first.
    badge.ErrMess.clear();
    // Besides access cards, the truck let out last may open the gate once more, for instance when
    // it closed before the truck had passed.
    if (!PortOpen && (badgeentry(number) || (!LastBadgeOut.isEmpty() && number == LastBadgeOut))) {
        passed(t, number, Richting::Out);
        act(TGOK, t);
        act(OPRT);
        PortOpen = true;
        Exit = true;
        m_letOut = number;
        return;
    }
    if (PortOpen)
        badge.ErrMess = cardText(number, "_DRAVO.Wacht tot poort dicht is");
    refuse(t, badge.ErrMess);
}

bool SiteYard::entryok(const QString& number)
{
    const auto card = find(Badges::badge, number);
    if (!card) {
        badge.ErrMess = KiesTaal(appl.taal, "_DRAVO.Badge niet gevonden");
        return false;
    }
    // Each failure overwrites the text of the one before it: a card that is not `OffSite` and
    // whose ADR approval has expired shows the ADR text.
    const auto fails = [&](const char* code) {
        badge.ErrMess = cardText(number, code);
        return false;
    };
    const bool weighs = card->bd_toestand == Toestand::Once;
    bool ok = weighs || card->bd_toestand == Toestand::Continuous || fails("_DRAVO.Geen toegang");
    if (card->bd_weging != BadgeStep::OffSite)
        ok = fails("_DRAVO.Toestand badge niet ok");
    if (weighs && (hasExpired(card->bd_adrkam) || hasExpired(card->bd_adrschouw) || hasExpired(card->bd_adrchauf)))
        ok = fails("_DRAVO.ADR vervallen");
    if (ok) {
        // Tells `atEntrance` which path the card takes: true for an access card, which passes
        // without weighing. It is set only once the card's own checks have passed.
        Entry = !weighs;
        ok = BadgeControleTijdzone(card->bd_groep) || fails("_DRAVO.Buiten tijdzone");
    }
    return ok;
}

bool SiteYard::badgeentry(const QString& number)
{
    const auto card = find(Badges::badge, number);
    if (!card)
        badge.ErrMess = KiesTaal(appl.taal, "_DRAVO.Geen toegang");
    return card && card->bd_toestand == Toestand::Continuous;
}

// The PIN at the entrance

void SiteYard::pinTyped(int t, const QString& typed)
{
    TimeoutKeyboard.stop();
    const quint64 entry = m_pinEntry;
    const auto card = m_pinBadge.isEmpty() ? std::nullopt : find(Badges::badge, m_pinBadge);
    const QString hash = card ? card->bd_pin : QString();
    // A card without a PIN, an entry without digits or an entry after the time limit ends here as
    // wrong, so an empty hash is not compared with anything.
    if (hash.isEmpty() || typed.isEmpty())
        return pinChecked(t, false);
    // A hash is slow on purpose, and the terminals go on meanwhile.
    const auto matches = std::make_shared<bool>(false);
    // Both functions share the result through the pointer, which outlives this call. The yard may
    // be gone when the second one runs, so `alive` has to be tested before `m_pinEntry` is read. A
    // comparison that failed with an exception counts as a wrong PIN.
    runInBackground([matches, hash, typed] { *matches = pinMatches(hash, typed); },
                    [this, alive = m_alive, matches, entry, t](std::exception_ptr failure) {
                        if (failure)
                            guarded([&] { std::rethrow_exception(failure); });
                        if (*alive && entry == m_pinEntry)
                            pinChecked(t, *matches && !failure);
                    });
}

void SiteYard::pinChecked(int t, bool good)
{
    // The entry is used up: the count voids a comparison still under way, and clearing the badge
    // makes a further entry fail until a card is read again.
    ++m_pinEntry;
    const QString number = std::exchange(m_pinBadge, {});
    terminals[t].BadgeStatus = Link::Idle;
    // The keypad is freed first: that puts back the standing text, which would wipe the answer's.
    badge.send(t, terminal::resetDisplay);
    // An OUT cycle can start while the PIN is being typed, since `CheckPin` leaves the bridge free
    // for it. A truck that has to weigh is then turned away despite its good PIN, while an access
    // card still passes.
    if (good && (OutCyclus == Out::None || Entry)) {
        act(TGOK, t);
        if (t == sysvar.badgeingang && (InCyclus == In::CheckPin || Entry)) {
            passed(t, number, Richting::In);
            act(OPRT);
            PortOpen = true;
        }
        // `gateReported` needs this number when the gate closes, to move the card on to
        // `FirstDue`.
        BadgeCodeIn = number;
        if (!Entry) {
            act(LIGR);
            act(LURO);
            LightInRed = false;
            InCyclus = In::GateOpen;
            if (sysvar.checktimeoutcyclus && sysvar.timeoutcyclus > 0)
                TimeoutCyclus.startOnce(sysvar.timeoutcyclus * 1min);
        }
    } else if (good) {
        InCyclus = In::None;
        Entry = false;
        act(TNOK, t);
    } else {
        // With an access card the cycle is left as it is, for it may be another truck's.
        if (!Entry)
            InCyclus = In::None;
        Entry = false;
        refuse(t, cardText(number, "_DRAVO.PIN niet ok"));
    }
}

void SiteYard::keypadTimedOut()
{
    const int t = sysvar.badgeingang;
    // Raising the count and clearing the badge make a late entry or comparison count for nothing.
    ++m_pinEntry;
    m_pinBadge.clear();
    act(TNOK, t);
    badge.send(t, terminal::resetKeypad);
    terminals[t].BadgeStatus = Link::Idle;
    if (Entry)
        Entry = false;
    else
        InCyclus = In::None;
}

void SiteYard::cycleTimedOut()
{
    // A truck on the bridge has arrived in time, so the cycle goes on.
    if (!bridgeIsEmpty())
        return;
    terminals[sysvar.badgeingang].BadgeStatus = Link::Idle;
    InCyclus = In::None;
    // While an access card is passing, the gate is still open for it; the report that it closed
    // resets the flag then.
    if (!Entry && !Exit)
        PortOpen = false;
    act(LINT);
    act(LUGR);
}

// Inputs

void SiteYard::changedinputs(int t, const QByteArray& inputs)
{
    // Input 1 is the eighth character, input 2 the seventh.
    const auto input = [&](int n) { return inputs.size() > 8 - n && inputs[8 - n] == '1'; };
    // In "00000010" input 2 is on and input 1 off. A report that is too short for an input reads
    // it as off.
    if (t == sysvar.badgepoort)
        gateReported(input(1), input(2));
    else if (t == sysvar.badgepositie)
        bridgeReported(input(1), input(2));
    else if (t == sysvar.badgeladen) {
        // Sent once when the input comes on; the flag blocks repeats until the input has been
        // reported off.
        if (input(1) && !WaitLoadOff) {
            act(CLLU);
            WaitLoadOff = true;
        } else if (!input(1))
            WaitLoadOff = false;
    } else if (t == sysvar.badgecheckin && input(1) && InCyclus == In::AwaitTruck && mayLetOn()) {
        // `mayLetOn` is asked last in the condition, so the bridge is taken only for a truck that
        // is then let on. If another lane holds it, the state stays `AwaitTruck` and a later
        // report with input 1 on asks again.
        InCyclus = In::AwaitBadge;
        act(OSL1);
    }
}

/// Acts only when the gate has just closed, so that a report from before the opening does not end a step.
void SiteYard::gateReported(bool closed, bool closing)
{
    if (closed && !PortClosed) {
        // The card moves to `FirstDue` only now that the gate has closed behind the truck;
        // `saveweighing` refuses a first weighing before that.
        if (InCyclus == In::GateOpen) {
            PortOpen = false;
            entered(BadgeCodeIn);
            InCyclus = In::AwaitTruck;
            act(LIRO);
            act(LURO);
        } else if (Entry) {
            PortOpen = false;
            Entry = false;
            entered(BadgeCodeIn);
        } else if (Exit) {
            PortOpen = false;
            Exit = false;
            isout(std::exchange(m_letOut, {}));
        } else if (OutCyclus == Out::AwaitGateClosed) {
            PortOpen = false;
            OutCyclus = Out::None;
            isout(BadgeOut);
            act(LINT);
            act(LUGR);
        }
    }
    if (EnterRed && closed) {
        EnterRed = false;
        act(LINT);
    }
    if (closing) {
        // The flag keeps the command from being repeated with every report while the gate closes.
        // `pinChecked` clears it for the next truck.
        if (InCyclus == In::GateOpen && !LightInRed) {
            LightInRed = true;
            act(LIRO);
        } else if (InCyclus == In::None && OutCyclus == Out::None && !EnterRed) {
            EnterRed = true;
            act(LIRO);
        }
    }
    // Has to stay last, because the test at the top compares this report with the one before.
    PortClosed = closed;
}

void SiteYard::bridgeReported(bool inPosition, bool atBarrier2)
{
    // Outside these two states the position is frozen, so a report during the weighing does not
    // change what the badge was accepted on.
    if (InCyclus == In::AwaitBadge || OutCyclus == Out::AwaitBadge)
        PositionOk = inPosition;
    const bool noCycle = (InCyclus == In::None || InCyclus == In::CheckPin) && OutCyclus == Out::None;
    m_atBarrier2 = atBarrier2;
    if (noCycle && atBarrier2 && mayLetOn()) {
        OutCyclus = Out::AwaitDriveOn;
        act(LIRO);
        act(OSL2);
    } else if (OutCyclus == Out::AwaitDriveOn && !atBarrier2) {
        // The truck is away from barrier 2. If it is on the bridge by now, `stepBridgeLights`
        // finds a load without a cycle and goes on to `AwaitBadge`.
        OutCyclus = Out::None;
        act(LINT);
        act(LUGR);
    }
}

void SiteYard::entered(const QString& number)
{
    if (auto card = find(Badges::badge, number)) {
        card->bd_weging = BadgeStep::FirstDue;
        update(*card);
    }
}

void SiteYard::isout(const QString& number)
{
    if (auto card = find(Badges::badge, number)) {
        card->bd_weging = BadgeStep::OffSite;
        update(*card);
    }
}

// The bridge

bool SiteYard::needsBridge() const
{
    switch (InCyclus) {
    case In::AwaitBadge:
    case In::AskWeight:
    case In::AwaitWeight: return true;
    default: break;
    }
    // A truck that stands on the bridge with no cycle may be another lane's: OUT takes the bridge at its badge, unless
    // it let the truck on itself, through barrier 2.
    switch (OutCyclus) {
    // A claim that was taken over still counts in `AwaitBadge`, so that `holdsBridge` asks the
    // claim and can tell the driver, instead of quietly releasing it.
    case Out::AwaitDriveOn:
    case Out::AskWeight:
    case Out::AwaitWeight: return true;
    case Out::AwaitBadge: return m_bridge.holds() || !m_bridge.takenBy().isEmpty();
    default: return false;
    }
}

bool SiteYard::holdsBridge()
{
    if (!needsBridge()) {
        m_bridge.release();
        return true;
    }
    switch (m_bridge.take(1)) {
    case BridgeAnswer::Taken:
        m_waitsFor.clear();
        if (!m_bridge.truckLeft())
            return true;
        // The next truck to drive on is not this driver's.
        endOnBridge("Error.Geen gewicht op de weegbrug");
        return false;
    case BridgeAnswer::Weighed: endOnBridge("Error.Weegbrug niet verlaten na weging"); return false;
    case BridgeAnswer::TakenOver: endTakenOver(); return false;
    case BridgeAnswer::Held:
    case BridgeAnswer::ServedElsewhere: break;
    }
    // The operator set the cycle by hand while another lane held the bridge: it waits.
    waitFor(m_bridge.heldBy(1));
    return false;
}

bool SiteYard::mayLetOn()
{
    if (m_bridge.take(1) == BridgeAnswer::Taken) {
        m_waitsFor.clear();
        return true;
    }
    waitFor(m_bridge.heldBy(1));
    return false;
}

/// Takes the bridge for the truck on it; else why its driver may not weigh.
const char* SiteYard::bridgeRefusal()
{
    switch (m_bridge.take(1)) {
    case BridgeAnswer::Taken: return nullptr;
    case BridgeAnswer::Weighed: return "Error.Weegbrug niet verlaten na weging";
    case BridgeAnswer::TakenOver: return "Error.Weegbrug overgenomen";
    case BridgeAnswer::Held:
    case BridgeAnswer::ServedElsewhere: break;
    }
    gse.messageadd(QString("Weegbrug 1 bezet door %1, %2 weigert").arg(m_bridge.heldBy(1), m_bridge.lane()));
    return "_DRAVO.Weegbrug bezet";
}

void SiteYard::waitFor(const QString& by)
{
    // Written to the log only when the holder changes: asking while A, A and then B hold the
    // bridge gives two messages, although this runs on every tick of the wait.
    if (!by.isEmpty() && std::exchange(m_waitsFor, by) != by)
        gse.messageadd(QString("Weegbrug 1 bezet door %1, %2 wacht").arg(by, m_bridge.lane()));
}

/// The badge of the truck on the bridge, for the language of its terminal: none before it was shown there on the OUT
/// side.
QString SiteYard::badgeOnBridge() const
{
    if (OutCyclus == Out::None)
        return BadgeCodeIn;
    return OutCyclus == Out::AwaitDriveOn || OutCyclus == Out::AwaitBadge ? QString() : BadgeOut;
}

void SiteYard::endOnBridge(const char* code)
{
    withdrawWeight();
    m_bridge.release();
    m_waitsFor.clear();
    if (OutCyclus != Out::None) {
        // The text is made before the state is reset, because `badgeOnBridge` goes by `OutCyclus`
        // to find the card and thus the language.
        refuse(sysvar.badgewbuit, cardText(badgeOnBridge(), code));
        OutCyclus = Out::None;
        act(SSL2);
    } else {
        refuse(sysvar.badgewbin, cardText(badgeOnBridge(), code));
        TimeoutCyclus.stop();
        InCyclus = In::None;
        act(SSL1);
    }
    act(LINT);
    act(LUGR);
}

/// The operator took the bridge at the weighing screen: the driver and the dock are told, and the cycle ends. The
/// barriers are his now.
void SiteYard::endTakenOver()
{
    const QString by = m_bridge.takenBy();
    gse.messageadd(QString("Weegbrug 1 overgenomen door %1, %2 gestopt").arg(by, m_bridge.lane()));
    showNotice(translated("Weegbrug %1 overgenomen door %2: %3 is gestopt").arg(1).arg(by, m_bridge.lane()));
    withdrawWeight();
    m_bridge.release();
    // Terminal and card both depend on the cycle, so the driver is answered before the states are
    // cleared.
    refuse(OutCyclus != Out::None ? sysvar.badgewbuit : sysvar.badgewbin,
           cardText(badgeOnBridge(), "Error.Weegbrug overgenomen"));
    OutCyclus = Out::None;
    TimeoutCyclus.stop();
    InCyclus = In::None;
    act(LINT);
    act(LUGR);
}

// The cycles' step, after the replies of the tick

bool SiteYard::askWeight()
{
    if (!gse.setrequest(1, IndicatorRequest::RGW))
        return false;
    // The serial is how the yard recognises its own request later, as the slot is shared with
    // other users of the indicator.
    m_weightRequest = gse[1].Requests.serial;
    return true;
}

void SiteYard::withdrawWeight()
{
    // Clears the slot only while it still holds this yard's request; otherwise another lane's
    // would be lost.
    if (m_weightRequest && gse[1].Requests.serial == *m_weightRequest)
        gse.clearrequest(1);
    m_weightRequest.reset();
}

std::optional<RequestSlot> SiteYard::weightAnswer()
{
    const RequestSlot& slot = gse[1].Requests;
    if (!m_weightRequest || slot.serial != *m_weightRequest || !slot.answered)
        return std::nullopt;
    m_weightRequest.reset();
    return gse.getrequest(1);
}

/// A weight of another stay than its truck's is none of its truck's: before that truck stood on the bridge, it is
/// asked again once it does.
std::optional<RequestSlot> SiteYard::loadAnswer()
{
    std::optional<RequestSlot> weight = weightAnswer();
    // The answer has been used up by now, so no request is pending and `stepWeighings` posts a new
    // one while the truck is on the bridge.
    if (weight && !m_bridge.isOwnWeight(weight->stay))
        return std::nullopt;
    return weight;
}

/// Waits for this yard's own request; one that was withdrawn is posted again.
void SiteYard::watchWeight()
{
    if (m_weightRequest && gse[1].Requests.serial != *m_weightRequest)
        m_weightRequest.reset();
}

void SiteYard::cycleStep()
{
    // Comes first, so that a request that has gone from the slot can be posted again in this same
    // tick.
    watchWeight();
    // Nobody of the yard waits for the bridge any more.
    if (InCyclus != In::AwaitTruck && !m_atBarrier2 && !needsBridge())
        m_waitsFor.clear();
    // The truck that IN weighed has left: its stay has ended, stable or not.
    if (InCyclus == In::AwaitLeaving && gse[1].Bridge.stay != m_weighedStay) {
        InCyclus = In::None;
        act(LINT);
        act(LUGR);
    }
    // The lights are stepped even when the weighing may not go on, because the bridge can fill or
    // empty meanwhile.
    if (holdsBridge())
        stepWeighings();
    if (lightsOnLine())
        stepBridgeLights();
}

void SiteYard::stepWeighings()
{
    const bool waits = InCyclus == In::AwaitWeight || OutCyclus == Out::AwaitWeight;
    // Stay 0 means that the claim has no truck on the bridge yet, so there is nothing to ask again
    // for.
    if (waits && !m_weightRequest && m_bridge.stay() != 0)
        askWeight();
    if (OutCyclus == Out::AwaitWeight) {
        if (const auto weight = loadAnswer())
            weighedOut(*weight);
    }
    if (InCyclus == In::AwaitWeight) {
        if (const auto weight = loadAnswer())
            weighedIn(*weight);
    }
    // When the slot is taken, the state stays `AskWeight` and the next tick tries again. Since the
    // answers are read above, a new request is answered in a later tick at the earliest.
    if (OutCyclus == Out::AskWeight && (m_weightRequest || askWeight()))
        OutCyclus = Out::AwaitWeight;
    if (InCyclus == In::AskWeight && (m_weightRequest || askWeight()))
        InCyclus = In::AwaitWeight;
}

/// A truck on the bridge with no cycle is one that comes from the yard, unless another lane holds the bridge or
/// weighed the truck on it.
void SiteYard::stepBridgeLights()
{
    const bool empty = bridgeIsEmpty();
    const bool noCycle = (InCyclus == In::None || InCyclus == In::CheckPin) && OutCyclus == Out::None;
    if (OutCyclus == Out::AwaitDriveOn || noCycle) {
        if (!empty) {
            OutCyclus = Out::AwaitBadge;
            // A position reported for an earlier truck must not count; `bridgeReported` has to
            // confirm this one before its badge is accepted.
            PositionOk = false;
            act(LIRO);
            act(LURO);
        }
    } else if (OutCyclus == Out::AwaitBadge && empty) {
        // The truck drove off without weighing.
        OutCyclus = Out::None;
        act(LINT);
        act(LUGR);
    }
    if (empty && !ZeroWeight) {
        act(ZRWG);
        ZeroWeight = true;
    } else if (!empty && ZeroWeight) {
        ZeroWeight = false;
        act(NZWG);
    }
}

void SiteYard::weighedIn(const RequestSlot& weight)
{
    const int t = sysvar.badgewbin;
    const QString number = terminals[t].BadgeCode;
    if (!saveweighing(number, weight.answer.number(), 1)) {
        refuse(t, badge.ErrMess);
        // After a refusal the truck is still on the bridge and may show a badge again, which asks
        // for a new weight.
        InCyclus = In::AwaitBadge;
        return;
    }
    m_bridge.releaseWeighed(weight.stay);
    // `cycleStep` compares this with the bridge's current stay: if 7 was weighed, IN ends as soon
    // as the bridge shows another number, whatever the weight reads.
    m_weighedStay = weight.stay;
    accept(t, cardText(number, "_DRAVO.Weging bewaard"));
    act(SSL1);
    act(OSL2);
    InCyclus = In::AwaitLeaving;
}

void SiteYard::weighedOut(const RequestSlot& weight)
{
    const int t = sysvar.badgewbuit;
    if (!saveweighing(BadgeOut, weight.answer.number(), 2)) {
        refuse(t, badge.ErrMess);
        OutCyclus = Out::AwaitBadge;
        return;
    }
    m_bridge.releaseWeighed(weight.stay);
    // `saveweighing` has just set `lastnetto`, so this may not move above it.
    accept(t, "NET " + appl.lastnetto.toString(0) + " kg");
    act(OSL1);
    act(SSL2);
    OutCyclus = Out::AwaitGateBadge;
}

// Saving

bool SiteYard::saveweighing(const QString& number, Decimal kg, int n)
{
    auto card = find(Badges::badge, number);
    if (!card) {
        badge.ErrMess = KiesTaal(appl.taal, "_DRAVO.Badge niet gevonden");
        return false;
    }
    const auto refused = [&](const char* code) {
        badge.ErrMess = cardText(number, code);
        return false;
    };
    const DateTime moment = now();

    if (n == 1) {
        if (card->bd_weging != BadgeStep::FirstDue)
            return refused("_DRAVO.Toestand badge niet ok");
        // Weighing and card are stored together. Otherwise a card could stay at `FirstDue` with a
        // weighing already made, or point to one that does not exist.
        transaction([&] {
            Weeg wg;
            wg.wg_code = code("WGN", 8);
            wg.wg_badge = number;
            wg.wg_wg1a = kg;
            wg.wg_wg1anr = code("WGI", 6);
            wg.wg_wg1auur = moment.timeText();
            wg.wg_wg1adat = moment.date();
            wg.wg_type = WeegType::First;
            wg.wg_status = WeegStatus::Open;
            wg.wg_wgstatus = 1;
            wg.wg_datum = moment.date();
            wg.wg_nr = code("WEG", 6);
            wg.wg_nrok = true;
            wg.wg_aanttick = card->bd_tickaant;
            wg.wg_soort = card->bd_soort;
            wg.wg_klt = card->bd_klt;
            wg.wg_klnam = card->bd_klnam;
            wg.wg_trsp = card->bd_trsp;
            wg.wg_trnam = card->bd_trnam;
            wg.wg_nrplaat = card->bd_nrplaat;
            insert(wg);
            card->bd_weging = BadgeStep::SecondDue;
            card->bd_volgnr = wg.wg_code;
            update(*card);
        });
        return true;
    }

    // An `n` other than 1 is a second weighing. It needs the open record that the first one linked
    // to the card.
    auto wg = card->bd_weging == BadgeStep::SecondDue && !card->bd_volgnr.isEmpty() ? find(Weeg::code, card->bd_volgnr)
                                                                                    : std::nullopt;
    if (!wg)
        return refused("_DRAVO.Toestand badge niet ok");
    // A limit of 0 means none. With a net limit of 20000 and a first weight of 15000, 36000 is
    // refused for 21000 net, while 34000 passes. A truck that has unloaded gives a negative
    // difference and stays below the limit.
    if ((card->bd_maxbrut != 0 && kg > card->bd_maxbrut) ||
        (card->bd_maxnet != 0 && kg - wg->wg_wg1a > card->bd_maxnet))
        return refused("_DRAVO.Overladen");

    transaction([&] {
        wg->wg_wg2a = kg;
        wg->wg_wg2b = 0;
        wg->wg_wg2anr = code("WGI", 6);
        wg->wg_wg2auur = moment.timeText();
        wg->wg_wg2adat = moment.date();
        wg->wg_type = WeegType::Second;
        wg->wg_wgstatus = 2;
        wg->wg_status = WeegStatus::Complete;
        // Taking the lower weight as tare serves loading and unloading alike. First 40000, second
        // 15000 and `wg_wgcont` 500 give tare 15500, gross 40000 and net 24500.
        const Decimal first = wg->wg_wg1a + wg->wg_wg1b, second = wg->wg_wg2a + wg->wg_wg2b;
        const Decimal tare = std::min(first, second), gross = std::max(first, second);
        wg->wg_tarra = tare + wg->wg_wgcont;
        wg->wg_bruto = gross;
        wg->wg_netto = gross - tare - wg->wg_wgcont;
        wg->wg_printer = sysvar.prtbadge;
        wg->wg_layout = card->bd_tick;
        wg->wg_tick2 = wg->wg_tick2 || card->bd_tick2;
        update(*wg);
        addToStock(*wg);
        // Not yet `OffSite`, which `entryok` demands: the card can come in again only after
        // `isout` has run at the gate.
        card->bd_weging = BadgeStep::Finished;
        card->bd_volgnr.clear();
        update(*card);
    });
    // Net weight and ticket come after the transaction, so a weighing that could not be stored is
    // neither shown nor printed.
    appl.lastnetto = wg->wg_netto;
    if (card->bd_tick2)
        printticket({.layout = wg->wg_layout,
                     .printer = wg->wg_printer,
                     .type = wg->wg_type,
                     .copies = std::max(wg->wg_aanttick, 1)},
                    *wg);
    return true;
}

void SiteYard::badgeIn(const QString& number)
{
    const int t = sysvar.badgeingang;
    // The number is brought to the six digits of a badge read at a terminal. The same checks
    // follow, and the PIN is still asked at the entrance.
    terminals[t].BadgeCode = NullLead(number, 6);
    receivedbadge(t);
}

void SiteYard::badgeOut(const QString& number)
{
    const QString code = NullLead(number, 6);
    terminals[sysvar.badgewbuit].BadgeCode = code;
    terminals[sysvar.badgeuitrit].BadgeCode = code;
    BadgeOut = code;
    // Puts the cycle where a stored second weighing would have left it, so that `atExit` accepts
    // the badge. If the gate is still open, the badge is refused and the state stays, ready for a
    // later one.
    OutCyclus = Out::AwaitGateBadge;
    receivedbadge(sysvar.badgeuitrit);
}

} // namespace quendral
