#pragma once

#include <QString>

namespace quendral {

struct F_hrpx;

/// "Return note to credit note": after asking, makes a credit note of the return note as the form read it, with
/// heading lines that name it, and deletes its header; its lines stay. One transaction, refused with ConflictError
/// when another workstation changed the return note meanwhile. Then asks whether to print and opens the invoice form
/// on the credit note. Returns its number; empty when the user said No.
QString RetKn(const F_hrpx& returnNote);

/// "Update order lines": gives every order line the customer of its order.
void UpdOrdDet();

} // namespace quendral
