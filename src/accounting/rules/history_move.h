#pragma once

#include <vector>

namespace quendral {

struct F_hfpx;
struct F_dfpx;

/// Moves a posted document into the history: its header to `f_fhhpx`, its lines to `f_fhpx`, the date of the last
/// sale onto its customer and articles; then takes it, with its sections and lines, out of the open tables. A header
/// or line that the history already holds is not written again. Part of the caller's transaction, which read `lines`,
/// the document's lines in `f_dfpx`, in their order.
void moveToHistory(const F_hfpx& header, const std::vector<F_dfpx>& lines);

} // namespace quendral
