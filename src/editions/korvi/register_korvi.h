#pragma once

namespace quendral {

/// The site "Korvi", which completes the reception of its incoming loads in a quality matrix.
void registerKorvi();

namespace korvi {
void registerQualityRecord();
} // namespace korvi

} // namespace quendral
