#pragma once

namespace quendral {

/// The message window, its send dialog and the system-message panel; `showMessageServer` shows the window.
void registerMessageForms();

} // namespace quendral
