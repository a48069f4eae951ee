#pragma once

#include <QString>

#include <functional>

namespace quendral {

struct F_hlpx;

/// "Delivery note to invoice" ("Aanmaken factuur"): after asking, makes an invoice of the note as the form read it,
/// with heading lines that name the note and the customer's reference, and deletes the note's header; its lines stay
/// for the invoice lines to point to. One transaction, refused with ConflictError when another workstation changed
/// the note meanwhile. Then `madeInvoice` moves the calling form on from the note that is gone, and it asks whether
/// to print and opens the invoice form on the invoice. Returns its number; empty when the user said No.
QString LevFakt(const F_hlpx& note, const std::function<void()>& madeInvoice = {});

} // namespace quendral
