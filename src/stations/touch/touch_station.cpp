#include "stations/touch/touch_station.h"

#include "devices/centre/device_names.h"
#include "devices/frames/modbus.h"
#include "devices/frames/touch_frames.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/overgw.h"
#include "schema/produkt.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "stations/cycle/records/cycle_tickets.h"
#include "stations/cycle/unattended_cycle.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

using State = TouchStation::State;
using enum TouchField;

constexpr Milliseconds tickInterval = 250ms;
constexpr int coilsPolled = 16;

QString status(State state)
{
    switch (state) {
    case State::None: return "Geen weegcyclus gestart";
    case State::CheckBadge: return "Controle badge";
    case State::CheckPhotocells: return "Contole fotocellen";
    case State::ChooseKind: return "Bepalen weging";
    case State::ShowKindChoice: return "Keuze type weging";
    case State::ReadKindChoice: return "Lezen type weging";
    case State::ShowWeighingNumber: return "Weegnummer opvragen";
    case State::AwaitWeighingNumber: return "Wachten op ingave weegnummer";
    case State::ReadWeighingNumber: return "Lezen weegnummer";
    case State::ShowPlate: return "Manuele weegclus gestart";
    case State::AwaitPlate: return "Wachten op ingave nummerplaat";
    case State::ReadPlate: return "Lezen nummerplaat";
    case State::ShowProduct: return "Tonen produktlijst";
    case State::AwaitProduct: return "Wachten op ingave produkt";
    case State::ReadProduct: return "Lezen produkt";
    case State::ShowTransporter: return "Tonen Transporteurlijst";
    case State::AwaitTransporter: return "Wachten op ingave Transporteur";
    case State::ReadTransporter: return "Lezen Transporteur";
    case State::ShowCustomer: return "Ingave Klant";
    case State::AwaitCustomer: return "Wachten op ingave Klant";
    case State::ReadCustomerNumber: return "Lezen klantnummer";
    case State::ReadCustomerName: return "Lezen klantnaam";
    case State::ShowDestination: return "Ingave bestemming";
    case State::AwaitDestination: return "Wachten op ingave Bestemming";
    case State::ReadDestinationNumber: return "Lezen Bestemmingsnummer";
    case State::ReadDestinationName: return "Lezen Bestemmingsnaam";
    case State::CheckPosition: return "Controle fotocellen";
    case State::ReadWeight: return "Lezen gewicht";
    case State::AwaitServer: return "Wachten op de databankserver";
    case State::FirstTicket: return "Printen 1st ticket";
    case State::SecondTicket: return "Printen 2de ticket";
    case State::AwaitMessage: return "Wachten op bevestiging melding";
    case State::UnknownBadge: return "Controle badge";
    case State::Save: return "Bewaren weging";
    case State::End: return "Einde weegcyclus";
    }
    return {};
}

/// A register that the driver left empty holds zeros.
QString text(QByteArray bytes)
{
    return QString::fromLatin1(bytes.replace('\0', ' '));
}

QString number(const QByteArray& bytes, int width = 0)
{
    const QString digits = chrToVal(bytes);
    return width == 0 ? digits : NullLead(digits, width).right(width);
}

QString asText(const QByteArray& bytes)
{
    return text(bytes);
}

QString asCode(const QByteArray& bytes)
{
    return number(bytes, 6);
}

} // namespace

TouchStation::TouchStation(int t)
    : TS(t), CheckTimer([this] { check(); }), timeout([this] { coilsTimedOut(); }), m_bridge(touchDisplayName(t))
{
    CheckTimer.start(tickInterval);
}

TouchStation::~TouchStation() = default;

void TouchStation::close()
{
    if (const auto closing = onClose)
        closing();
}

TouchCycle& TouchStation::cycle() const
{
    return gse.touch[TS].tsCyclussen;
}

const Touchscreen& TouchStation::regs() const
{
    return gse.touch.RegsTS(TS);
}

TouchStation::State TouchStation::state() const
{
    return cycle().running ? static_cast<State>(cycle().state) : State::None;
}

void TouchStation::setState(State next)
{
    // Each screen gives the driver the site's time anew.
    if (next != state())
        m_answerEnd = {};
    cycle().state = static_cast<TouchCycle::State>(next);
}

