#pragma once

namespace quendral {

struct F_hfpx;

/// Moves a posted document into the history: its header to `f_fhhpx`, its lines to `f_fhpx`, the date of the last
/// sale onto its customer and articles; then takes it, with its sections and lines, out of the open tables. A header
/// or line that the history already holds is not written again. Part of the caller's transaction.
void moveToHistory(const F_hfpx& header);

} // namespace quendral
