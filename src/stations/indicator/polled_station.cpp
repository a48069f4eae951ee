#include "stations/indicator/polled_station.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "stations/indicator/station_cycle.h"
#include "stations/requests/request_job.h"

#include <QScopedValueRollback>

namespace quendral {
namespace {

using Wait = IndicatorLink::Wait;

/// A weight and its stability come in two replies. One stable poll may have caught the weight still on its way.
constexpr int pollsForReadableWeight = 2;
/// After a longer pause, the last stable poll says nothing about the next weight.
constexpr Milliseconds longestPauseInPolls = 1500ms;

/// Outlasts a keypad input, and the ticket or the retries of another indicator on the line.
Milliseconds weightLifetime(int n)
{
    return 10s + 10 * gse.polling(n);
}

} // namespace

PolledStation::PolledStation(int n) : Station(n)
{
    link.onTimeOut = [this] { m_steadyPolls = 0; };
    if (makeStationCycle)
        m_cycle = makeStationCycle(*this);
    resetcyclus();
}

PolledStation::~PolledStation()
{
    dropJob();
}

// The tick

void PolledStation::work()
{
    lane.watchScreenLights();
    followRequestSlot();
    if (m_job && m_job->holdsPoll())
        view.statusstring = "Wait Printer";
    else if (link.waiting() == Wait::Weight)
        view.statusstring = "Wait Weight";
    else if (link.waiting() == Wait::Coils)
        view.statusstring = "Wait Coils";

    if (sysvar.sim) {
        view.Stable = "kg";
        view.weight = appl.gewicht;
    } else {
        poll();
    }
    stepCycle();
}

/// What was under way starts afresh when the indicator is back.
void PolledStation::rest()
{
    dropJob();
    link.endWait();
    m_steadyPolls = 0;
}

void PolledStation::poll()
{
    const QScopedValueRollback busy(gse[link.n].Idle, false);
    watchErrorLine();
    if (m_job && m_job->holdsPoll())
        m_steadyPolls = 0;
    else if (link.waiting() == Wait::None && view.queued == 0)
        ask();
    else if (link.waiting() == Wait::None && !m_pollHeldUp.isActive())
        m_pollHeldUp.startOnce(longestPauseInPolls);
    for (QByteArray frame; !(frame = gse.getresponse(link.n)).isEmpty();) {
        take(frame);
        followRequestSlot();
        if (m_job)
            m_job->step();
    }
    // A driver is waiting for the poll that confirms the weight, so that one does not wait for the next tick.
    const bool awaitsConfirmation = m_steadyPolls == 1 && gse[link.n].Requests.isOpen(IndicatorRequest::RGW);
    if (awaitsConfirmation && link.waiting() == Wait::None && gse.countcommands(link.n) == 0)
        ask();
}

void PolledStation::ask()
{
    m_pollHeldUp.stop();
    if (m_job && m_job->askInPlaceOfPoll())
        m_steadyPolls = 0;
    else if (canWeigh())
        link.ask(commandMark::weightPoll + link.code.RGW(), Wait::Weight);
    else
        link.ask(link.code.RCS(), Wait::Coils);
}

void PolledStation::stepCycle()
{
    const WeighingCycle& cycle = gse[link.n].Cyclussen;
    if (link.map.ad_volgdisplay) {
        view.weegstatus = KiesTaal("_WEIGHING.VOLGDISPLAY");
    } else if (cycle.running) {
        if (m_cycle)
            m_cycle->docyclus();
        const BridgeState& bridge = gse[link.n].Bridge;
        view.weegstatus = cycleStatus(cycle, m_cycle && m_cycle->waitsForBridge(),
                                      bridge.claim != 0 ? bridge.holder : bridge.servedBy);
    } else {
        // A kiosk's cycles run on indicator 1; another station at rest says nothing about them.
        gse.BadgeTouchScreen &= gse[1].Cyclussen.running;
        view.weegstatus = canWeigh() ? bridgeStatus() : translated("Type aanduider zonder gewichtsregister of schaal");
        if (m_cycle)
            m_cycle->idle();
    }
}

// Replies

void PolledStation::take(const QByteArray& frame)
{
    const DeCodeFunc reply(frame);
    view.answer = QString::fromLatin1(frame).trimmed();
    if (reply.answersWeightPoll()) {
        if (link.waiting() == Wait::Weight)
            takeWeight(reply);
    } else if (reply.function() == modbus::Function::ReadCoils) {
        if (link.waiting() == Wait::Coils)
            takeCoils(reply);
    } else if (reply.function() == modbus::Function::WriteCoils) {
        lane.takeEcho(reply);
        if (TimeoutZero.isActive() && reply.echoes(link.code.ZGW()))
            endZero();
        confirmTickets(reply);
        if (m_job)
            m_job->take(reply);
    } else {
        // What a driver typed to identify himself may be a PIN, also when it comes too late to be of use.
        if (reply.function() == modbus::Function::ReadRegisters)
            view.answer = view.answer.left(7) + "********";
        if (m_job)
            m_job->take(reply);
    }
}

/// The printer is let go only after the copies of the tickets before it: they have left, unless the indicator was
/// silent in between, and then it may not have heard them. A ticket in doubt prints again.
void PolledStation::confirmTickets(const DeCodeFunc& reply)
{
    IndicatorState& indicator = gse[link.n];
    const int open = std::max(indicator.ticketsPrinted, indicator.ticketsInDoubt);
    if (open == indicator.ticketsSent || !reply.echoes(link.code.DCL(link.map.ad_iptk)))
        return;
    if (indicator.silences != indicator.silencesBeforeTicket) {
        indicator.ticketsInDoubt = indicator.ticketsSent;
        gse.messageadd("Ticket in doubt");
        return;
    }
    indicator.ticketsPrinted = indicator.ticketsSent;
    gse.messageadd("Ticket OK");
}

void PolledStation::takeWeight(const DeCodeFunc& reply)
{
    const auto weight = reply.WG();
    if (!weight)
        return;
    if (hasMoved(*weight))
        m_steadyPolls = 0;
    view.weight = gse[link.n].Weight.kg = *weight;
    bridgeWeighs(link.n, *weight);
    m_weightExpires.startOnce(weightLifetime(link.n));
    if (gse.network.takeZeroRequest(link.n))
        sendZero();
    if (!sysvar.weegnetwerk_stuurstabielgewicht)
        gse.network.writeweight(link.n, *weight);
    if (const int follower = followDisplay(); follower && !link.map.ad_volgdisplay)
        link.send(CodeFunc(follower).SWG(*weight));
    if (m_cycle)
        m_cycle->weightRead();
    link.ask(link.code.RCS(), Wait::Coils);
}

/// A load can come and settle between two polls, which then both say stable: only the weights tell that the first was
/// about another load. The weight before a first stable poll may still have been a little off.
bool PolledStation::hasMoved(Decimal weight) const
{
    const Decimal allowed = m_steadyPolls == 1 ? link.map.ad_nulgewicht : 0;
    return view.weight && (weight - *view.weight).abs() > allowed;
}

void PolledStation::forgetWeight()
{
    view.weight.reset();
    view.Stable = "U";
    gse[link.n].Weight.stable = false;
    m_steadyPolls = 0;
}

void PolledStation::takeCoils(const DeCodeFunc& reply)
{
    link.endWait();
    const std::set<int> before = gse[link.n].Coils;
    reply.decodeCoils();
    if (m_cycle)
        reportCoilChanges(before);
    if (showcoils)
        ShowCoils(link.n, CoilDisplay::Notice);
    takeStability();
    lane.coilsRead(bridgeIsFree());
    followRequestSlot();
    if (m_job)
        m_job->coilsRead();
    if (m_cycle)
        m_silos.coilsRead(*m_cycle);
}

void PolledStation::reportCoilChanges(const std::set<int>& before)
{
    m_cycle->cyclus_copy_inputs_schema();
    std::vector<int> changed;
    std::ranges::set_symmetric_difference(before, gse[link.n].Coils, std::back_inserter(changed));
    for (const int coil : changed) {
        const QString event = before.contains(coil) ? "D" : "A";
        m_cycle->cyclus_set_outputs_schema(event, coil);
        m_silos.coilChanged(*m_cycle, event, coil);
    }
}

void PolledStation::takeStability()
{
    const bool isFollower = link.map.ad_volgdisplay;
    const bool stable = !isFollower && view.weight && gse.stable(link.n);
    gse[link.n].Weight.stable = stable;
    view.Stable = QString(isFollower ? "" : stable ? "kg" : "U") + (gse.overload(link.n) ? 'O' : '-');
    m_steadyPolls = view.Stable == stableStatus ? std::min(m_steadyPolls + 1, pollsForReadableWeight) : 0;

    // Clients weigh on what is published, so they get no stable status that this station would not weigh on.
    gse.network.writestatus(link.n, view.Stable == stableStatus && !readableWeight() ? "U-" : view.Stable);
    if (const int follower = followDisplay(); follower && gse.Regs(follower).ad_ostab > 0) {
        const int coil = gse.Regs(follower).ad_ostab;
        link.send(stable ? CodeFunc(follower).SCL(coil) : CodeFunc(follower).DCL(coil));
    }
}

std::optional<Decimal> PolledStation::readableWeight() const
{
    return m_steadyPolls == pollsForReadableWeight ? view.weight : std::nullopt;
}

bool PolledStation::canWeigh() const
{
    return link.map.ad_adgw >= modbus::firstRegister && !link.map.ad_schaal.isZero();
}

int PolledStation::followDisplay() const
{
    return link.map.ad_slave && isDeviceNumber(link.map.ad_slavegse) ? link.map.ad_slavegse : 0;
}

// Requests

/// Keeps the job in step with the slot: none for an answered request, a new one for a new request.
void PolledStation::followRequestSlot()
{
    const RequestSlot& slot = gse[link.n].Requests;
    const quint64 wanted = slot.answered ? 0 : slot.serial;
    if (wanted == m_jobSerial)
        return;
    dropJob();
    m_jobSerial = wanted;
    if (wanted != 0)
        m_job = RequestJob::create(*this);
}

void PolledStation::dropJob()
{
    m_jobSerial = 0;
    if (const auto job = std::move(m_job); job && !job->isFinished())
        job->abandon();
    if (link.waiting() == Wait::Request)
        link.endWait();
}

// Zero, keypad and display

void PolledStation::sendZero()
{
    if (gse[link.n].Exclusive)
        return;
    link.send(link.code.ZGW());
    if (link.map.ad_izero > 0)
        TimeoutZero.startOnce(2500ms);
}

void PolledStation::endZero()
{
    TimeoutZero.stop();
    link.send(link.code.DGW());
}

void PolledStation::releaseKeypad()
{
    const Aanduid& map = link.map;
    link.switchCoil(map.ad_irsinput, false);
    for (const int line : {2, 3, 4})
        link.display({}, line);
    link.switchCoil(map.ad_istinput, false);
    link.switchCoil(map.ad_irsinput, true);
    for (const int coil : {map.ad_irsinput, map.ad_istprod, map.ad_istoorsp, map.ad_ireset, map.ad_istokcancel})
        link.switchCoil(coil, false);
}

void PolledStation::resetcyclus()
{
    gse.clearrequest(link.n);
    dropJob();
    // The keypad is the other program's while it serves the bridge.
    if (view.servedBy.isEmpty())
        releaseKeypad();
    gse[link.n].Cyclussen.state = CycleState::None;
    m_silos.reset();
    if (m_cycle)
        m_cycle->reset();
}

void PolledStation::watchErrorLine()
{
    if (!std::exchange(gse[link.n].ErrMess, false))
        return;
    m_errorLineShown = true;
    if (sysvar.timeouterr > 0)
        TimeOutErr.startOnce(std::chrono::seconds(sysvar.timeouterr));
}

int PolledStation::keypadProgress() const
{
    return m_job ? m_job->keypadProgress() : 0;
}

void PolledStation::eraseerror()
{
    watchErrorLine();
    if (m_errorLineShown)
        eraseErrorLine();
}

void PolledStation::eraseErrorLine()
{
    TimeOutErr.stop();
    m_errorLineShown = false;
    link.display({}, sysvar.dsperror);
    appl.errorshown = false;
}

void PolledStation::cyclus_set_outputs_schema(const QString& status)
{
    if (m_cycle)
        m_cycle->cyclus_set_outputs_schema(status);
}

} // namespace quendral
