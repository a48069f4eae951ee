#pragma once

namespace quendral {

/// `tmqintressesupd`, which switches interests on or off for all customers.
void registerInterestUpdate();

} // namespace quendral
