#include "stations/indicator/workstation_hold.h"

#include "devices/centre/device_windows.h"
#include "lib/appl/appl.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/base/os/system.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"
#include "schema/weegbrug_werkpost.h"

#include <QCoreApplication>

namespace quendral {
namespace {

Milliseconds monotonicNow()
{
    return Clock::current().monotonic();
}

/// The holds taken while the device windows open together, whose names are still to be written.
std::vector<WorkstationHold*> namesOwed;

} // namespace

std::function<QString(int bridge)> bridgeHoldName = [](int bridge) { return QString("weegbrug %1").arg(bridge); };

WorkstationHold::WorkstationHold(int bridge) : m_bridge(bridge), m_name(bridgeHoldName(bridge))
{
    retry();
}

WorkstationHold::~WorkstationHold()
{
    std::erase(namesOwed, this);
}

void WorkstationHold::refresh()
{
    if (m_lock && !m_nameOwed && monotonicNow() >= m_nextTry)
        askServer();
    if (m_lock && !m_lock->isHeld()) {
        // Someone else took it while the server was out of reach.
        m_lock.reset();
        logInfo(QString("Weegbrug %1: de werkpost is de weegbrug kwijt").arg(m_bridge));
        retry();
    } else if ((!m_lock || m_nameOwed) && monotonicNow() >= m_nextTry) {
        retry();
    }
}

void WorkstationHold::retry()
{
    m_nextTry = monotonicNow() + retryInterval;
    try {
        if (!m_lock) {
            m_lock = Lock::tryTake(m_name);
            m_nameOwed = m_lock.has_value();
        }
        if (!m_lock) {
            m_servedBy = nameOfHolder();
            return;
        }
        m_servedBy.clear();
        if (m_nameOwed && openingDeviceWindows()) {
            // Each commit waits for the disk: the holds of one start write their names together.
            if (namesOwed.empty())
                whenDeviceWindowsOpen(writeNamesOwed);
            if (std::ranges::find(namesOwed, this) == namesOwed.end())
                namesOwed.push_back(this);
            return;
        }
        if (m_nameOwed)
            writeName();
        m_nameOwed = false;
    } catch (const ConnectionLostError& lost) {
        // The server may be back at the next try; till then this program serves the bridge only if it held it.
        if (!m_lock && m_servedBy.isEmpty())
            m_servedBy = "?";
        logInfo(QString("Weegbrug %1: %2").arg(m_bridge).arg(lost.what()));
    }
}

/// A connection that was lost is made again only by a statement, and only then does it learn whether its lock is still
/// its own: an idle station asks one now and then, or two programs would serve the bridge after a server restart.
void WorkstationHold::askServer()
{
    m_nextTry = monotonicNow() + retryInterval;
    try {
        exists(Weegbrug_werkpost::naam, m_name);
    } catch (const ConnectionLostError&) {
        // Nobody can take the hold while the server is out of reach; the next question may reach it.
    }
}

/// What others show; a program that was killed leaves it behind, and its lock then names nobody.
void WorkstationHold::writeName() const
{
    Weegbrug_werkpost row;
    row.ww_naam = m_name;
    row = find(Weegbrug_werkpost::naam, m_name).value_or(row);
    row.ww_aanduider = m_bridge;
    row.ww_werkstation = appl.machine;
    row.ww_gebruiker = systemUserName();
    row.ww_proces = static_cast<int>(QCoreApplication::applicationPid());
    row.ww_sinds = now();
    save(row);
}

/// Those that cannot be written now are written by their holds' next tries.
void WorkstationHold::writeNamesOwed()
{
    const std::vector<WorkstationHold*> holds = std::exchange(namesOwed, {});
    try {
        // The names mean nothing without the locks, which die with the program: their commit need not wait for the
        // disk, as the start would.
        runFleetingTransaction([&] {
            for (const WorkstationHold* hold : holds)
                hold->writeName();
        });
    } catch (const ConnectionLostError& lost) {
        logInfo(QString("Weegbrug: %1").arg(lost.what()));
        return;
    }
    for (WorkstationHold* hold : holds)
        hold->m_nameOwed = false;
}

QString WorkstationHold::nameOfHolder() const
{
    const auto row = find(Weegbrug_werkpost::naam, m_name);
    if (!row || isBlank(row->ww_werkstation))
        return "?";
    const QString machine = trimSpaces(row->ww_werkstation);
    // Two programs of one workstation are told apart by their processes.
    if (machine.compare(appl.machine, Qt::CaseInsensitive) == 0)
        return translated("%1 (proces %2)").arg(machine).arg(row->ww_proces);
    return machine;
}

} // namespace quendral
