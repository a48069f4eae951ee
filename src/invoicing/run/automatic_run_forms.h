#pragma once

namespace quendral {

/// "factuur_facturatie_wegingen", the automatic invoicing run, and the list of what it invoiced.
void registerAutomaticRunForms();

} // namespace quendral
