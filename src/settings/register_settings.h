#pragma once

namespace quendral {

/// Registers the settings forms.
void registerSettings();

} // namespace quendral
