#pragma once

#include <QString>

#include <functional>

// What a cycle writes on a badge. None of it waits for, or gives way to, a card that is open on a screen.

namespace quendral {

struct Badges;
struct Passage;
struct Weeg;

/// Changes the badge of this number as it is now, in one transaction; false when there is none.
bool changeBadge(const QString& number, const std::function<void(Badges&)>& change);

/// Stamps the badge as just used, which keeps it out for the interval of the settings.
void cyclus_badge_update_interval(const QString& number);

/// Takes the badge's visit a step further after a weighing: counts it down, frees it, records the vehicle's tare.
void cyclus_badge_update(const Passage& passage, const Weeg& wg);

/// Takes it out of use.
void blockBadge(const QString& number);

} // namespace quendral
