#pragma once

namespace quendral {

/// The badge card and its search.
void registerBadgeCard();
/// The older single-page badge cards.
void registerOlderBadgeCards();
/// The dialogs for a card's state and for its origins and destinations.
void registerBadgeDialogs();
/// The logs of passages and of overweight.
void registerBadgeLogs();
/// The hours in which badges have access, and the calendar of exceptions.
void registerTimeZones();

} // namespace quendral
