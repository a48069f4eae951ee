#include "stations/touch/touch_station.h"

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
#include "weighing/rules/passage/weight_reader.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/rules/tickets/ticket.h"

#include <QApplication>

namespace quendral {
namespace {

using State = TouchStation::State;
using enum TouchField;

constexpr Milliseconds tickInterval = 250ms;
constexpr int coilsPolled = 16;
constexpr int weighingNumberWidth = 6;
/// Longer than a printer's own time-out, which gives the better message.
constexpr Milliseconds ticketPatience = 45s;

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
    case State::UnknownBadge:
    case State::Save:
    case State::End: return "Ongekende weegstatus";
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

QString drawn(const char* counter, int width)
{
    return NullLead(NieuwNummer(counter), width);
}

} // namespace

TouchStation::TouchStation(int t) : TS(t), CheckTimer([this] { check(); }), timeout([this] { coilsTimedOut(); })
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
    cycle().state = static_cast<TouchCycle::State>(next);
}

QString TouchStation::statusText() const
{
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
    cycle().running = false;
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
    if (refusesOffLineIndicator())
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

/// An indicator that the line gave up on answers nothing: the driver is told so at once, rather than led through the
/// screens to a weight that never comes.
bool TouchStation::refusesOffLineIndicator()
{
    const State now = state();
    if (now != State::CheckPhotocells && now != State::CheckPosition && now != State::ReadWeight)
        return false;
    const int n = regs().ts_aanduider;
    if (!gse[n].isOffLine())
        return false;
    // Its question is withdrawn, so that the indicator does not answer it to another once it is back.
    if (m_request && gse[n].Requests.serial == *m_request)
        gse.clearrequest(n);
    m_request.reset();
    message("Badge controle.Weegbrug off-line", State::End);
    return true;
}

void TouchStation::awaitAcknowledgement()
{
    if (coil(regs().ts_clmelding)) {
        m_messageEnd = {};
        return awaitButton(regs().ts_clmelding, int(TouchButton::MELD), nextCyclus);
    }
    // Nobody is left to acknowledge it.
    if (m_messageEnd.hasPassed()) {
        m_messageEnd = {};
        setState(nextCyclus);
    }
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
    case State::ReadPlate:
        readInto(
            int(NRPL), row.plate, [](const QByteArray& bytes) { return text(bytes).trimmed(); }, State::ShowProduct);
        // The open weighing of a truck without a plate is one that nobody finds again.
        if (state() == State::ShowProduct && row.plate.isEmpty())
            message("_brasset.nummerplaat verplicht", State::ShowPlate);
        break;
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

void TouchStation::endCycle()
{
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
    const auto card = find(Badges::badgenr, row.badge);
    row.language = card && !card->bd_taal.isEmpty() ? card->bd_taal : appl.taal;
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
    // Whatever the driver reads now is what became of his weighing.
    m_outcomeOwed = false;
    setState(State::AwaitMessage);
}

std::optional<Value> TouchStation::askIndicator(IndicatorRequest code, int data)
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
    return gse.getrequest(n)->answer;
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
    const QString cells = answer->toString();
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
    // The truck drove off: that is no weighing, and the next truck to drive on is not this driver's. The message
    // stays a while for a driver who is still there, and the cycle then ends without him.
    if (answer && isEmptyBridge(n, answer->number())) {
        message("Error.Geen gewicht op de weegbrug", State::End);
        m_messageEnd.allow(std::chrono::seconds(sysvar.timeouterrbadge));
        return;
    }
    if (answer) {
        m_reading = Weight::takenNow(answer->number());
        cycle().weight = m_reading.kg;
        setState(State::Save);
    }
}

/// A weighing is stored once, as the weighing it is: the number of the open weighing is the cycle's only once the
/// server has it, so that a save that failed is tried again as the same first weighing.
void TouchStation::save()
{
    try {
        if (cycle().weighingNumber.isEmpty())
            return takeOutcome(storedOrInDoubt([this] { return saveFirst(); }));
        if (const auto outcome = saveSecond())
            takeOutcome(*outcome);
    } catch (const DbError& failure) {
        // Nothing of it is stored: it is saved again at the next ticks, until the server or the dossier takes it.
        waitToStore(failure);
    }
}

void TouchStation::takeOutcome(const SaveOutcome& outcome)
{
    if (outcome.inDoubt) {
        m_inDoubt = outcome;
        return waitToStore(*outcome.inDoubt);
    }
    cycle().weighingNumber = outcome.record->wg_nr;
    m_printsSecondWeighing = outcome.isSecond;
    setState(State::FirstTicket);
}

void TouchStation::waitToStore(const DbError& failure)
{
    if (state() == State::AwaitServer)
        return;
    m_storeRefused = !dynamic_cast<const ConnectionLostError*>(&failure);
    if (!m_storeRefused) {
        logError(failure.message());
        showNotice(translated("Touchdisplay %1 wacht op de databankserver om de weging te bewaren").arg(TS));
        tellWaiting();
    } else {
        // Such as a full disk: the operator can mend it while the driver waits.
        reportFailure(failure);
        tellWaiting("_brasset.weging wacht");
    }
    setState(State::AwaitServer);
}

bool TouchStation::isInDoubt() const
{
    return m_inDoubt || m_overweightInDoubt;
}

void TouchStation::tellWaiting(const QString& code)
{
    if (std::exchange(m_outcomeOwed, true))
        return;
    const CodeFuncRTU frames(TS);
    send(frames.WAD(MELD1, KiesTaal(cycle().language, code)));
    send(frames.WAD(MELD2, KiesTaal(cycle().language, "_brasset.even geduld")));
    send(frames.WAD(MELD3, {}));
    send(frames.SLS(regs().ts_scmeld));
    send(frames.SHS());
}

/// Until the server answers: a save that failed is tried again, and one in doubt is asked after.
void TouchStation::awaitServer()
{
    if (m_overweightInDoubt) {
        std::optional<bool> isStored;
        try {
            isStored = commitOutcome(*m_overweightInDoubt);
        } catch (const ConnectionLostError&) {
        }
        if (!isStored)
            return;
        m_overweightInDoubt.reset();
        m_overweightLogged = *isStored;
    }
    if (!m_inDoubt)
        return save();
    const auto settled = settle(*m_inDoubt);
    if (!settled)
        return;
    const QString code = std::exchange(m_inDoubt, std::nullopt)->record->wg_code;
    if (settled->record)
        return takeOutcome(*settled);
    reportFailure(ConnectionLostError(
        translated("Weging %1 is niet bewaard: de verbinding met de databankserver viel weg").arg(code)));
    message("_brasset.weging niet bewaard", State::End, KiesTaal(cycle().language, "Error.Ga naar bureau"));
}

/// The driver who read that his weighing waited learns that it is stored, with its number.
void TouchStation::tellOutcome()
{
    if (!m_outcomeOwed)
        return setState(State::End);
    message("_brasset.weging bewaard", State::End,
            KiesTaal(cycle().language, "_brasset.weegnr") + ' ' + cycle().weighingNumber);
}

SaveOutcome TouchStation::saveFirst()
{
    TouchCycle& row = cycle();
    const auto card = find(Badges::badgenr, row.badge).value_or(Badges());
    const Aanduid& indicator = gse.Regs(regs().ts_aanduider);
    Weeg2 wg;
    wg.wg_code = drawn("WGN", 8);
    wg.wg_datum = m_reading.date;
    wg.wg_badge = row.badge;
    wg.wg_wg1a = row.weight;
    wg.wg_wg1anr = drawn("WGI", 6);
    wg.wg_wg1auur = m_reading.time;
    wg.wg_wg1adat = m_reading.date;
    wg.wg_type = WeegType::First;
    wg.wg_status = WeegStatus::Open;
    wg.wg_wgstatus = 1;
    // Numbers that are taken are passed over and not given back.
    do
        wg.wg_nr = drawn("WEG", weighingNumberWidth);
    while (exists(Weeg::nr, wg.wg_nr) || exists(Weeg2::nr, wg.wg_nr));
    wg.wg_nrok = true;

    const auto product = find(Produkt::code, row.product);
    wg.wg_prod = product ? product->pro_cod : QString();
    wg.wg_prnam = product ? product->pro_naam : QString();
    const auto transporter = find(Transp::code, row.transporter.trimmed());
    wg.wg_trsp = transporter ? transporter->tr_cod : QString();
    wg.wg_trnam = transporter ? transporter->tr_naam : QString();
    const auto customer = find(Klpx::code, row.customer.trimmed());
    wg.wg_klt = customer ? customer->kl_cod : QString();
    wg.wg_klnam = customer ? customer->kl_nam : QString();
    const auto destination = find(Bestem::code, row.destination.trimmed());
    wg.wg_bestem = destination ? destination->bs_code : QString();
    wg.wg_bswerf = destination ? destination->bs_werf : QString();

    const bool atIndicator = sysvar.prtgse;
    wg.wg_printer = atIndicator ? indicator.ad_printer : sysvar.prtbadge4;
    wg.wg_layout = atIndicator && !indicator.ad_ticket.isEmpty() ? indicator.ad_ticket : sysvar.lybadge4;
    wg.wg_printer2 = sysvar.prtbadge2;
    wg.wg_layout2 = sysvar.lybadge2;
    wg.wg_printer3 = sysvar.prtbadge3;
    wg.wg_layout3 = sysvar.lybadge3;

    wg.wg_nrplaat = row.plate;
    wg.wg_aanttick = card.bd_tickaant;
    wg.wg_tickaant2 = card.bd_tickaant2;
    wg.wg_taal = card.bd_taal;
    wg.wg_soort = card.bd_soort;
    wg.wg_info1 = card.bd_info1;

    // A typed name replaces the code.
    if (transporter)
        wg.wg_info0 = wg.wg_trnam;
    else
        wg.wg_info0 = row.transporter.trimmed();
    if (row.customerName.trimmed().isEmpty())
        wg.wg_info3 = wg.wg_klnam;
    else {
        wg.wg_info3 = row.customerName.trimmed();
        wg.wg_klt.clear();
        wg.wg_klnam.clear();
    }
    if (row.destinationName.trimmed().isEmpty())
        wg.wg_info4 = wg.wg_bswerf;
    else {
        wg.wg_info4 = row.destinationName.trimmed();
        wg.wg_bestem.clear();
        wg.wg_bswerf.clear();
    }
    const std::vector<Ticket> tickets = ticketsOf(wg);
    insert(wg);
    spoolTickets(wg, tickets, {.indicator = regs().ts_aanduider});
    return {.record = wg};
}

std::optional<SaveOutcome> TouchStation::saveSecond()
{
    TouchCycle& row = cycle();
    auto wg = find(Weeg2::nr, row.weighingNumber);
    if (!wg || wg->wg_status == WeegStatus::Complete) {
        message("_brasset.ongeldig weegnr", State::ShowWeighingNumber);
        return std::nullopt;
    }
    const Decimal first = wg->wg_wg1a + wg->wg_wg1b;
    const auto card = find(Badges::badgenr, wg->wg_badge);
    if (card && card->bd_maxbrut != 0 && row.weight > card->bd_maxbrut) {
        if (!m_overweightLogged)
            logOverweight(*wg, std::max(first, row.weight));
        showNotice(
            QStringList{translated("Overgewicht !! "), "badge " + wg->wg_badge,
                        "klant " + (wg->wg_klnam.trimmed().isEmpty() ? wg->wg_info3 : wg->wg_klnam.trimmed()),
                        "transporteur " + (wg->wg_trnam.trimmed().isEmpty() ? wg->wg_info0 : wg->wg_trnam.trimmed())}
                .join('\n'));
        QApplication::beep();
        message("_brasset.overgewicht", State::End);
        return std::nullopt;
    }
    return storedOrInDoubt([&] { return complete(*wg); });
}

/// Once per cycle: a log whose commit's answer was lost is asked after, and written again only when it is not stored.
void TouchStation::logOverweight(const Weeg2& wg, Decimal gross)
{
    Overgw over;
    over.ov_datum = m_reading.date;
    over.ov_tijd = m_reading.time;
    over.ov_badge = wg.wg_badge;
    over.ov_weegnr = wg.wg_nr;
    over.ov_bruto = gross;
    try {
        transaction([&] { insert(over); });
    } catch (const CommitInDoubtError& doubt) {
        m_overweightInDoubt = doubt;
        throw;
    }
    m_overweightLogged = true;
}

SaveOutcome TouchStation::complete(Weeg2& wg)
{
    const TouchCycle& row = cycle();
    const Decimal first = wg.wg_wg1a + wg.wg_wg1b;
    const Decimal tare = std::min(first, row.weight), gross = std::max(first, row.weight);
    const Aanduid& indicator = gse.Regs(regs().ts_aanduider);
    const bool atIndicator = sysvar.prtgse;
    wg.wg_printer = atIndicator ? indicator.ad_printer : sysvar.prtbadge;
    wg.wg_layout = atIndicator && !indicator.ad_ticket.isEmpty() ? indicator.ad_ticket : sysvar.lybadge;
    wg.wg_wg2a = row.weight;
    wg.wg_wg2b = 0;
    wg.wg_wg2anr = drawn("WGI", 6);
    wg.wg_wg2auur = m_reading.time;
    wg.wg_wg2adat = m_reading.date;
    wg.wg_type = WeegType::Second;
    wg.wg_wgstatus = 2;
    wg.wg_status = WeegStatus::Complete;
    wg.wg_tarra = tare + wg.wg_wgcont;
    wg.wg_bruto = gross;
    wg.wg_netto = gross - tare - wg.wg_wgcont;
    wg.wg_netres = wg.wg_netto;
    const std::vector<Ticket> tickets = ticketsOf(wg);
    update(wg);
    spoolTickets(wg, tickets, {.indicator = regs().ts_aanduider});
    // In the same transaction, so that a failure cannot copy it twice.
    if (sysvar.autoimportdirect)
        appl.insert_weeg(wg);
    return {.record = wg, .isSecond = true};
}

/// The tickets of the cycle's card, stored with the weighing in its transaction so that none is lost.
std::vector<Ticket> TouchStation::ticketsOf(Weeg2& wg) const
{
    const auto card = find(Badges::badgenr, cycle().badge);
    if (!card)
        return {};
    std::vector<Ticket> tickets = badgeTickets(*card, wg);
    // Here the second set marks the weighing too.
    if (!tickets.empty())
        (wg.wg_type == WeegType::Second ? wg.wg_tick2 : wg.wg_tick1) = true;
    return tickets;
}

/// After the commit: the panel is reset only once the printers have the tickets, or have given up on them.
void TouchStation::awaitTickets()
{
    if (!m_tickets) {
        std::optional<Weeg2> wg;
        try {
            wg = find(Weeg2::nr, cycle().weighingNumber);
        } catch (const ConnectionLostError& lost) {
            // Stored, and its tickets with it: they print once the server is back.
            if (!m_outcomeOwed)
                logError(lost.message());
            return tellWaiting();
        }
        m_tickets = wg ? printSpooled(*wg, {.unattended = true}) : Job();
        m_ticketPatience.allow(ticketPatience);
    }
    if (!m_tickets->isDone() && !m_ticketPatience.hasPassed())
        return;
    m_tickets.reset();
    m_ticketPatience = {};
    setState(State::SecondTicket);
}

} // namespace quendral
