#pragma once

#include "devices/hubs/mailbox.h"
#include "devices/hubs/per_device.h"

#include <set>

namespace quendral {

/// The dialogue on one touch display.
struct TouchCycle {
    /// The state in which it starts; the display's station takes it from there.
    enum class State { None = 0, Started = 1 };

    bool running = false;
    QString badge;
    State state = State::None;
    QString language;
    QString plate;
    QString product;
    QString transporter;
    QString weighingNumber;
    Decimal weight;
    int soort = 0; ///< the kind of weighing
    QString customer;
    QString customerName;
    QString destination;
    QString destinationName;
};

/// All that the hub knows of one touch display. Its commands and replies are Modbus RTU frames.
struct TouchDisplayState : DeviceMailbox {
    /// The coils that were on at the last poll.
    std::set<int> tsCoils;
    TouchCycle tsCyclussen;
};

/// The touch displays of the hub, numbered 1 to 9.
class TouchDisplays {
public:
    /// The badge card that gives the defaults of a cycle started on the display itself.
    static constexpr auto displayStartBadge = "999999";

    TouchDisplayState& operator[](int t) { return m_displays[t]; }
    /// The display's map of coils and registers; a blank one when its type is unknown.
    const Touchscreen& RegsTS(int t) const { return tSlaveTS[t].RegsTS; }

    /// Queues a frame of CodeFuncRTU. False when it is empty or its slave is unknown.
    bool setcommandts(const QByteArray& frame, bool exclusive = false);
    QByteArray readcommandts(int t) { return m_displays[t].takeQueued(); }
    QByteArray tsgetresponse(int t);
    int tscountcommands(int t) const { return m_displays[t].queued(); }
    bool tssetoffline(int t);
    /// Starts a cycle, unless one runs.
    void tscyclus(int t, const QString& badgeNumber = displayStartBadge);

private:
    PerDevice<TouchDisplayState> m_displays;
};

} // namespace quendral
