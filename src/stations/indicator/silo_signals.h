#pragma once

#include "stations/indicator/indicator_link.h"

namespace quendral {

class StationCycle;

/// Turns the coils of the silos and of their loader into calls of the cycle.
class SiloSignals {
public:
    explicit SiloSignals(IndicatorLink& link);

    void coilChanged(StationCycle& cycle, const QString& event, int coil) const;
    /// Follows the loader's done signal in a fresh picture of the coils.
    void coilsRead(StationCycle& cycle);
    /// Empties the queue at the loader and takes its done signal back.
    void reset();

private:
    void awaitFilledWeight(StationCycle& cycle);

    IndicatorLink& m_link;
    /// The silos that have an approval coil, by their detection coil.
    std::map<int, QString> tSiloStatusCoils;
    /// The done signal as last seen.
    bool morsenhove_waitok = false;
    bool m_awaitsWeight = false;
};

} // namespace quendral
