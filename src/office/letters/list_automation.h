#pragma once

namespace quendral {

/// The automation variables and Word documents of a print dialog's lists, and the search of the document codes.
void registerDocumentDefinitions();

} // namespace quendral