QString TouchStation::statusText() const
{
    if (m_toldBridgeHeld && cycle().running) {
        const int n = regs().ts_aanduider;
        const QString by = m_bridge.heldBy(n);
        return by.isEmpty() ? translated("Wacht op vrije weegbrug") : translated("Wacht: bezet door %1").arg(by);
    }
    // No server may be involved: the embedded dossier refuses it too, for a full disk.
    if (state() == State::AwaitServer && m_storeRefused)
        return translated("Wachten tot de weging bewaard kan worden");
    // The tickets of both sets print at once, in the first state: the dock names the weighing that they are of.
    if (state() == State::FirstTicket || state() == State::SecondTicket)
        return translated(m_printsSecondWeighing ? "Printen 2de ticket" : "Printen 1st ticket");
    return translated(status(state()));
}

void TouchStation::send(const QByteArray& frame)
{
    gse.touch.setcommandts(frame);
}

void TouchStation::reset()
{
    if (isInDoubt()) {
        showNotice(
            translated("Touchdisplay %1 wacht op de databankserver om te weten of de weging bewaard is").arg(TS));
        return;
    }
    if (m_outcomeOwed) {
        showNotice(translated("Touchdisplay %1 zegt de chauffeur eerst of zijn weging bewaard is").arg(TS));
        return;
    }
    gse.touch[TS].putBackOnLine();
    withdrawRequest();
    cycle().running = false;
    m_bridge.release();
    setState(State::None);
    send(CodeFuncRTU(TS).ACL());
    waitCoils = false;
}

// The tick

void TouchStation::check()
{
    const int queued = gse.touch.tscountcommands(TS);
    if (appl.stoptimers) {
        CheckTimer.stop();
        return;
    }
    if (appl.closetouchdsp)
        return close();
    if (gse.touch[TS].OffLine) {
        letBridgeGo();
        offline = true;
        lineText = appl.taal == "F" ? "TouchDisplay est off-line" : "TouchDisplay off-line gezet door PC";
        return;
    }
    if (offline) {
        send(CodeFuncRTU(TS).ACL());
        waitCoils = false;
        // Tried again after it went off-line, it stays off-line for the driver until it answers.
        if (!gse.touch[TS].Unheard)
            lineText = "Initializing";
    }
    if (!waitCoils && queued == 0) {
        send(CodeFuncRTU(TS).RCL());
        waitCoils = true;
        timeout.startOnce(std::max(sysvar.timeoutcoils, 100) * 1ms);
    }
    bool receiving = false;
    for (QByteArray reply = gse.touch.tsgetresponse(TS); !reply.isEmpty(); reply = gse.touch.tsgetresponse(TS)) {
        if (std::exchange(offline, false))
            lineText = "on-line";
        decode(reply);
        receiving = true;
    }
    if (receiving && appl.debug)
        showNotice("receiving ts");
    if (cycle().running) {
        if (appl.debug)
            showNotice(diagnostics().join(u'\n'));
        guarded([this] { step(); });
    } else {
        m_bridge.release();
    }
}

QStringList TouchStation::diagnostics() const
{
    const bool weighing = state() == State::ReadWeight && m_request.has_value();
    return {"Cyclus : " + QString::number(static_cast<int>(state())),
            "Badge : " + cycle().badge,
            "Waiting for input : " + yesOrNo(waitInput),
            "Waiting for weight : " + yesOrNo(weighing),
            "Waiting to print : " + yesOrNo(m_tickets.has_value()),
            "Waiting for ticket OK : " + yesOrNo(m_tickets && !m_tickets->isDone())};
}

void TouchStation::coilsTimedOut()
{
    if (!gse.touch[TS].OffLine && waitCoils) {
        waitCoils = false;
        gse.messageadd("Timeout coils");
    }
}

void TouchStation::decode(const QByteArray& reply)
{
    if (reply.size() < 3)
        return;
    const auto function = static_cast<modbus::Function>(quint8(reply[1]));
    const int count = quint8(reply[2]);
    const QByteArray data = reply.mid(3, count);
    if (function == modbus::Function::ReadCoils) {
        std::set<int>& coils = gse.touch[TS].tsCoils;
        coils.clear();
        for (int k = 0; k < data.size(); ++k) {
            for (int b = 0; b < 8; ++b) {
                if (quint8(data[k]) & (1 << b))
                    coils.insert(k * 8 + b + 1);
            }
        }
        waitCoils = false;
        timeout.stop();
        if (coil(regs().ts_clstartman) && !cycle().running)
            gse.touch.tscyclus(TS);
        if (coil(regs().ts_clcancel) && cycle().running) {
            // A driver who read that his weighing waits is told what became of it, which a cancel cannot change: a
            // save that failed is tried again, and one in doubt is asked after.
            if (m_outcomeOwed || isInDoubt()) {
                send(CodeFuncRTU(TS).DCL(TouchButton::CNCL));
                gse.touch[TS].tsCoils.erase(regs().ts_clcancel);
            } else {
                setState(State::End);
            }
        }
    } else if (function == modbus::Function::ReadRegisters) {
        received = data;
    }
}

