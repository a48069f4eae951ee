/*
 * Switches coils and reader outputs and sends events to the outputs schema as the bridge fills and
 * empties and as a cycle moves on. Each weight read is compared with the last state of the bridge,
 * and only a change has effects; the stable event waits until the coils have been read too. The
 * calls for the phases of a cycle work beside this, and the two meet in the status coils, which go
 * on after a weighing and off once the bridge is free.
 */
#include "stations/cycle/cycle_signals.h"

#include "devices/hubs/badge.h"
#include "schema/codes/badges.h"
#include "stations/cycle/passage.h"
#include "stations/indicator/polled_station.h"
#include "weighing/rules/access/outputs.h"

namespace quendral {
namespace {

/// The events of an outputs schema that come from the bridge.
constexpr auto loadedEvent = "G";
constexpr auto stableEvent = "S";
constexpr auto freeEvent = "Z";

} // namespace

CycleSignals::CycleSignals(PolledStation& station) : schema(station.link.n), m_station(station) {}

void CycleSignals::weightRead()
{
    // The exchange stores the new state before bridgeChanged() reads it. As the state starts as
    // free, a bridge that is loaded at the first reading counts as a change and an empty one does
    // not.
    const bool isFree = gse.bridgeIsFree(m_station.link.n);
    if (std::exchange(weegbrugvrij, isFree) != isFree)
        bridgeChanged();
}

void CycleSignals::bridgeChanged()
{
    const IndicatorLink& link = m_station.link;
    const Aanduid& map = link.map;
    // Set on a change in either direction; weighingDone() clears it, so it stays false until the
    // bridge next changes.
    m_station.weegbrug_vrij_na_weging = true;
    if (link.isOn(map.ad_omanwg) && (!weegbrugvrij || map.ad_omanda))
        link.switchCoil(map.ad_omanwg, false);
    // This coil and the reader output below are on while the bridge is loaded and off while it is
    // free.
    link.switchCoil(map.ad_owbvrij, !weegbrugvrij);
    if (map.ad_badgelezer > 0 && map.ad_badge_output_nulgewicht > 0)
        BadgeOutput(map.ad_badgelezer, map.ad_badge_output_nulgewicht,
                    weegbrugvrij ? OutputAction::Off : OutputAction::On);
    schema.cyclus_set_outputs_schema(weegbrugvrij ? freeEvent : loadedEvent);
    if (!weegbrugvrij)
        return;

    gse.messageadd("Weegbrug vrij");
    for (const auto& [number, coil] : {std::pair(1, map.ad_cautostatus1), std::pair(2, map.ad_cautostatus2)}) {
        if (link.isOn(coil)) {
            link.switchCoil(coil, false);
            gse.messageadd(QString("Auto status %1 : Deactivate").arg(number));
        }
    }
}

void CycleSignals::coilsRead()
{
    // A load gives one stable event: if it moves and settles again, both flags are still equal and
    // nothing is sent.
    if (weegbrugvrij2 == weegbrugvrij || !m_station.link.isOn(m_station.link.map.ad_ostab))
        return;
    // Also remembered for a free bridge, without an event, so that the next load counts as a
    // change again.
    weegbrugvrij2 = weegbrugvrij;
    if (!weegbrugvrij)
        schema.cyclus_set_outputs_schema(stableEvent);
}

void CycleSignals::cyclus_start()
{
    const IndicatorLink& link = m_station.link;
    link.switchCoil(link.map.ad_cautostatus1, false);
    link.switchCoil(link.map.ad_cautostatus2, false);
    link.switchCoil(link.map.ad_oshowdisplay, true);
    link.switchCoil(link.map.ad_oshowdisplay2, false);
}

void CycleSignals::weighingDone(bool inbound)
{
    const IndicatorLink& link = m_station.link;
    m_station.weegbrug_vrij_na_weging = false;
    m_station.lane.release(inbound);
    link.switchCoil(link.map.ad_cautostatus1, true);
    link.switchCoil(link.map.ad_cautostatus2, true);
}

void CycleSignals::weighingStored(const Passage& passage, bool isComplete)
{
    if (!isComplete) {
        // A pulse: the coil goes off again right after it went on.
        switchLogged(passage.map.ad_autocyclus_1stwg, true);
        m_station.link.switchCoil(passage.map.ad_autocyclus_1stwg, false);
    }
    if (passage.fromReader()) {
        const Badgepar& reader = badge.ParRec(passage.row.reader);
        // The output for this weighing comes first, then the one that serves both weighings. They
        // go to the reader named for outputs or, without one, to the reader of the passage.
        for (const int output :
             {isComplete ? reader.bp_output_weging2 : reader.bp_output_weging1, reader.bp_output_weging}) {
            if (output > 0)
                BadgeOutput(isDeviceNumber(reader.bp_output_reader) ? reader.bp_output_reader : passage.row.reader,
                            output);
        }
        if (reader.bp_richting == Richting::In || reader.bp_richting == Richting::Out)
            schema.cyclus_set_outputs_schema(reader.bp_richting);
    }
    schema.cyclus_set_outputs_schema(isComplete ? Richting::SecondWeighing : Richting::FirstWeighing);
}

void CycleSignals::cycleEnded()
{
    switchLogged(m_station.link.map.ad_oshowdisplay, false);
    switchLogged(m_station.link.map.ad_oshowdisplay2, true);
    schema.useBadgeSchema({});
}

// Coil 0 means that there is none. A command that fails is logged as "ERROR" and not repeated
// here.
void CycleSignals::switchLogged(int coil, bool on)
{
    if (coil == 0)
        return;
    const QByteArray frame = on ? m_station.link.code.SCL(coil) : m_station.link.code.DCL(coil);
    const QString outcome = gse.setcommand(frame) ? QString::fromLatin1(frame).trimmed() : "ERROR";
    gse.messageadd((on ? "Set Coil " : "Deactivate Coil ") + outcome + ' ' + now().timeText());
}

} // namespace quendral
