#pragma once

#include "stations/cycle/unattended_cycle.h"

namespace quendral {

/// The unattended cycle of an indicator on TCP. It asks for the same things, but a time-out while the driver
/// identifies lets him try again, a blocked photocell sends him back to where he started, the reset input ends it
/// without a light, a barrier or a word, and the weighing stays in `weeg2` for the communication centre to take over.
class TcpCycle final : public UnattendedCycle {
public:
    explicit TcpCycle(PolledStation& station);

protected:
    void askIdentity() override;
    bool cyclus_fotocellen_controle(CycleState next) override;
    void resetPressed() override;
    CycleState siteInput() const override;
    SaveOutcome store() override { return cyclus_save_tcp(passage); }
    QStringList diagnostics() const override;
    void finishAbandoned() override;
};

/// The cycle of the station's kind of indicator.
std::unique_ptr<StationCycle> makeUnattendedCycle(PolledStation& station);

} // namespace quendral
