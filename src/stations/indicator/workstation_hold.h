#pragma once

#include "platform/base/clock.h"
#include "platform/db/lock.h"

#include <QString>

#include <functional>
#include <optional>

namespace quendral {

/// The name of a bridge's hold in the dossier: "weegbrug 1". The site simulation, whose workstations each play bridges
/// of their own under the same numbers, names them apart.
extern std::function<QString(int bridge)> bridgeHoldName;

/// The right to serve a bridge, for one program at a time among all that open it on one dossier. It is a lock in the
/// dossier, which the engine takes from a program that is killed or loses its server; beside it, the one that took it
/// writes its name, which the others show and which names nobody once its lock is gone. A program that does not serve
/// the bridge asks again every few seconds, and serves it once the other stops or dies. It never waits.
class WorkstationHold {
public:
    /// How long a program that was refused waits before it asks again.
    static constexpr Milliseconds retryInterval = 3s;

    /// Asks for the hold at once. While the device windows open together, the holds that they take write their names
    /// as the last of them has opened, in one transaction.
    explicit WorkstationHold(int bridge);
    WorkstationHold(const WorkstationHold&) = delete;
    WorkstationHold& operator=(const WorkstationHold&) = delete;
    ~WorkstationHold();

    /// At every tick: notices a hold that was lost, and asks again for one that was refused once its interval is up.
    void refresh();
    /// Asks now, whatever the interval.
    void retry();
    bool serves() const { return m_lock.has_value(); }
    /// The program that serves the bridge while this one does not: its workstation, with its process when it runs on
    /// this same workstation. Empty while this one serves the bridge.
    const QString& servedBy() const { return m_servedBy; }

private:
    void askServer();
    void writeName() const;
    static void writeNamesOwed();
    QString nameOfHolder() const;

    int m_bridge = 0;
    QString m_name;
    std::optional<Lock> m_lock;
    QString m_servedBy;
    /// The hold was taken while the server could not be written to.
    bool m_nameOwed = false;
    Milliseconds m_nextTry{0};
};

} // namespace quendral
