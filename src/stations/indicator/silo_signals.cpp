/*
 * Turns coil readings into calls of the cycle: changes of a silo's detection coil pass straight
 * through, while the loader's done signal is followed from one reading to the next. When that
 * signal rises, the filling is reported at once without a weight, or, if the setting asks for one,
 * after a register has been read over one or more polls.
 */
#include "stations/indicator/silo_signals.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/silo.h"
#include "stations/indicator/station_cycle.h"

namespace quendral {
namespace {

constexpr int filledWeightRegister = 40004;

} // namespace

SiloSignals::SiloSignals(IndicatorLink& link) : m_link(link)
{
    for (const Silo& silo : Cursor<Silo>().all()) {
        // A silo with either coil at 0 is left out, and where two share a detection coil,
        // `emplace` keeps the first.
        if (silo.sl_detectie_coil > 0 && silo.sl_toelating_coil > 0)
            tSiloStatusCoils.emplace(silo.sl_detectie_coil, silo.sl_nr);
    }
}

void SiloSignals::coilChanged(StationCycle& cycle, const QString& event, int coil) const
{
    if (const auto silo = tSiloStatusCoils.find(coil); silo != tSiloStatusCoils.end())
        cycle.silostatuscoilchanged(event, coil, silo->second);
}

void SiloSignals::coilsRead(StationCycle& cycle)
{
    const bool isDone = m_link.isOn(m_link.map.ad_owaitok);
    // The exchange stores the new state and yields the old, so readings off, on, on, off, on enter
    // this block at the second and fifth only.
    if (!std::exchange(morsenhove_waitok, isDone) && isDone) {
        m_awaitsWeight = sysvar.autocyclus_vulcyclus_1aanduider;
        if (m_awaitsWeight) {
            m_link.markUnread(filledWeightRegister);
        } else {
            gse.registerclear(m_link.n, filledWeightRegister);
            cycle.fillingDone({});
            m_link.switchCoil(m_link.map.ad_owaitok, false);
        }
    }
    if (isDone && m_awaitsWeight)
        awaitFilledWeight(cycle);
}

void SiloSignals::awaitFilledWeight(StationCycle& cycle)
{
    // Asks again at each poll while the done signal stands, and returns rather than waits, since
    // this runs within a tick.
    if (!m_link.wasRead(filledWeightRegister)) {
        m_link.send(m_link.code.RRG(filledWeightRegister));
        showNotice(translated("wachten op gevuld gewicht"));
        return;
    }
    m_awaitsWeight = false;
    cycle.fillingDone(gse.register_value(m_link.n, filledWeightRegister, "Int16").number());
    gse.registerclear(m_link.n, filledWeightRegister);
}

void SiloSignals::reset()
{
    // Without a done coil in the map nothing is reset, the badge list included.
    if (m_link.map.ad_owaitok == 0)
        return;
    appl.morsenhove_badge_list.clear();
    m_link.switchCoil(m_link.map.ad_owaitok, false);
    if (sysvar.autocyclus_vulcyclus_1aanduider)
        gse.registerclear(m_link.n, filledWeightRegister);
}

} // namespace quendral
