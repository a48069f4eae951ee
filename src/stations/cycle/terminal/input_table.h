#pragma once

#include "station_tables/tinputskeybadge.h"
#include "stations/cycle/passage.h"

namespace quendral {

/// At which weighings an input is asked.
enum class AskedAt { First = 1, Second = 2, Both = 3 };

/// Something that a badge terminal can ask.
struct TerminalInput {
    /// Selects the check: "PRODUKT", "SILO".
    QString identification{};
    bool used = false;
    /// The accepted answer stays on the display.
    bool shown = false;
    /// Translation codes.
    QString prompt{};
    QString notFound{};
    /// 0 leaves it to the terminal.
    int length = 0;
    /// Empty for always.
    std::function<bool(const Passage&)> condition{};
    AskedAt weighing = AskedAt::First;
    int order = 99;
    /// The field of the weighing that takes the answer to a site's own input.
    QString target{};
    TerminalField index{};
};

/// The built-in inputs of an indicator and those of the dossier's `inputskeybadge.ini`, in the order of asking.
/// A bad line of that file is reported and skipped.
std::vector<TerminalInput> inputskeybadge_init(const Aanduid& map);

/// What an indicator on TCP asks at its badge terminal: the rows of its table, and nothing of the dossier's file.
std::vector<TerminalInput> tcpInputsKeyBadge(const std::vector<Tinputskeybadge>& table);

} // namespace quendral
