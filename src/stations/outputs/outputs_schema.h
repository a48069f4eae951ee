#pragma once

#include <QString>

#include <memory>

namespace quendral {

/// The rules by which a station switches coils, reader outputs and cameras, and mirrors inputs: those of its
/// indicator, or during a cycle those of the badge. Nothing here waits, and a failing script is reported, not raised.
class OutputsSchema {
public:
    /// Loads the schema of indicator `n`.
    explicit OutputsSchema(int n);
    ~OutputsSchema();

    /// Uses the schema with this code in place of the indicator's; an empty or unknown code goes back to that.
    void useBadgeSchema(const QString& code);

    /// Applies the rules for an event: "A" or "D" for a coil that came on or went off, or a phase of a weighing.
    void cyclus_set_outputs_schema(const QString& event, int coil = 0);
    /// One pass of the rules that mirror inputs.
    void cyclus_copy_inputs_schema();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace quendral
