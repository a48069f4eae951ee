#pragma once

#include <QString>

namespace quendral {

struct Badges;

/// Whether what a driver typed is the PIN of this hash. Zeros in front of a PIN of digits do not count.
bool pinMatches(const QString& hash, const QString& typed);

/// Stores `card` as a new badge whose number is its newly drawn code, ready for a first weighing. A state that it has
/// is kept; else it gets that of the settings. Its kind is the caller's business.
void createBadge(Badges& card);

} // namespace quendral
