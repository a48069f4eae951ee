/*
 * Gathers row amounts per VAT code and then works out each group and the totals; settle belongs
 * after the last add, since it computes from the amounts collected so far.
 */
#include "invoicing/rules/vat_summary.h"

namespace quendral {

void VatSummary::add(const QString& code, Decimal amount, const DocumentSource& document)
{
    const QString effective = document.fisk ? QStringLiteral("B") : code;
    auto group = std::ranges::find(groups, effective, &VatGroup::code);
    if (group == groups.end()) {
        if (effective.trimmed().isEmpty() && amount == 0)
            return;
        groups << openVatGroup(effective, document);
        // Appending invalidates the iterator that find returned, so it is taken again, at the new
        // last group.
        group = groups.end() - 1;
    }
    group->amount += amount;
}

void VatSummary::settle(const DocumentSource& document, const PrintRules& rules)
{
    postageVatCode = quendral::postageVatCode(document.srt, rules.postageVatCode);
    if (document.port > 0 && std::ranges::find(groups, postageVatCode, &VatGroup::code) == groups.end())
        groups << openVatGroup(postageVatCode, document);
    for (VatGroup& group : groups) {
        // add opens one group per code, so the postage lands in a single group.
        const Decimal postage = group.code == postageVatCode ? document.port : Decimal();
        settleVatGroup(group, document, rules, rules.documentDecimals, postage, globalDiscount);
    }
    totals = totalOfVatGroups(groups);
}

} // namespace quendral
