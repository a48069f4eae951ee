#pragma once

#include "devices/hubs/indicator.h"

#include <functional>
#include <memory>

namespace quendral {

class PolledStation;

/// The unattended cycle of one station, with the outputs schema and the silos that go with it: what the poll calls.
/// Each call comes from a tick, so none may wait.
class StationCycle {
public:
    virtual ~StationCycle() = default;

    /// One step; on every tick while the indicator's cycle runs.
    virtual void docyclus() = 0;
    /// On every tick while it does not: forgets the weight and the way of identification.
    virtual void idle() = 0;
    /// The station has reset the keypad and the cycle's state: drops the waits.
    virtual void reset() = 0;

    /// After every weight that is read.
    virtual void weightRead() = 0;
    /// After every poll of the coils, before the changes are reported.
    virtual void cyclus_copy_inputs_schema() = 0;
    /// Applies the rules for an event: "A" or "D" for a coil that came on or went off, or a phase of a weighing.
    virtual void cyclus_set_outputs_schema(const QString& event, int coil = 0) = 0;
    /// The detection coil of a silo came on ("A") or went off ("D").
    virtual void silostatuscoilchanged(const QString& event, int coil, const QString& silo) = 0;
    /// The silo loader has finished an order; a loader that weighs says how much it filled.
    virtual void fillingDone(std::optional<Decimal> filled) = 0;
    /// Another lane weighs on the bridge, and this cycle waits for it.
    virtual bool waitsForBridge() const { return false; }
};

/// Gives each polled station its cycle. While this is empty, stations serve operators only.
extern std::function<std::unique_ptr<StationCycle>(PolledStation&)> makeStationCycle;

/// The status line of a running cycle; empty in the states that pass at once. One that waits for the bridge names the
/// lane or the workstation that holds it.
QString cycleStatus(const WeighingCycle& cycle, bool waitsForBridge = false, const QString& heldBy = {});

} // namespace quendral
