#pragma once

namespace quendral {

/// The order-linked edition, "Pemra", and the site that gets its delivery notes through the routine "PEMRA".
void registerPemra();

} // namespace quendral
