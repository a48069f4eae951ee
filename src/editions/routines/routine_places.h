#pragma once

#include "lib/editions/edition.h"

#include <functional>

namespace quendral::places {

/// The site's import routine, which the Export/Import toolbar runs for the name in `user_import_routine`.
inline const ExtensionPoint<std::function<void()>> importRoutine{"importRoutine"};
/// The site's export routine, for the name in `user_export_routine`.
inline const ExtensionPoint<std::function<void()>> exportRoutine{"exportRoutine"};

} // namespace quendral::places
