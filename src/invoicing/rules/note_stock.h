#pragma once

namespace quendral {

struct F_dlpx;
struct F_hlpx;

/// Books back into stock what the delivery of an order line took out, for a line that came from an order. A line
/// typed on the note booked nothing, and books nothing back.
void bookBack(const F_dlpx& line, const F_hlpx& note);

} // namespace quendral
