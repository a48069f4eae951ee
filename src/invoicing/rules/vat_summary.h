#pragma once

#include "invoicing/rules/printed_invoice.h"

namespace quendral {

/// The VAT summary of a printed order or delivery note (`tFakBTW`, `tVznBTW`): a group per VAT code in the order in
/// which the rows bring them, their global discount, postage, cash discount and VAT, and the totals. The report has
/// room for five codes.
struct VatSummary {
    static constexpr int maxGroups = 5;

    QList<VatGroup> groups;
    VatGroup totals;
    /// What the global discount took, over all groups (`TotKort`).
    Decimal globalDiscount;
    /// The VAT code of the postage (`PortBtw`).
    QString postageVatCode;

    /// Counts a row's amount under its code, which is "B" for all rows under fiscal representation. A code that
    /// no group has yet opens one unless both the code and the amount are empty.
    void add(const QString& code, Decimal amount, const DocumentSource& document);
    /// Settles every group, after opening one for postage whose code no row has, so that it is in the totals.
    void settle(const DocumentSource& document, const PrintRules& rules);
    bool tooManyCodes() const { return groups.size() > maxGroups; }
};

} // namespace quendral
