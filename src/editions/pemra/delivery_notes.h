#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QStringList>
#include <vector>

namespace quendral {

/// The delivery-note files that the order system leaves in "Out", read into the table of open delivery notes. All the
/// files of one run together are the complete list: a note that none of them names is deleted, unless another user
/// holds it. Each file is read in one transaction and then moved to "Arch"; one that cannot be read or moved stays in
/// "Out" for the next run. Counts the runs without a file, and after ten asks the order system for its notes again.
/// Returns the number of files read.
int import_pemra(int& import_pemra_counter);

/// Whether the routine may run now: from 05:00 to 22:59, on a workstation with an indicator station window open.
bool mayImportDeliveryNotes();

/// A recent weighing with a delivery note, on the list of those to send to the order system.
struct TransferRow {
    bool Schrappen = false; ///< to be taken off the list without sending
    Date Datum;
    QString wg_nr, wg_code, wg_nrplaat, delivery_note, customer_name;
    Decimal wg_netto, wg_tarra;
    bool Select = false; ///< to be sent
    QString Payload = "W";
    QString Lader; ///< the loader, "1" to "29"; empty for none
};

/// The weighings of the last seven days that carry a delivery note that the order system still has open, and that
/// have not been sent.
std::vector<TransferRow> weighingsToTransfer();
/// Sends the rows marked for it, one upload request each, and marks them and those to be taken off the list as sent.
/// A weighing that another user holds stays on the list. Returns what was refused.
QStringList transferWeighings(const std::vector<TransferRow>& rows);

/// The search and the transfer of the delivery notes; part of registerPemraForms().
void registerDeliveryNoteForms();
void registerTransferForm();

} // namespace quendral
