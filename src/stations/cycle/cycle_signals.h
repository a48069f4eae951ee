#pragma once

#include "stations/outputs/outputs_schema.h"

namespace quendral {

class PolledStation;
struct Passage;

/// The coils, reader outputs and events of the outputs schema that follow the bridge and the phases of a cycle.
class CycleSignals {
public:
    explicit CycleSignals(PolledStation& station);

    OutputsSchema schema;

    void weightRead();
    /// The stability of that weight has come in.
    void coilsRead();

    /// A badge has been accepted.
    void cyclus_start();
    /// Opens the way ahead.
    void weighingDone(bool inbound);
    void weighingStored(const Passage& passage, bool isComplete);
    void cycleEnded();

private:
    void bridgeChanged();
    void switchLogged(int coil, bool on);

    PolledStation& m_station;
    /// "Bridge free": as last read, and as last read with a stable weight.
    bool weegbrugvrij = true;
    bool weegbrugvrij2 = true;
};

} // namespace quendral
