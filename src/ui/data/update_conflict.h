#pragma once

#include <vector>

namespace quendral {

class Record;

enum class Settled {
    NoneFound, ///< No field of these records was changed on both sides.
    Postponed, ///< The user cancelled; the records are as they were.
    Done,      ///< The records hold what the user chose, and can be written.
};

/// Shows the fields that another workstation changed as well since these records were read, and lets the user choose
/// whose values stand. It writes nothing.
Settled settleConflicts(const std::vector<Record*>& records);

} // namespace quendral
