#pragma once

namespace quendral {

/// The forms that run the export and import definitions of all tables.
void registerRunForms();

} // namespace quendral