bool TouchStation::coil(int number) const
{
    return number >= 1 && number <= coilsPolled && gse.touch[TS].tsCoils.contains(number);
}

// The pattern of an entry

void TouchStation::show(int field, const QString& value, int screen, State next)
{
    if (field >= 0)
        send(CodeFuncRTU(TS).WAD(static_cast<TouchField>(field), value));
    send(CodeFuncRTU(TS).SLS(screen));
    send(CodeFuncRTU(TS).SHS());
    setState(next);
}

void TouchStation::awaitButton(int coilNumber, int button, State next)
{
    if (!coil(coilNumber))
        return;
    send(CodeFuncRTU(TS).DCL(static_cast<TouchButton>(button)));
    gse.touch[TS].tsCoils.erase(coilNumber);
    setState(next);
}

/// On the first pass asks for the field; true once its bytes are in `received`.
bool TouchStation::readField(int field)
{
    if (!waitInput) {
        send(CodeFuncRTU(TS).RAD(static_cast<TouchField>(field)));
        waitInput = true;
        received.reset();
        return false;
    }
    if (!received)
        return false;
    waitInput = false;
    return true;
}

// The cycle

void TouchStation::step()
{
    // The message that the weighing waits asks for nothing: a press does not acknowledge the outcome that follows.
    if (m_outcomeOwed && state() != State::AwaitMessage && coil(regs().ts_clmelding)) {
        send(CodeFuncRTU(TS).DCL(TouchButton::MELD));
        gse.touch[TS].tsCoils.erase(regs().ts_clmelding);
    }
    if (refusesOffLineIndicator() || endsForEmptyBridge() || !holdsBridge() || endsUnanswered())
        return;
    switch (state()) {
    case State::None: break;
    case State::CheckBadge: checkBadge(); break;
    case State::CheckPhotocells:
        if (photocellsPass(State::End))
            setState(State::ChooseKind);
        break;
    case State::UnknownBadge: message("_brasset.ongeldige badge", State::End); break;
    case State::ChooseKind:
    case State::ShowKindChoice:
    case State::ReadKindChoice: askKind(); break;
    case State::ShowWeighingNumber:
    case State::AwaitWeighingNumber:
    case State::ReadWeighingNumber:
    case State::ShowPlate:
    case State::AwaitPlate:
    case State::ReadPlate: askVehicle(); break;
    case State::ShowProduct:
    case State::AwaitProduct:
    case State::ReadProduct:
    case State::ShowTransporter:
    case State::AwaitTransporter:
    case State::ReadTransporter: askLoad(); break;
    case State::ShowCustomer:
    case State::AwaitCustomer:
    case State::ReadCustomerNumber:
    case State::ReadCustomerName: askCustomer(); break;
    case State::ShowDestination:
    case State::AwaitDestination:
    case State::ReadDestinationNumber:
    case State::ReadDestinationName: askDestination(); break;
    case State::CheckPosition:
        if (photocellsPass(State::End))
            setState(State::ReadWeight);
        break;
    case State::ReadWeight: readWeight(); break;
    case State::Save: save(); break;
    case State::AwaitServer: awaitServer(); break;
    case State::FirstTicket: awaitTickets(); break;
    // The second set was stored with the first, and has been awaited with it.
    case State::SecondTicket: tellOutcome(); break;
    case State::End: endCycle(); break;
    case State::AwaitMessage: awaitAcknowledgement(); break;
    }
}

