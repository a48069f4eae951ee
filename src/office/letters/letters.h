#pragma once

namespace quendral {

/// The standard letters.
void registerLetters();
/// The settings of a merge.
void registerMergeSettings();

} // namespace quendral
