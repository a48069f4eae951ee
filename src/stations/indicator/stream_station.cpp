#include "stations/indicator/stream_station.h"

namespace quendral {

void StreamStation::work()
{
    IndicatorState& indicator = gse[link.n];
    const WeightReading reading = indicator.Weight;
    view.weight = reading.kg;
    view.Stable = reading.stable ? "kg" : "U";
    view.weegstatus = bridgeStatus();
    bridgeWeighs(link.n, reading.kg);
    if (reading.stable && indicator.Requests.isOpen(IndicatorRequest::RGW)) {
        indicator.Requests.stay = indicator.Bridge.stay;
        indicator.Requests.answerWith(reading.kg);
    }
    gse.network.writestatus(link.n, view.Stable + '-', reading.kg);
}

void StreamStation::sendZero()
{
    // The command has no address to route it by, and only a Korvalen line sends any.
    if (tSlave[link.n].prot == IndicatorProtocol::Korvalen)
        gse[link.n].post("Z", false);
}

} // namespace quendral
