#pragma once

#include "devices/hubs/comm_closing.h"
#include "stations/indicator/indicator_link.h"
#include "stations/indicator/workstation_hold.h"

namespace quendral {

/// What a station shows.
struct StationView {
    /// Nothing until the indicator has given one, and while it is off-line.
    std::optional<Decimal> weight;
    /// "kg" for stable or "U", then "O" for overload or "-".
    QString Stable;
    /// The status line ("weegstatus": weighing status).
    QString weegstatus;
    /// What the poll waits for.
    QString statusstring;
    /// The last reply and the last keypad input, masked where they may hold a PIN.
    QString answer;
    QString gseinput;
    /// The commands that were waiting at the start of the tick.
    int queued = 0;
    /// The program that serves the bridge while this one may not; empty while this one serves it.
    QString servedBy;

    bool isStable() const { return Stable.startsWith("kg"); }
    bool isOverloaded() const { return Stable.endsWith(u'O'); }
};

/// Keeps the hub's picture of one indicator current and answers the requests for it, a tick at a time.
/// It is the indicator's `AanduiderForm` from its creation until it is destroyed or another takes its place.
class Station : public IndicatorStation {
public:
    ~Station() override;

    /// The station for the indicator's protocol.
    static std::unique_ptr<Station> create(int n);

    IndicatorLink link;
    StationView view;
    /// The service switch that shows the active coils at every poll.
    bool showcoils = false;

    /// Asks the indicator, or on a network client the server, to take the present load for zero.
    void zero();

    /// After every tick.
    std::function<void()> onTick;
    /// The communication is closing; this may destroy the station.
    std::function<void()> onClose;

protected:
    explicit Station(int n);

    /// A tick while the indicator is on-line and ours to talk to.
    virtual void work() = 0;
    /// A tick while it is off-line.
    virtual void rest() {}
    virtual void sendZero() = 0;
    /// This program has begun to serve the bridge after another one did.
    virtual void startServing() {}

    bool bridgeIsFree() const { return view.weight && gse.bridgeIsFree(link.n); }
    /// The status line when there is nothing else to say.
    QString bridgeStatus() const;

private:
    void tick();
    /// Takes the bridge when it is free, and says who serves it otherwise.
    void followHold();
    void servedElsewhere();
    void followServer();
    void close();

    /// A client of the weighing network serves no bridge, and weighs with what the server publishes.
    std::optional<WorkstationHold> m_hold;

    Timer CheckTimer{[this] { tick(); }};
    CommClosing::Subscription m_closing;
};

} // namespace quendral