bool TouchStation::isBeforeWeight() const
{
    const auto isEntry = [](State state) {
        switch (state) {
        case State::CheckPhotocells:
        case State::ChooseKind:
        case State::ShowKindChoice:
        case State::ReadKindChoice:
        case State::ShowWeighingNumber:
        case State::AwaitWeighingNumber:
        case State::ReadWeighingNumber:
        case State::ShowPlate:
        case State::AwaitPlate:
        case State::ReadPlate:
        case State::ShowProduct:
        case State::AwaitProduct:
        case State::ReadProduct:
        case State::ShowTransporter:
        case State::AwaitTransporter:
        case State::ReadTransporter:
        case State::ShowCustomer:
        case State::AwaitCustomer:
        case State::ReadCustomerNumber:
        case State::ReadCustomerName:
        case State::ShowDestination:
        case State::AwaitDestination:
        case State::ReadDestinationNumber:
        case State::ReadDestinationName:
        case State::CheckPosition:
        case State::ReadWeight: return true;
        default: return false;
        }
    };
    // The outcome that the driver is owed is not replaced.
    if (state() == State::AwaitMessage)
        return isEntry(nextCyclus) && !m_outcomeOwed;
    return isEntry(state());
}

/// An indicator that the line gave up on answers nothing: the driver is told so when it happens, at whatever screen,
/// rather than led on to a weight that never comes.
bool TouchStation::refusesOffLineIndicator()
{
    if (!isBeforeWeight() || !gse[regs().ts_aanduider].isOffLine())
        return false;
    message("Badge controle.Weegbrug off-line", State::End);
    return true;
}

bool TouchStation::holdsBridge()
{
    const State now = state();
    // The badge's card gives the driver's language first; a message that ends the cycle weighs nothing, and waits for
    // no other lane.
    const bool ends = now == State::End || (now == State::AwaitMessage && nextCyclus == State::End);
    if (now == State::None || now == State::CheckBadge || ends || m_weighed) {
        m_bridge.release();
        return true;
    }
    const int n = regs().ts_aanduider;
    // No setting of the display lets it weigh again a truck that has not left since its weighing.
    switch (m_bridge.take(n, WeighAgain::No)) {
    case BridgeAnswer::Taken: endWaitForBridge(); return true;
    case BridgeAnswer::Weighed: message("Error.Weegbrug niet verlaten na weging", State::End); return false;
    case BridgeAnswer::TakenOver: endTakenOver(); return false;
    case BridgeAnswer::Held:
    case BridgeAnswer::ServedElsewhere: break;
    }
    // Nothing to acknowledge: the cycle goes on by itself.
    if (coil(regs().ts_clmelding)) {
        send(CodeFuncRTU(TS).DCL(TouchButton::MELD));
        gse.touch[TS].tsCoils.erase(regs().ts_clmelding);
    }
    if (std::exchange(m_toldBridgeHeld, true))
        return false;
    gse.messageadd(QString("Weegbrug %1 bezet door %2, %3 wacht").arg(n).arg(m_bridge.heldBy(n), m_bridge.lane()));
    const CodeFuncRTU frames(TS);
    send(frames.WAD(MELD1, KiesTaal(cycle().language, "Error.Weegbrug bezet")));
    send(frames.WAD(MELD2, KiesTaal(cycle().language, "_brasset.even geduld")));
    send(frames.WAD(MELD3, {}));
    send(frames.SLS(regs().ts_scmeld));
    send(frames.SHS());
    return false;
}

/// The wait is over: the panel's message that said so goes, though the screen that follows may not cover it.
void TouchStation::endWaitForBridge()
{
    if (!std::exchange(m_toldBridgeHeld, false))
        return;
    const CodeFuncRTU frames(TS);
    for (const TouchField line : {MELD1, MELD2, MELD3})
        send(frames.WAD(line, {}));
}

void TouchStation::letBridgeGo()
{
    if (!m_bridge.holds() || isInDoubt() || state() == State::Save || state() == State::AwaitServer)
        return;
    // Its question is withdrawn, so that its answer does not come from another lane's truck.
    withdrawRequest();
    m_bridge.release();
    m_toldBridgeHeld = false;
}

/// The station saw the bridge free since this cycle's truck stood on it, stable or not: the driver drove off, and the
/// next truck to drive on is not his. A truck counts only while this cycle holds the bridge: the one that another lane
/// weighed while it waited was not its driver's.
bool TouchStation::endsForEmptyBridge()
{
    if (!isBeforeWeight() || !m_bridge.truckLeft())
        return false;
    message("Error.Geen gewicht op de weegbrug", State::End);
    return true;
}

