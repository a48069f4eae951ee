#pragma once

#include "invoicing/rules/printed_invoice.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "platform/db/record.h"
#include "platform/report/layout/report_data.h"

// What the document prints hand their reports besides their own rows.

namespace quendral {

/// The columns of a printed document's VAT summary rows.
inline constexpr const char* vatSummaryColumns = R"(
  btw_code text(1)
  btw_tarief text(20)
  btw_bedrag decimal(15,2)
  btw_basis decimal(15,2)
  btw_btw decimal(15,2)
  btw_korting decimal(15,2)
)";

/// A printed document's VAT summary rows, one per group, in the table `name` of the report.
inline MemoryTable vatSummaryRows(const QString& name, const QList<VatGroup>& groups)
{
    const MemoryTable rows(name, vatSummaryColumns);
    for (const VatGroup& group : groups)
        rows.add({group.code, group.rateText, group.amount, group.base, group.vat, group.cashDiscount});
    return rows;
}

/// The variables of a document's VAT totals: `PortBtw`, `TotKort`, `TotBedrag`, `TotBasis`, `TotBtw`, `TotKorting`.
inline ReportData& setVatTotals(ReportData& data, const VatGroup& totals, Decimal globalDiscount,
                                const QString& postageVatCode)
{
    return data.set("PortBtw", postageVatCode)
        .set("TotKort", globalDiscount)
        .set("TotBedrag", totals.amount)
        .set("TotBasis", totals.base)
        .set("TotBtw", totals.vat)
        .set("TotKorting", totals.cashDiscount);
}

/// The decimals with which a document prints its quantities: two, or as many as the most precise of them holds (up to
/// four), so that each quantity prints as it is stored and its line's amount follows from the printed figures.
template <typename Rows, typename Quantity>
int quantityDecimals(const Rows& rows, Quantity quantity)
{
    int decimals = 2;
    for (const auto& row : rows) {
        const Decimal value = row.*quantity;
        while (decimals < 4 && value.rounded(decimals) != value)
            ++decimals;
    }
    return decimals;
}

/// The record under a key, or a blank one of its table, so that the report's fields of it print empty.
template <typename T, typename... Key>
Row rowOrBlank(IndexOf<T> index, const Key&... key)
{
    return Row(find(index, key...).value_or(T()));
}

} // namespace quendral
