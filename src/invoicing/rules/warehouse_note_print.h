#pragma once

#include "platform/report/layout/report_data.h"

#include <optional>

namespace quendral {

/// What a warehouse note prints: its order lines sorted for picking, by location and then article, each with the
/// stock of its article and the delivery address of its order; the note, its customer and the stock of all its
/// articles beside them. None for a note that does not exist.
std::optional<ReportData> warehouseNoteReportData(const QString& number);

/// A note printed on paper is marked, so that the warehouse can see it went out.
void markWarehouseNotePrinted(const QString& number);

} // namespace quendral
