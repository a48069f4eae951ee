#pragma once

#include "weighing/rules/passage/weights.h"

namespace quendral {

/// A stable weight at or below the indicator's zero weight (`ad_nulgewicht`), on either side of zero, is that of an
/// empty bridge: never a vehicle's weighing, whichever screen or cycle reads it.
bool isEmptyBridge(int indicator, Decimal kg);

/// Gets a stable weight from an indicator's station, through the request slot of the hub. It never waits.
class WeightReader {
public:
    WeightReader() = default;
    WeightReader(const WeightReader&) = delete;
    WeightReader& operator=(const WeightReader&) = delete;
    ~WeightReader() { cancel(); }

    /// One step, for each tick of a timer: posts the request, or looks for its answer. Nothing until that has come.
    std::optional<Weight> poll(int indicator);

    /// Withdraws the request, so that its answer reaches nobody else, and starts afresh.
    void cancel();

private:
    void post(int indicator);
    bool WaitRequest() const;

    int m_asked = 0;
    quint64 m_serial = 0;
    int m_request_rgw = 0; ///< how often the slot was found busy
};

} // namespace quendral
