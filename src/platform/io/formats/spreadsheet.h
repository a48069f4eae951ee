#pragma once

#include "platform/base/value.h"
#include "platform/io/formats/staged_file.h"

#include <map>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace quendral {

enum class SheetFont { Arial, Verdana };

struct SheetStyle {
    int decimals = -1;    ///< Below 0: those that the number has.
    bool grouped = false; ///< With separators between the thousands.
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    bool right = false; ///< For what is no number, such as the caption above numbers.
    double size = 10;
    std::optional<quint32> colour, fill; ///< 0xRRGGBB
    SheetFont font = SheetFont::Arial;
    bool underlined = false; ///< a line under the cell

    auto operator<=>(const SheetStyle&) const = default;
};

/// Numbers, dates and logicals stay what they are, and a text is never taken for a formula: a formula, such as
/// "=SUM(C4:F4)", is given as one, with its number as the value that is shown until the sheet is computed again.
struct SheetCell {
    Value value;
    SheetStyle style;
    QString formula = {};
};

/// Writes a workbook row by row, in little memory. Raises FileError.
class SpreadsheetWriter {
public:
    /// `path` ends in .xlsx, or in .xls for the older format. Nothing is there until finish().
    explicit SpreadsheetWriter(const QString& path);
    ~SpreadsheetWriter();

    /// Begins the next sheet, with its columns' widths in characters. Rows before the first get a sheet by themselves.
    void addSheet(const QString& name, const std::vector<double>& widths = {});
    /// Rows that a sheet has no room for go on in the next.
    void addRow(const std::vector<SheetCell>& cells);

    /// Takes seconds for a large or an .xls file: call it from background work.
    void finish(const StagedFile::LastWord& lastWord = {});

private:
    lxw_format* formatFor(const SheetStyle& style, ValueType type);
    void writeCell(int column, const SheetCell& cell);
    void check(int result) const;

    StagedFile m_file;
    bool m_isOlderFormat;
    lxw_workbook* m_book;
    lxw_worksheet* m_sheet = nullptr;
    std::vector<double> m_widths;
    quint32 m_row = 0;
    std::map<std::pair<SheetStyle, ValueType>, lxw_format*> m_formats;
};

} // namespace quendral
