#pragma once

namespace quendral {

/// The forms that show, import, correct and print the unattended weighings that wait in `weeg2`.
void registerBufferForms();

} // namespace quendral
