#pragma once

namespace quendral {

/// In place of a key, the first argument that makes a data form open with the entry of a filter.
inline constexpr auto searchByForm = "-1";

} // namespace quendral
