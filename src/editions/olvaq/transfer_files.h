#pragma once

#include "platform/base/date.h"

#include <QString>
#include <QStringList>

namespace quendral {

// The files in which the grain cooperative's edition hands its completed weighings to the central system: a header,
// product lines and clause lines for incoming weighings (WBA...) and for outgoing and internal ones (WBV...), each
// grown at every run in the export folder.

/// The kinds that a run exports.
struct TransferKinds {
    bool incoming = false;
    bool outgoing = false;
    bool internal = false;
};

/// How a run went.
struct TransferRun {
    int exported = 0;    ///< weighings written and marked
    QStringList notices; ///< a kind without weighings, a weighing that was left out and why
    QString refusal;     ///< why nothing was written or marked; empty when the run went
};

/// Appends the complete weighings of the kinds that were not transferred yet to the transfer files in `folder` and
/// marks them (`wg_transfer`), in one transaction, before writing; a failed write takes the marks back. A weighing that
/// is in use elsewhere, or whose values do not fit their columns, is left for a later run and named in the notices.
TransferRun exportTransferFiles(const QString& folder, TransferKinds kinds);

/// Clears the transfer mark of the weighings of a kind (`Soort`), within the dates when `from` is given, so that the
/// next run exports them again. Returns how many it cleared.
int reactivateTransfers(int kind, Date from, Date to);

} // namespace quendral
