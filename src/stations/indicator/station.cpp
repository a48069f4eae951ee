#include "stations/indicator/station.h"

#include "devices/lines/stream_line.h"
#include "lib/appl/appl.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "stations/indicator/polled_station.h"
#include "stations/indicator/stream_station.h"

namespace quendral {

std::unique_ptr<Station> Station::create(int n)
{
    if (isStreamProtocol(tSlave[n].prot))
        return std::make_unique<StreamStation>(n);
    return std::make_unique<PolledStation>(n);
}

Station::Station(int n) : link(n)
{
    m_closing = commClosing.subscribe([this] { close(); });
    gse[n].AanduiderForm = this;
    if (!isNetworkClient()) {
        m_hold.emplace(n);
        view.servedBy = gse[n].Bridge.servedBy = m_hold->servedBy();
    }
    CheckTimer.start(gse.polling(n));
}

Station::~Station()
{
    if (gse[link.n].AanduiderForm != this)
        return;
    gse[link.n].AanduiderForm = nullptr;
    gse[link.n].Weight.stable = false;
    gse[link.n].Bridge.servedBy.clear();
    // What the server publishes of the bridge is the serving program's to withdraw.
    if (view.servedBy.isEmpty())
        guarded([this] { gse.network.shutdown(link.n); });
}

void Station::close()
{
    CheckTimer.stop();
    if (const auto close = onClose)
        close();
}

void Station::zero()
{
    if (isNetworkClient())
        gse.network.setzero(link.n);
    else
        sendZero();
}

/// Another lane may hold the bridge, or the truck that a lane weighed may still stand on it: what the bridge reads
/// then tells the operator whether that is a truck or a load left behind that he should zero.
QString Station::bridgeStatus() const
{
    const BridgeState& bridge = gse[link.n].Bridge;
    if (bridge.claim != 0)
        return translated("Bezet door %1").arg(bridge.holder);
    if (bridgeIsFree())
        return KiesTaal("_WEIGHING.WEEGBRUG VRIJ");
    if (bridge.stayWasWeighed() && view.weight)
        return translated("Gewogen door %1, wacht op vrije weegbrug: %2 kg")
            .arg(bridge.weighedBy, view.weight->toString(0));
    return {};
}

void Station::tick()
{
    const IndicatorState& indicator = gse[link.n];
    if (appl.stoptimers) {
        CheckTimer.stop();
        return;
    }
    if (appl.closetouchdsp || indicator.AanduiderForm != this)
        return close();

    view.queued = gse.countcommands(link.n);
    view.statusstring = "Idle";
    view.weegstatus.clear();
    followHold();
    if (!view.servedBy.isEmpty()) {
        servedElsewhere();
    } else if (indicator.OffLine) {
        view.weegstatus = translated("Aanduider off-line gezet door PC");
        view.weight.reset();
        view.Stable = "U";
        rest();
    } else if (isNetworkClient() && gse.network.client_weight_init) {
        followServer();
    } else {
        work();
    }
    // Tried again, it has not answered yet.
    if (indicator.Unheard && view.weegstatus.isEmpty())
        view.weegstatus = translated("Aanduider off-line gezet door PC");
    if (onTick)
        onTick();
}

void Station::followHold()
{
    if (!m_hold)
        return;
    m_hold->refresh();
    gse[link.n].Bridge.servedBy = m_hold->servedBy();
    const bool wasServedElsewhere = !std::exchange(view.servedBy, m_hold->servedBy()).isEmpty();
    if (wasServedElsewhere && view.servedBy.isEmpty()) {
        // On one machine the other program held the indicator's port too: this one's line tries it again, as after
        // the centre's reset, and the indicator is on-line once it answers.
        gse[link.n].putBackOnLine();
        startServing();
    }
}

/// Shows no weight that it does not read, and sends nothing: the indicator is the other program's to ask and switch,
/// and another workstation sees and weighs with the weight through the weighing network.
void Station::servedElsewhere()
{
    IndicatorState& indicator = gse[link.n];
    view.weegstatus = translated("Weegbrug %1 wordt bediend door werkpost %2").arg(link.n).arg(view.servedBy);
    view.weight.reset();
    view.Stable = "U";
    indicator.Weight.stable = false;
    indicator.CommandBuffer.clear();
    indicator.tCommands.clear();
    rest();
}

void Station::followServer()
{
    IndicatorState& indicator = gse[link.n];
    const auto published = gse.network.readweight(link.n);
    const bool served = published && published->online;
    view.weight = served ? published->weight : 0;
    view.Stable = served ? published->status : "U";
    indicator.Weight = {*view.weight, view.isStable()};
    if (published && !served)
        gse.setoffline(link.n);
    bridgeWeighs(link.n, *view.weight);
    if (view.Stable == stableStatus && indicator.Requests.isOpen(IndicatorRequest::RGW)) {
        indicator.Requests.stay = indicator.Bridge.stay;
        indicator.Requests.answerWith(*view.weight);
    }
}

} // namespace quendral
