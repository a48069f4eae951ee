#pragma once

namespace quendral {

/// Weighs the traffic of the last `days` days on the dossier's own vehicles, customers and products, so that counters
/// and silo stock match, and leaves a few trucks on the site. Without vehicles or incoming products it adds nothing.
void addDemoWeighings(int days = 91);

} // namespace quendral
