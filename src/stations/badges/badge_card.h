#pragma once

#include "platform/base/date.h"
#include "weighing/rules/access/badges.h"

namespace quendral {

/// What a card stores of a PIN; nothing for an empty one.
QString hashPin(const QString& pin);
/// Whether what a driver typed is the PIN of this hash. Zeros in front of a PIN of digits do not count.
bool pinMatches(const QString& hash, const QString& typed);

/// The translation code of the first of its papers that is no longer valid on a day, or today; else nothing.
QString expiredPapers(const Badges& card, Date day = {});

} // namespace quendral
