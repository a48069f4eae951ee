#pragma once

namespace quendral {

/// Whether the connection that openDatabaseAhead() started is still being made; false when none was started.
bool isOpeningDatabaseAhead();

} // namespace quendral
