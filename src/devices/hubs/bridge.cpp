/*
 * Keeps, for each bridge, which stay goes on and which claim owns it, in the BridgeState that the
 * hub gse holds. bridgeWeighs moves the stay with each reading. A BridgeClaim remembers just a
 * bridge and a claim number and compares that number with the state whenever it is asked, so a
 * displaced claim finds out by itself.
 */
#include "devices/hubs/bridge.h"

#include "devices/hubs/gse.h"

namespace quendral {
namespace {

// Numbered across all bridges, so that neither a claim nor a stay of one bridge is ever taken for another's.
quint64 claimsMade = 0;
quint64 staysBegun = 0;

} // namespace

void bridgeWeighs(int n, Decimal kg)
{
    BridgeState& bridge = gse[n].Bridge;
    if (kg.abs() <= gse.Regs(n).ad_nulgewicht) {
        bridge.stay = 0;
    } else if (bridge.stay == 0) {
        // With a zero weight of 20 and a fresh counter, readings of 0, 5000, 12000 and 15 give
        // stay 0, 1, 1 and 0; the next truck gets 2.
        bridge.stay = ++staysBegun;
        // A claim made on an empty bridge adopts the first stay alone; if a later one replaced it,
        // truckLeft() would miss the change of truck.
        if (bridge.claim != 0 && bridge.holderStay == 0)
            bridge.holderStay = bridge.stay;
    }
}

BridgeAnswer BridgeClaim::take(int bridge, WeighAgain again)
{
    // Asked before any release(), which would wipe the record that tells this claim it was
    // displaced.
    if (!takenBy().isEmpty())
        return BridgeAnswer::TakenOver;
    BridgeState& state = gse[bridge].Bridge;
    // Also from a lane that held the bridge when this program lost it.
    if (!state.servedBy.isEmpty()) {
        release();
        return BridgeAnswer::ServedElsewhere;
    }
    if (holds() && m_bridge == bridge)
        return BridgeAnswer::Taken;
    release();
    if (state.claim != 0)
        return BridgeAnswer::Held;
    if (state.stayWasWeighed() && (again == WeighAgain::No || state.weighedBy != m_lane))
        return BridgeAnswer::Weighed;
    hold(bridge);
    return BridgeAnswer::Taken;
}

BridgeAnswer BridgeClaim::takeOver(int bridge)
{
    BridgeState& state = gse[bridge].Bridge;
    if (holds() && m_bridge == bridge)
        return BridgeAnswer::Taken;
    release();
    if (!state.servedBy.isEmpty())
        return BridgeAnswer::ServedElsewhere;
    if (state.claim != 0) {
        // Noted before hold() overwrites the old claim's number.
        state.takenFrom = state.claim;
        state.takenBy = m_lane;
    }
    hold(bridge);
    return BridgeAnswer::Taken;
}

void BridgeClaim::hold(int bridge)
{
    BridgeState& state = gse[bridge].Bridge;
    state.claim = m_claim = ++claimsMade;
    state.holder = m_lane;
    state.holderStay = state.stay;
    m_bridge = bridge;
}

void BridgeClaim::release()
{
    if (m_bridge != 0) {
        BridgeState& state = gse[m_bridge].Bridge;
        // After a takeover the numbers differ, so a displaced claim clears its own notice and
        // leaves the new holder in place.
        if (state.claim == m_claim) {
            state.claim = 0;
            state.holder.clear();
            state.holderStay = 0;
        } else if (state.takenFrom == m_claim) {
            state.takenFrom = 0;
            state.takenBy.clear();
        }
    }
    m_bridge = 0;
    m_claim = 0;
}

void BridgeClaim::releaseWeighed(quint64 stay)
{
    // Marked before release(), because holds() is false afterwards.
    if (holds() && stay != 0) {
        BridgeState& state = gse[m_bridge].Bridge;
        state.weighedStay = stay;
        state.weighedBy = m_lane;
    }
    release();
}

bool BridgeClaim::holds() const
{
    return m_bridge != 0 && gse[m_bridge].Bridge.claim == m_claim;
}

quint64 BridgeClaim::stay() const
{
    return holds() ? gse[m_bridge].Bridge.holderStay : 0;
}

bool BridgeClaim::truckLeft() const
{
    const quint64 own = stay();
    return own != 0 && gse[m_bridge].Bridge.stay != own;
}

QString BridgeClaim::takenBy() const
{
    if (m_bridge == 0)
        return {};
    const BridgeState& state = gse[m_bridge].Bridge;
    return state.takenFrom == m_claim ? state.takenBy : QString();
}

QString BridgeClaim::heldBy(int bridge) const
{
    const BridgeState& state = gse[bridge].Bridge;
    if (state.claim != 0)
        return state.holder;
    if (state.stayWasWeighed())
        return state.weighedBy;
    return state.servedBy;
}

} // namespace quendral
