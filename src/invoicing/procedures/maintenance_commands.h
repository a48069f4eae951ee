#pragma once

namespace quendral {

/// Registers the document procedures that no form offers, for the maintenance menu of the invoicing side.
void registerProcedureCommands();

} // namespace quendral