/// The operator took the bridge from this cycle at the weighing screen: the driver and the dock are told, and it ends.
void TouchStation::endTakenOver()
{
    const int n = regs().ts_aanduider;
    const QString by = m_bridge.takenBy();
    gse.messageadd(QString("Weegbrug %1 overgenomen door %2, %3 gestopt").arg(n).arg(by, m_bridge.lane()));
    showNotice(translated("Weegbrug %1 overgenomen door %2: %3 is gestopt").arg(n).arg(by, m_bridge.lane()));
    message("Error.Weegbrug overgenomen", State::End);
}

/// A screen that waits for the driver waits as long as a badge terminal's keypad (`timeoutkeyboard`; 0 for ever).
bool TouchStation::endsUnanswered()
{
    switch (state()) {
    case State::ReadKindChoice:
    case State::AwaitWeighingNumber:
    case State::AwaitPlate:
    case State::AwaitProduct:
    case State::AwaitTransporter:
    case State::AwaitCustomer:
    case State::AwaitDestination: break;
    default: return false;
    }
    if (sysvar.timeoutkeyboard <= 0)
        return false;
    m_answerEnd.allow(std::chrono::seconds(sysvar.timeoutkeyboard));
    if (!m_answerEnd.hasPassed())
        return false;
    message("Error.Badge Timeout", State::End);
    return true;
}

void TouchStation::withdrawRequest()
{
    const int n = regs().ts_aanduider;
    if (m_request && gse[n].Requests.serial == *m_request)
        gse.clearrequest(n);
    m_request.reset();
}

void TouchStation::awaitAcknowledgement()
{
    const bool acknowledged = coil(regs().ts_clmelding);
    // Nobody may be left to acknowledge it.
    if (!acknowledged && !m_messageEnd.hasPassed())
        return;
    m_messageEnd = {};
    // Read, or given its time: what became of the weighing has been told.
    m_outcomeOwed = false;
    if (acknowledged)
        return awaitButton(regs().ts_clmelding, int(TouchButton::MELD), nextCyclus);
    setState(nextCyclus);
}

void TouchStation::readInto(int field, QString& into, QString (*convert)(const QByteArray&), State next)
{
    if (readField(field)) {
        into = convert(*std::exchange(received, std::nullopt));
        setState(next);
    }
}

/// By the display's kind: the plate, the number of the open weighing, or the driver's choice between them.
void TouchStation::askKind()
{
    const Touchscreen& map = regs();
    switch (state()) {
    case State::ChooseKind:
        if (map.ts_type == 1)
            setState(State::ShowPlate);
        else if (map.ts_type == 2)
            setState(State::ShowWeighingNumber);
        else if (map.ts_type == 3)
            setState(State::ShowKindChoice);
        break;
    case State::ShowKindChoice: show(-1, {}, map.ts_scweegkz, State::ReadKindChoice); break;
    case State::ReadKindChoice:
        if (coil(map.ts_clkeuzewg2))
            awaitButton(map.ts_clkeuzewg2, int(TouchButton::KZ2), State::ShowWeighingNumber);
        else if (coil(map.ts_clkeuzewg1))
            awaitButton(map.ts_clkeuzewg1, int(TouchButton::KZ1), State::ShowPlate);
        break;
    default: break;
    }
}

/// The number of the open weighing, which leads to the weight, or the plate, which leads to the load.
void TouchStation::askVehicle()
{
    TouchCycle& row = cycle();
    const Touchscreen& map = regs();
    switch (state()) {
    case State::ShowWeighingNumber: show(int(WGNR), "0", map.ts_scweegnr, State::AwaitWeighingNumber); break;
    case State::AwaitWeighingNumber:
        awaitButton(map.ts_clweegnr, int(TouchButton::WGNR), State::ReadWeighingNumber);
        break;
    case State::ReadWeighingNumber:
        readInto(
            int(WGNR), row.weighingNumber, [](const QByteArray& bytes) { return number(bytes, weighingNumberWidth); },
            State::CheckPosition);
        break;
    case State::ShowPlate: show(int(NRPL), row.plate, map.ts_scnrplaat, State::AwaitPlate); break;
    case State::AwaitPlate: awaitButton(map.ts_clnrplaat, int(TouchButton::NRPL), State::ReadPlate); break;
    case State::ReadPlate: {
        if (!readField(int(NRPL)))
            break;
        const QString plate = text(*std::exchange(received, std::nullopt)).trimmed();
        // The open weighing of a truck without a plate is one that nobody finds again.
        if (plate.isEmpty()) {
            row.plate.clear();
            message("_brasset.nummerplaat verplicht", State::ShowPlate);
            break;
        }
        // A first weighing of a plate that has one open would be a second one of the same truck, as when the driver
        // tries again after a cycle that the program did not end.
        const auto open = openWeighingOf(plate);
        row.plate = plate;
        m_offeredOpen = open.has_value();
        if (open)
            show(int(WGNR), open->wg_nr, map.ts_scweegnr, State::AwaitWeighingNumber);
        else
            setState(State::ShowProduct);
        break;
    }
    default: break;
    }
}

