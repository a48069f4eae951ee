#pragma once

#include "platform/base/clock.h"

namespace quendral {

struct Outputs;

/// Mirrors an input of a badge reader, or a coil of another indicator, into a coil, with a delay each way.
class InputCopy {
public:
    static constexpr int count = 3;

    struct Rule {
        Rule() = default;
        Rule(const Outputs& schema, int number);

        int device = 0; ///< 0: no rule
        bool isIndicator = false;
        int input = 0;
        int coil = 0;
        Milliseconds offDelay{};
        Milliseconds onDelay{};

        bool operator==(const Rule&) const = default;
    };

    /// One pass. The first with a rule copies at once.
    void copy(const Rule& rule, int indicator);

private:
    Rule m_rule;
    /// What was copied last.
    bool m_mirror = false;
    Milliseconds m_verifiedAt{};
    std::optional<Milliseconds> m_differsSince;
};

/// Queues the command for a coil, unless it was in that state at the last poll. True when it did.
bool bringCoil(int indicator, int coil, bool on);

} // namespace quendral
