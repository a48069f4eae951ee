#pragma once

namespace quendral {

/// Registers the forms of office work: import and export definitions, standard letters and office documents.
void registerOffice();

} // namespace quendral
