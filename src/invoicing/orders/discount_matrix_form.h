#pragma once

namespace quendral {

/// The form of the discount matrix.
void registerDiscountMatrix();

} // namespace quendral
