#pragma once

namespace quendral {

/// Lists the forms of the stations.
void registerStations();

} // namespace quendral
