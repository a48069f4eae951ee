#pragma once

namespace quendral {

/// Registers the settings forms.
void registerSettings();

/// "Email configuratie", the mail server of what the program sends by itself.
void registerMailServerSettings();

} // namespace quendral
