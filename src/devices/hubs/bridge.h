#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

/// The picture of one bridge that its station keeps, and that every lane and the weighing screen go by: none of them
/// tests the weight for itself.
///
/// A stay is one truck's time on the bridge. It begins when the weight rises above the indicator's zero weight and ends
/// when the weight falls back into it, stable or not; only the station moves it, from each weight that it reads
/// (`bridgeWeighs`). Every weight that the station hands out names the stay that it belongs to (`RequestSlot::stay`),
/// and every weighing stored takes the weight of one stay, which its lane then marks weighed: that truck is not weighed
/// again, by any lane or the operator, until it has left.
///
/// One lane at a time holds the bridge, through a `BridgeClaim`. Only the operator takes it from another lane, after
/// he answered that he should; that lane sees it and ends its cycle. While another workstation serves the bridge
/// (`servedBy`), nobody here weighs on it.
struct BridgeState {
    /// The stay that goes on now; 0 while the bridge is empty, and before the station has read its first weight.
    quint64 stay = 0;
    /// The claim that holds the bridge and its lane; 0 and empty while nobody holds it.
    quint64 claim = 0;
    QString holder;
    /// The stay of the holder's truck: the one that went on when it took the bridge, or else the first that began
    /// after; 0 while none has.
    quint64 holderStay = 0;
    /// The stay that was weighed last and the lane that weighed it. While that stay goes on, the truck on the bridge
    /// has been weighed.
    quint64 weighedStay = 0;
    QString weighedBy;
    /// The claim that the operator took the bridge from, and who took it, until that claim has let go.
    quint64 takenFrom = 0;
    QString takenBy;
    /// The workstation that serves this bridge when it is not this program; empty while this program serves it.
    QString servedBy;

    bool isEmpty() const { return stay == 0; }
    /// The truck on the bridge now was weighed already.
    bool stayWasWeighed() const { return stay != 0 && weighedStay == stay; }
};

/// The station of bridge `n` read `kg` from its indicator: a stay begins when it rises above the zero weight, and
/// ends when it falls back into it.
void bridgeWeighs(int n, Decimal kg);

/// Why a lane may not weigh on a bridge now.
enum class BridgeAnswer {
    Taken,           ///< the claim holds the bridge
    Held,            ///< another lane holds it
    Weighed,         ///< the truck that stands on it was weighed in this stay: it must drive off first
    ServedElsewhere, ///< another workstation serves the bridge
    TakenOver,       ///< the operator took the bridge from this claim: its lane ends what it was doing
};

/// Whether the lane may weigh the truck that it weighed already, while that truck has not left.
enum class WeighAgain { No, Allowed };

/// One lane's right to a bridge's weight: a badge or keypad cycle of the bridge itself (whatever started it: a reader,
/// a kiosk, a push button, over a serial line or TCP), a touch display standing at it, or the operator's weighing
/// screen. A lane holds it from its start until its weighing is stored or it ends; the claim dies with its owner, so a
/// cycle that is cancelled, times out or is closed never leaves the bridge held, and one whose program is killed takes
/// its claim along.
///
/// A claim weighs one truck: the stay that goes on when it takes the bridge, or else the first that begins while it
/// holds it, as the station notes. Once that stay has ended (`truckLeft`), the truck is gone, and no weight of a later
/// stay is its truck's.
class BridgeClaim {
public:
    /// `lane` names the lane in the user's words, as the dock and the log show it: "touchdisplay 2".
    explicit BridgeClaim(QString lane) : m_lane(std::move(lane)) {}
    ~BridgeClaim() { release(); }
    BridgeClaim(const BridgeClaim&) = delete;
    BridgeClaim& operator=(const BridgeClaim&) = delete;

    /// Takes the bridge, or keeps it: asked at every tick for as long as the lane needs it.
    /// Refused while another lane holds it, another workstation serves it, or its truck was weighed in this stay (by
    /// any lane; by this lane itself too unless `again` allows it). Once the operator took the bridge from it, it says
    /// so until it is released.
    BridgeAnswer take(int bridge, WeighAgain again = WeighAgain::No);
    /// The operator's: takes the bridge even from the lane that holds it, and whatever was weighed in this stay; that
    /// lane learns it from `takenBy()`. Refused only while another workstation serves the bridge.
    BridgeAnswer takeOver(int bridge);
    /// Gives the bridge back; nothing when it does not hold it.
    void release();
    /// Gives it back after a weighing that took the weight of `stay` was stored: that stay's truck is weighed.
    void releaseWeighed(quint64 stay);

    bool holds() const;
    /// The stay of this claim's truck while it holds the bridge; 0 while none has begun since it took it.
    quint64 stay() const;
    /// This claim's truck has left the bridge: its stay has ended.
    bool truckLeft() const;
    /// A weight that the station handed out belongs to this claim's truck.
    bool isOwnWeight(quint64 weightStay) const { return weightStay != 0 && weightStay == stay(); }
    /// The lane that took the bridge from this claim; empty unless the operator did.
    QString takenBy() const;
    /// Who keeps the bridge from this claim: the lane that holds it, else the lane whose weighed truck stands on it,
    /// else the workstation that serves it. Empty when nobody does.
    QString heldBy(int bridge) const;

    const QString& lane() const { return m_lane; }

private:
    void hold(int bridge);

    QString m_lane;
    int m_bridge = 0;
    quint64 m_claim = 0;
};

} // namespace quendral
