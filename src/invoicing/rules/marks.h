#pragma once

#include <QStringList>

namespace quendral {

/// The marks that keep a weighing out of the invoicing.
enum class WeighingMark {
    Exported, ///< `wg_transfer`, which the screen's documents set
    Invoiced, ///< `wg_gefact`, which the automatic run sets
};

/// Marks the weighings with these codes, all in one transaction. Returns the numbers of those that another
/// workstation holds, which are left as they are.
QStringList markWeighings(const QStringList& codes, WeighingMark mark);

/// The message that names the weighings that could not be marked; empty when there are none.
QString notMarkedText(const QStringList& numbers);

} // namespace quendral
