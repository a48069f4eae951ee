#pragma once

#include "platform/expr/isolated_script.h"
#include "stations/cycle/terminal/input_table.h"
#include "stations/outputs/station_script.h"

namespace quendral {

/// What a check makes of an answer.
struct InputVerdict {
    /// Nothing when it is not accepted.
    std::optional<TerminalEntry> entry{};
    /// The code of the reason, when there is more to say than "not found".
    QString refusal{};
};

/// Checks an answer, other than a password, to the input at a place in the list. An accepted one can decide the
/// passage's kind, product or badge. An input without a built-in check goes to the dossier's `inputskeybadge.lua`
/// (startSiteCheck()); here it is not accepted.
InputVerdict cyclus_inputkeybadge_check(Passage& passage, const TerminalInput& input, int place, const QString& typed);

bool hasBuiltInCheck(const TerminalInput& input);

/// Starts the dossier's `inputskeybadge.lua` on an answer, in a process of its own so that the lane goes on meanwhile.
/// It sees `identification`, `row` and `typed`, and returns a description, nothing, or "@" and a translation code:
/// siteVerdict() reads that. Null when the dossier has no such script.
std::unique_ptr<IsolatedScript> startSiteCheck(const QString& identification, int place, const QString& typed,
                                               IsolatedScript::Done done);
InputVerdict siteVerdict(const Value& result, const QString& typed);

} // namespace quendral
