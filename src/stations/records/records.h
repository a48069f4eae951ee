#pragma once

namespace quendral {

/// The form and the search of the indicator records.
void registerIndicatorRecords();
/// The same for the touch-display records.
void registerTouchDisplayRecords();
/// The same for the parameters of badge readers.
void registerReaderRecords();
/// The same for the outputs schemas.
void registerOutputsRecords();

} // namespace quendral
