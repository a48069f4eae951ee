#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

struct Grond;
struct Grond_loten;
struct Weeg;

/// Whether the site runs the Morandeel variant: no merge projects on the weighings, lots of either kind, and a
/// lot's availability that counts its deliveries and its processing deduction. Read here and nowhere else.
bool isMorandeel();

/// Whether a soil project of this kind (`gr_soort`) may be weighed in a weighing of that kind.
bool soilKindFits(int projectKind, int weighingKind);

/// The merge project's refusal of a weighing: out of use, or an origin from a municipality that it does not take.
/// Always empties the weighing's region first, and writes the region of the admitted municipality into it.
/// `checksOutOfUse` is off for the record card, which saves an out-of-use merge project.
QString mergeProjectRefusal(Weeg& wg, bool checksOutOfUse = true);

/// What the weighings brought to a storage place (stockageplaats) of a merge project, in kg.
Decimal deliveredTo(const QString& mergeProject, const QString& storagePlace);
/// "12.340 kg", or empty unless both are given.
QString deliveredText(const QString& mergeProject, const QString& storagePlace);

/// "1.234,50 TON in HAL 3", or "... TON beschikbaar" for a lot without location; empty for no lot.
QString lotStatusText(const QString& lot);

/// Gives a new link of a lot to a soil project its sequence number within the lot and its code ("A12.03"), once.
/// Runs in the transaction that stores the link; a link that has its number keeps it.
void numberProjectLot(Grond_loten& link);

/// What the accounting knows the soil project by: the customer, and the town and street of its site.
QString accountingDescription(const Grond& project);
/// Writes the accounting project (afdeling) of the soil project; inside the transaction that stores it.
void bookAccountingProject(const Grond& project);

} // namespace quendral
