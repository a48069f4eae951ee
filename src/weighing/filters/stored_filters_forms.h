#pragma once

namespace quendral {

/// The list of the stored weighing filters and the form of one.
void registerStoredFilterForms();

} // namespace quendral
