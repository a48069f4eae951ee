#pragma once

namespace quendral {

/// `firma` and its search.
void registerFirms();

} // namespace quendral
