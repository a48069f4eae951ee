#pragma once

#include "platform/db/cursor.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// What is to change in many weighings at once.
struct BulkChange {
    enum class Flag { Keep = 1, Set, Clear };
    enum class Code { Keep = 1, Change };

    Flag sel_status_geexporteerd = Flag::Keep; ///< exported
    Flag sel_status_gefactureerd = Flag::Keep; ///< invoiced
    /// Customer, origin (of incoming goods only), destination (of outgoing goods only) and soil project.
    Code sel_klant = Code::Keep, sel_herkomst = Code::Keep, sel_bestemming = Code::Keep, sel_grond = Code::Keep;
    QString sel_klantcode, sel_herkomstcode, sel_bestemmingcode, sel_grondcode;
    QString sel_produkt;        ///< empty keeps the product
    bool sel_afdrukken = false; ///< the tickets are printed again,
    QString sel_printersetup;   ///< by this print setting
};

/// Changes the weighings that the cursor shows, each by one update, after asking about the product and the tickets.
/// The user is told which ones stayed as they were, because they are in use or the run was cancelled.
void applyBulkChange(BulkChange change, const TableCursor& rows);

/// Asks what is to change (aanpassen).
class tmqweeg_consultatie_aanpassen final : public SmallDialog {
public:
    tmqweeg_consultatie_aanpassen();

    BulkChange change;

private:
    Layout layout() override;
    QString missingCode() const;
};

} // namespace quendral
