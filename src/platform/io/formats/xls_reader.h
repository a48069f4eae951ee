#pragma once

#include "platform/base/value.h"

#include <vector>

namespace quendral {

/// The cells of one sheet of a workbook in the Excel 97-2003 format: numbers as numbers, texts as texts, dates and
/// times as their text ("2026-12-29"), empty cells as nothing. A row ends at its last cell that holds something.
struct XlsSheet {
    std::vector<std::vector<Value>> rows;

    /// Nothing outside the sheet. Rows and columns count from 0.
    Value cell(size_t row, size_t column) const;
};

/// Reads the sheet of that name, in a process apart (`quendral-xls`). Raises FileError when the file cannot be read as
/// such a workbook, has no such sheet, or is so damaged that the reading process crashed, hung or ran away.
XlsSheet readXlsSheet(const QString& path, const QString& sheet);

/// The column of a letter or two, as the sheet's users name it: "A" is 0, "I" is 8, "AA" is 26.
size_t columnOf(const QString& letters);

} // namespace quendral
