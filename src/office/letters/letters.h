#pragma once

#include "platform/base/value.h"
#include "ui/controls/choices.h"

#include <optional>

namespace quendral {

/// Where a mail merge goes and what it makes, in the word processor's numbers.
struct MergeSettings {
    /// 0: a new document.
    int destination = 0;
    /// 0: letters; 3: a catalogue.
    int documentKind = 0;
    /// The print event to print as automatically.
    Value printEvent;
};

/// Asks how to merge, offering those print events (text, code); nothing when the user cancels.
std::optional<MergeSettings> runMergeSettings(Choices printEvents = {});

/// The standard letters.
void registerLetters();
/// The settings of a merge.
void registerMergeSettings();

} // namespace quendral
