#pragma once

namespace quendral {

/// The `od_nr` of a badge that weighs on no real order.
inline constexpr auto dummyOrder = "99999999";

} // namespace quendral
