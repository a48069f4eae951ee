/*
 * Settles who may use a bridge through one shared record per bridge in gse. Each successful new
 * claim gets the next number, starting at 1 because 0 means free, and an owner holds the bridge
 * only while its own number stands in the record. An outdated claim therefore cannot clear a later
 * one.
 */
#include "stations/indicator/bridge_claim.h"

#include "devices/hubs/gse.h"

namespace quendral {
namespace {

quint64 claimsMade = 0;

} // namespace

bool BridgeClaim::take(int bridge)
{
    if (holds() && m_bridge == bridge)
        return true;
    release();
    BridgeHold& hold = gse[bridge].Bridge;
    // After lane A stored a weighing, A may take the bridge again, but B is refused until
    // bridgeSeenEmpty().
    if (hold.claim != 0 || (!hold.weighedBy.isEmpty() && hold.weighedBy != m_lane))
        return false;
    hold.claim = m_claim = ++claimsMade;
    hold.holder = m_lane;
    m_bridge = bridge;
    return true;
}

void BridgeClaim::release()
{
    giveBack(false);
}

void BridgeClaim::releaseWeighed()
{
    giveBack(true);
}

void BridgeClaim::giveBack(bool weighed)
{
    if (holds()) {
        BridgeHold& hold = gse[m_bridge].Bridge;
        hold.claim = 0;
        hold.holder.clear();
        if (weighed)
            hold.weighedBy = m_lane;
    }
    m_bridge = 0;
    m_claim = 0;
}

bool BridgeClaim::holds() const
{
    return m_bridge != 0 && gse[m_bridge].Bridge.claim == m_claim;
}

QString BridgeClaim::heldBy(int bridge) const
{
    const BridgeHold& hold = gse[bridge].Bridge;
    return hold.claim != 0 ? hold.holder : hold.weighedBy;
}

void bridgeSeenEmpty(int bridge)
{
    gse[bridge].Bridge.weighedBy.clear();
}

} // namespace quendral
