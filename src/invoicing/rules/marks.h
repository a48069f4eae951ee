#pragma once

#include "platform/db/condition.h"

#include <QStringList>

namespace quendral {

struct Weeg;

/// The marks that keep a weighing out of the invoicing.
enum class WeighingMark {
    Exported, ///< `wg_transfer`, which the screen's documents set
    Invoiced, ///< `wg_gefact`, which the automatic run sets
};

/// Which marks say that a weighing was billed. Every route that bills weighings counts both, so that none bills what
/// another put on an invoice or a delivery note; only the invoicing screen lets the user leave one out.
struct BilledMarks {
    bool exported = true; ///< `wg_transfer`: on an invoice or delivery note of the invoicing screen
    bool invoiced = true; ///< `wg_gefact`: on an invoice of the automatic run, or taken out of invoicing by hand
};

/// Whether a weighing was billed already, by any route.
bool isBilled(const Weeg& wg, BilledMarks marks = {});

/// The same, as a condition on `weeg` for a selection.
Condition billedCondition(BilledMarks marks = {});

/// Marks the weighings with these codes, all in one transaction. Returns the numbers of those that another
/// workstation holds, which are left as they are.
QStringList markWeighings(const QStringList& codes, WeighingMark mark);

/// The message that names the weighings that could not be marked; empty when there are none.
QString notMarkedText(const QStringList& numbers);

} // namespace quendral
