#pragma once

#include <QString>

namespace quendral {

/// The right to a bridge's weight, for one cycle at a time: a badge or keypad cycle of the bridge itself (whatever
/// started it: a reader, a kiosk, a push button, over a serial line or TCP) or that of a touch display standing at it.
/// A cycle holds it from its start until its weighing is stored or it ends; another that finds it held tells its driver
/// to wait. It dies with its owner, so a cycle that is cancelled, times out or is closed never leaves the bridge held,
/// and one whose program is killed takes its claim along.
///
/// After a stored weighing the truck may still stand on the bridge: until the station has seen the bridge empty, only
/// the lane that weighed it may take the bridge again, as its own settings allow.
class BridgeClaim {
public:
    /// `lane` names the way to weigh, for the log and to tell a lane from the others: "cyclus 1", "touchdisplay 2".
    explicit BridgeClaim(QString lane) : m_lane(std::move(lane)) {}
    ~BridgeClaim() { release(); }
    BridgeClaim(const BridgeClaim&) = delete;
    BridgeClaim& operator=(const BridgeClaim&) = delete;

    /// True while this claim holds the bridge, which it takes now if it may.
    bool take(int bridge);
    /// Gives the bridge back; nothing when it does not hold it.
    void release();
    /// The same after its weighing was stored: that truck is the weighed one until the bridge is seen empty.
    void releaseWeighed();
    bool holds() const;
    /// The lane that keeps the bridge from this one, or whose weighed truck stands on it.
    QString heldBy(int bridge) const;

    const QString& lane() const { return m_lane; }

private:
    void giveBack(bool weighed);

    QString m_lane;
    int m_bridge = 0;
    quint64 m_claim = 0;
};

/// The station of a bridge has seen it empty: no weighed truck is left there.
void bridgeSeenEmpty(int bridge);

} // namespace quendral
