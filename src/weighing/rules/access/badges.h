#pragma once

#include <QColor>
#include <QString>

namespace quendral {

struct Badges;

/// Makes a card that has just got its code ready for a first weighing, with that code as its number. A state that it
/// has is kept; else it gets that of the settings.
void initBadge(Badges& card);
/// Stores `card` as such a new badge, under a newly drawn code.
void createBadge(Badges& card);
/// The default kind of weighing; incoming goods when the site has none.
int defaultBadgeSoort();

/// "Badge check time zone": whether the hours of a zone, or its calendar for today, admit someone now.
bool BadgeControleTijdzone(const QString& zone);

/// Logs a passage of a known badge, in the reader's own direction unless one is given. See Richting.
void BadgeReg2(int reader, const QString& badgeNumber, const QString& direction = {});

/// Logs a badge that a reader refused, known or not, with the reason that the driver was shown.
void logRefusal(int reader, const QString& badgeNumber, const QString& reason);

/// "Badge check application": the label of a logged direction; empty for an unknown one.
QString BadgeControleToepassing(const QString& direction);

/// The word and the colour of a badge's state. See Toestand.
QString BadgeType(int toestand);
QColor BadgeColor(int toestand);

} // namespace quendral
