#pragma once

namespace quendral {

/// Registers the framework's own forms, and makes `DoForm` open registered forms.
void registerUi();

/// Gives the application its look, and has messages, notices, progress and failed ticks shown on screen.
void useDesktop();

} // namespace quendral
