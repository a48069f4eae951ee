#pragma once

namespace quendral {

/// The forms that run the export and import definitions of all tables.
void registerRunForms();
/// The editor of the definitions and its dialogs.
void registerImportExport();

} // namespace quendral
