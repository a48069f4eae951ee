/*
 * Derives paper size and complete styles from a report definition, and keeps its bands in order
 * and numbered in step with the groups.
 */
#include "platform/report/definition/definition.h"

namespace quendral {

QSizeF ReportPageSetup::paper() const
{
    return orientation == PageOrientation::Landscape ? QSizeF(height, width) : QSizeF(width, height);
}

void ReportDefinition::sortBands()
{
    std::ranges::stable_sort(bands, {}, [](const ReportBand& band) {
        // Footers sort on the negated group, so they close innermost first: headers 0, 1, then
        // footers 1, 0.
        return std::pair(band.kind, band.kind == BandKind::GroupFooter ? -band.group : band.group);
    });
}

void ReportDefinition::removeGroup(int group)
{
    groups.erase(groups.begin() + group);
    std::erase_if(bands, [&](const ReportBand& band) { return band.isOfGroup() && band.group == group; });
    // Only after the erasing: when group 1 goes, bands of group 2 become 1 and would be erased
    // too.
    for (ReportBand& band : bands) {
        if (band.group > group)
            --band.group;
    }
}

ReportStyle ReportDefinition::completed(ReportStyle style) const
{
    if (style.font.isEmpty())
        style.font = page.font;
    if (style.size <= 0)
        style.size = page.size;
    return style;
}

} // namespace quendral
