#pragma once

#include "schema/badges.h"

#include <functional>
#include <optional>

namespace quendral {

struct Weeg;

/// Asks the outside database about a plate or identification, without waiting. `done` is called exactly once, on the
/// main thread: with a blank card filled from the one row that was found, or with nothing (a failure has then been
/// reported). Without an outside database it gets a blank card at once.
void lookUpOutsideBadge(const QString& identification, std::function<void(std::optional<Badges>)> done);

/// Adds a badge for an identification that matched none, with the fields that the outside database gave: its plate or
/// identification by `qerna_touchscreen_identificatie`. Gives the new badge number.
QString createBadgeFor(const QString& identification, Badges card);

/// Sends the site's statement for a first or a complete weighing, if it has one, without waiting. A failure is
/// reported, and the statement is not sent again.
void tellOutsideDatabase(const Weeg& wg, const QString& identification);

} // namespace quendral
