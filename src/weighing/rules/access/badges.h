#pragma once

#include <QColor>
#include <QString>

namespace quendral {

/// "Badge check time zone": whether the hours of a zone, or its calendar for today, admit someone now.
bool BadgeControleTijdzone(const QString& zone);

/// Logs a passage of a known badge, in the reader's own direction unless one is given. See Richting.
void BadgeReg2(int reader, const QString& badgeNumber, const QString& direction = {});

/// "Badge check application": the label of a logged direction; empty for an unknown one.
QString BadgeControleToepassing(const QString& direction);

/// The word and the colour of a badge's state. See Toestand.
QString BadgeType(int toestand);
QColor BadgeColor(int toestand);

} // namespace quendral
