#pragma once

namespace quendral {

/// The forms and searches of languages, titles, terms of delivery and payment, types, units and countries.
void registerCodeTables();

/// `postnrs` and its search `serpnr`.
void registerPostCodes();

} // namespace quendral
