#pragma once

#include "platform/base/date.h"

#include <QStringList>

// The summaries of weighings that single sites take from the Export/Import toolbar.

namespace quendral {

/// What a run of the invoicing export did.
struct KorvalenExport {
    QStringList refusals; ///< what is wrong with the customers; then nothing was written or marked
    int weighings = 0;    ///< written and marked
};

/// "Korvalen": appends, per customer, an address block and a line per weighing still to be invoiced up to `closing`
/// to `wegingen.txt` in `folder`, and marks those weighings as sent. They are marked in one transaction before the
/// file is written, and unmarked again when that fails, so that none is sent twice or never.
KorvalenExport exportKorvalen(const QString& folder, Date closing);

/// The routine as the toolbar runs it: asks the closing date and tells what came of it. False when it refused.
bool export_korvalen();

/// "Rostalk": a workbook for the operator of the weighings that the consultation filter selects, a row per customer
/// and a column per product with the net tonnes, on a sheet for the outgoing and one for the incoming goods. It writes
/// nothing back. False when the filter was cancelled or the workbook could not be opened.
bool export_rostalk();

} // namespace quendral
