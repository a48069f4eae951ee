#pragma once

#include <QString>

namespace quendral {

struct Tarra;

/// Takes over those limits of a load-limit code that are set. When one does not fit the vehicle's field it takes none,
/// and returns why.
QString takeLoadLimits(Tarra& vehicle, const QString& code);

/// Stores a new badge for the vehicle, and returns its code.
QString createBadge(const Tarra& vehicle);

} // namespace quendral
