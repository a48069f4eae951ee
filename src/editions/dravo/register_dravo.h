#pragma once

namespace quendral {

/// The recycling yard whose program is called Dravo: its gate runs in the stations; here are its lists.
void registerDravo();

} // namespace quendral
