#pragma once

namespace quendral {

/// The basic parameters (the code tables of the order and invoicing side), and the variants of a price make-up group.
void registerBasicParameters();
void registerPriceMakeUp();

} // namespace quendral
