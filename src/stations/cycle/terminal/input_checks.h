#pragma once

#include "stations/cycle/terminal/input_table.h"

namespace quendral {

/// What a check makes of an answer.
struct InputVerdict {
    /// Nothing when it is not accepted.
    std::optional<TerminalEntry> entry{};
    /// The code of the reason, when there is more to say than "not found".
    QString refusal{};
};

/// Checks an answer, other than a password, to the input at a place in the list. An accepted one can decide the
/// passage's kind, product or badge. An input without a built-in check goes to the dossier's `inputskeybadge.lua`,
/// which sees `identification`, `row` and `typed`, and returns a description, nothing, or "@" and a translation code.
InputVerdict cyclus_inputkeybadge_check(Passage& passage, const TerminalInput& input, int place, const QString& typed);

} // namespace quendral
