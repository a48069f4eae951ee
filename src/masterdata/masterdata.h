#pragma once

namespace quendral {

/// Registers the data forms and searches of the master tables.
void registerMasterdata();

/// Registers the quick searches and filter forms of the master tables, and the search of the concrete orders.
void registerMasterSearches();

} // namespace quendral
