#pragma once

#include "platform/base/decimal.h"

#include <vector>

namespace quendral {

struct F_hfpx;
struct F_dfpx;
struct Klpx;
class RateOn;

/// What a document comes to in its own currency, without sign.
struct DocumentTotals {
    Decimal excluding; ///< after the global discount, before the cash discount
    Decimal vat;
    Decimal including;
};

/// Moves a posted document into the history: its header to `f_fhhpx`, its lines to `f_fhpx`, the date of the last
/// sale onto its customer and articles; then takes it, with its sections and lines, out of the open tables. A header
/// or line that the history already holds is not written again. Part of the caller's transaction, which read `lines`,
/// the document's lines in `f_dfpx`, in their order. The open header holds no totals: the history takes those that the
/// posting booked, which the turnover of a customer adds up.
void moveToHistory(const F_hfpx& header, std::vector<F_dfpx>& lines, const DocumentTotals& totals);

/// The same, with what the caller has read already: the document's customer, whose date of the last sale it sets, and
/// the rate of its currency on its date.
void moveToHistory(const F_hfpx& header, std::vector<F_dfpx>& lines, const DocumentTotals& totals, Klpx& customer,
                   const RateOn& toStandard);

} // namespace quendral
