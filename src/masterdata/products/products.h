#pragma once

namespace quendral {

/// `produkt`, `aanvoer` and `afvoer`, with their searches.
void registerProducts();

/// The small tables that a product refers to, and the search of the production records.
void registerProductCodes();

} // namespace quendral
