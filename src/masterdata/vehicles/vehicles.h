#pragma once

namespace quendral {

/// `tarra` and its search `sertar`.
void registerTarra();

/// The forms and searches of what travels with a vehicle: trailers, drivers, containers and load limits.
void registerVehicleFiles();

} // namespace quendral