void TouchStation::askLoad()
{
    TouchCycle& row = cycle();
    const Touchscreen& map = regs();
    switch (state()) {
    case State::ShowProduct: show(int(PROD), row.product, map.ts_scprodip, State::AwaitProduct); break;
    case State::AwaitProduct: awaitButton(map.ts_clprod, int(TouchButton::PROD), State::ReadProduct); break;
    case State::ReadProduct:
        readInto(
            int(PROD), row.product, [](const QByteArray& bytes) { return number(bytes); }, State::ShowTransporter);
        break;
    case State::ShowTransporter: show(int(TRSP), row.transporter, map.ts_sctrsp, State::AwaitTransporter); break;
    case State::AwaitTransporter: awaitButton(map.ts_cltrsp, int(TouchButton::TRSP), State::ReadTransporter); break;
    case State::ReadTransporter: readInto(int(TRSP), row.transporter, asText, State::ShowCustomer); break;
    default: break;
    }
}

/// By number from the list, or by name as typed. Incoming goods have no destination.
void TouchStation::askCustomer()
{
    TouchCycle& row = cycle();
    const Touchscreen& map = regs();
    const State next = row.soort == Soort::Aanvoer ? State::CheckPosition : State::ShowDestination;
    switch (state()) {
    case State::ShowCustomer:
        send(CodeFuncRTU(TS).WAD(KLTNR, row.customer));
        show(int(KLTNAAM), {}, map.ts_scklt, State::AwaitCustomer);
        break;
    case State::AwaitCustomer:
        if (coil(map.ts_clkltlst))
            awaitButton(map.ts_clkltlst, int(TouchButton::KLTNR), State::ReadCustomerNumber);
        else if (coil(map.ts_clklt))
            awaitButton(map.ts_clklt, int(TouchButton::KLTNAAM), State::ReadCustomerName);
        break;
    case State::ReadCustomerNumber: readInto(int(KLTNR), row.customer, asCode, next); break;
    case State::ReadCustomerName: readInto(int(KLTNAAM), row.customerName, asText, next); break;
    default: break;
    }
}

/// By number from the list, or by name as typed.
void TouchStation::askDestination()
{
    TouchCycle& row = cycle();
    const Touchscreen& map = regs();
    switch (state()) {
    case State::ShowDestination:
        send(CodeFuncRTU(TS).WAD(BSTNR, row.destination));
        show(int(BSTNAAM), {}, map.ts_scbst, State::AwaitDestination);
        break;
    case State::AwaitDestination:
        if (coil(map.ts_clbstlst))
            awaitButton(map.ts_clbstlst, int(TouchButton::BSTNR), State::ReadDestinationNumber);
        else if (coil(map.ts_clbst))
            awaitButton(map.ts_clbst, int(TouchButton::BSTNAAM), State::ReadDestinationName);
        break;
    case State::ReadDestinationNumber: readInto(int(BSTNR), row.destination, asCode, State::CheckPosition); break;
    case State::ReadDestinationName: readInto(int(BSTNAAM), row.destinationName, asText, State::CheckPosition); break;
    default: break;
    }
}

std::optional<Weeg2> TouchStation::openWeighingOf(const QString& plate) const
{
    return Cursor(Weeg2::plateopen)
        .where(col(&Weeg2::wg_nrplaat) == plate && col(&Weeg2::wg_transfer) == false &&
               col(&Weeg2::wg_status) == WeegStatus::Open)
        .lastRecord();
}

void TouchStation::endCycle()
{
    withdrawRequest();
    m_bridge.release();
    cycle().running = false;
    setState(State::None);
    send(CodeFuncRTU(TS).ACL());
}

