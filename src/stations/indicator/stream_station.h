#pragma once

#include "stations/indicator/station.h"

namespace quendral {

/// The station of an indicator that sends its weight unasked. It polls nothing and runs no cycle.
class StreamStation final : public Station {
public:
    explicit StreamStation(int n) : Station(n) {}

    /// Such an indicator has no outputs.
    void cyclus_set_outputs_schema(const QString&) override {}

private:
    void work() override;
    void sendZero() override;
};

} // namespace quendral
