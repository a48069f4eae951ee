#pragma once

#include "platform/report/pages/document.h"

// A page as the formats without free placing see it.

namespace quendral {

/// Texts that stand side by side, from left to right.
using TextRow = std::vector<PageMark>;

/// The texts among the marks, in rows from top to bottom. A wrapped text is in the row of its first line.
std::vector<TextRow> textRows(const std::vector<PageMark>& marks);

/// The same, with each line of a text in a row of its own.
std::vector<TextRow> textLines(const std::vector<PageMark>& marks);

/// A page without what is only there because paper ends: page numbers, and the headers and footers in between.
ReportPage flowingPage(const ReportDocument& document, int index);

/// The number that a printed text stands for.
std::optional<Decimal> printedNumber(const PageMark& mark);

} // namespace quendral