void TouchStation::checkBadge()
{
    TouchCycle& row = cycle();
    send(CodeFuncRTU(TS).DCL(TouchButton::MAN));
    waitInput = false;
    received.reset();
    m_request.reset();
    m_tickets.reset();
    m_ticketPatience = {};
    m_outcomeOwed = false;
    m_overweightLogged = false;
    m_messageEnd = {};
    m_weighed = false;
    m_toldBridgeHeld = false;
    m_answerEnd = {};
    m_offeredOpen = false;
    const auto card = find(Badges::badgenr, row.badge);
    row.language = languageOrProgram(card ? card->bd_taal : QString());
    if (!card || card->bd_toestand == Toestand::Free) {
        setState(State::UnknownBadge);
        return;
    }
    row.plate = card->bd_nrplaat;
    row.product = card->bd_prod;
    row.transporter = card->bd_trsp;
    row.weighingNumber.clear();
    row.soort = card->bd_soort;
    row.customer = card->bd_klt;
    row.customerName.clear();
    row.destination = card->bd_bestem;
    row.destinationName.clear();
    chooseLanguage();
    setState(State::CheckPhotocells);
}

void TouchStation::chooseLanguage()
{
    send(CodeFuncRTU(TS).SLT(cycle().language));
    send(CodeFuncRTU(TS).SHT());
}

void TouchStation::message(const QString& code, State next, const QString& secondLine)
{
    const CodeFuncRTU frames(TS);
    send(frames.WAD(MELD1, KiesTaal(cycle().language, code)));
    send(frames.WAD(MELD2, secondLine));
    send(frames.WAD(MELD3, {}));
    send(frames.SLS(regs().ts_scmeld));
    send(frames.SHS());
    nextCyclus = next;
    // A read or a question in flight is dropped: the cycle goes on from the message, which replaces a wait for the
    // bridge that the panel showed.
    m_toldBridgeHeld = false;
    waitInput = false;
    received.reset();
    withdrawRequest();
    // It goes by itself after the site's time, for a driver who has gone; one that is still there has read it.
    m_messageEnd = {};
    m_messageEnd.allow(std::chrono::seconds(sysvar.timeouterrbadge));
    setState(State::AwaitMessage);
}

std::optional<RequestSlot> TouchStation::askIndicator(IndicatorRequest code, int data)
{
    const int n = regs().ts_aanduider;
    const RequestSlot& slot = gse[n].Requests;
    if (m_request && slot.serial != *m_request)
        m_request.reset(); // withdrawn: asked again
    if (!m_request) {
        // Another's request keeps the slot; this one waits for it to be free.
        if (gse.setrequest(n, code, data == 0 ? Value() : Value(data)))
            m_request = slot.serial;
        return std::nullopt;
    }
    if (!slot.answered)
        return std::nullopt;
    m_request.reset();
    return gse.getrequest(n);
}

bool TouchStation::photocellsPass(State next)
{
    const int n = regs().ts_aanduider;
    const Aanduid& indicator = gse.Regs(n);
    const std::array used{indicator.ad_foto1, indicator.ad_foto2, indicator.ad_foto3, indicator.ad_foto4};
    if (std::ranges::none_of(used, std::identity()))
        return true;
    const auto answer = askIndicator(IndicatorRequest::FCL, indicator.ad_adfcell != 0 ? indicator.ad_adfcell : n);
    if (!answer)
        return false;
    const QString cells = answer->answer.toString();
    for (int i = 0; i < 4; ++i) {
        if (used[i] && cells.mid(i, 1) != "1") {
            message("_brasset.vrachtwagen niet goed gepositioneerd", next);
            return false;
        }
    }
    return true;
}

void TouchStation::readWeight()
{
    const int n = regs().ts_aanduider;
    const bool wasPosted = m_request.has_value();
    const auto answer = askIndicator(IndicatorRequest::RGW);
    // Another's request holds the slot; this one is posted at a later tick.
    if (!wasPosted && !m_request)
        showNotice("can't read " + QString::number(n));
    // A weight of another stay than its truck's: the truck drove off, and the next truck to drive on is not this
    // driver's.
    if (answer && !m_bridge.isOwnWeight(answer->stay))
        return message("Error.Geen gewicht op de weegbrug", State::End);
    if (answer) {
        m_reading = Weight::takenNow(answer->answer.number());
        m_reading.stay = answer->stay;
        cycle().weight = m_reading.kg;
        setState(State::Save);
    }
}

} // namespace quendral
