#pragma once

namespace quendral {

/// Registers the printing forms, and has reports speak the user's language.
void registerPrinting();

/// Ctrl+R: switches the mode in which list dialogs offer to edit their report.
void ModifyReport();

/// Alt+P: opens a site's own printer form, when it has one.
void Printers_Setup();

} // namespace quendral
