#pragma once

namespace quendral {

/// The form and the search of the indicator records.
void registerIndicatorRecords();
/// The same for the touch-display records.
void registerTouchDisplayRecords();

} // namespace quendral
