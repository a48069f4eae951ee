#pragma once

namespace quendral {

/// Registers the print of warehouse notes and the search of their numbers.
void registerWarehouseNoteForms();

} // namespace quendral
