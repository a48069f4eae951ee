#include "stations/indicator/stream_station.h"

#include "stations/indicator/bridge_claim.h"

namespace quendral {

void StreamStation::work()
{
    IndicatorState& indicator = gse[link.n];
    const WeightReading reading = indicator.Weight;
    view.weight = reading.kg;
    view.Stable = reading.stable ? "kg" : "U";
    view.weegstatus = bridgeStatus();
    if (gse.bridgeIsFree(link.n))
        bridgeSeenEmpty(link.n);
    if (reading.stable && indicator.Requests.isOpen(IndicatorRequest::RGW))
        indicator.Requests.answerWith(reading.kg);
    gse.network.writestatus(link.n, view.Stable + '-', reading.kg);
}

void StreamStation::sendZero()
{
    // The command has no address to route it by, and only a Korvalen line sends any.
    if (tSlave[link.n].prot == IndicatorProtocol::Korvalen)
        gse[link.n].post("Z", false);
}

} // namespace quendral
