#pragma once

#include "platform/report/layout/report_rows.h"

namespace quendral {

/// The space at each side of a column's text, in millimetres.
constexpr double cellPadding = 1;

/// The millimetres that a value needs, with its padding: for any that it can be, and for most.
struct WidthNeed {
    double wanted = 0;
    double least = 0;
};

/// `field` is what the column shows; for a calculated value, a field like its sample.
WidthNeed widthFor(const Field& field, const ReportStyle& style);

/// A column of a plain list with its caption, its alignment and its place.
struct PlacedColumn : ReportColumn {
    double left = 0;
};

/// Gives the columns what they lack and fills the page's width with them. When they need it, it turns the page or makes
/// its letters smaller.
std::vector<PlacedColumn> placeColumns(const std::vector<ReportColumn>& columns, ReportDefinition& definition,
                                       ReportRows& rows, const ReportTranslator& translator);

} // namespace quendral
