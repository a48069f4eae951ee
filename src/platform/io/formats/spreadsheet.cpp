/*
 * Writes styled cells to an .xlsx draft through libxlsxwriter and publishes it through StagedFile,
 * which converts it when the target is an .xls file. The library works in its constant-memory
 * mode, where a row can no longer be changed once the next has begun, so m_row only moves forward
 * within a sheet. addRow() opens a sheet when there is none or the current one is full, and
 * writeCell() picks the library call by the value's type. Formats are made once per style and type
 * and belong to the workbook. finish() closes the workbook before publishing, and no rows can
 * follow it.
 */
#include "platform/io/formats/spreadsheet.h"

#include "platform/base/error.h"
#include "platform/base/os/deferred.h"

#include <xlsxwriter.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(format_set_align);
QUENDRAL_DEFERRED(format_set_bg_color);
QUENDRAL_DEFERRED(format_set_bold);
QUENDRAL_DEFERRED(format_set_bottom);
QUENDRAL_DEFERRED(format_set_font_color);
QUENDRAL_DEFERRED(format_set_font_name);
QUENDRAL_DEFERRED(format_set_font_size);
QUENDRAL_DEFERRED(format_set_italic);
QUENDRAL_DEFERRED(format_set_num_format);
QUENDRAL_DEFERRED(format_set_text_wrap);
QUENDRAL_DEFERRED(lxw_strerror);
QUENDRAL_DEFERRED(workbook_add_format);
QUENDRAL_DEFERRED(workbook_add_worksheet);
QUENDRAL_DEFERRED(workbook_close);
QUENDRAL_DEFERRED(workbook_new_opt);
QUENDRAL_DEFERRED(workbook_validate_sheet_name);
QUENDRAL_DEFERRED(worksheet_fit_to_pages);
QUENDRAL_DEFERRED(worksheet_set_column);
QUENDRAL_DEFERRED(worksheet_set_paper);
QUENDRAL_DEFERRED(worksheet_write_blank);
QUENDRAL_DEFERRED(worksheet_write_boolean);
QUENDRAL_DEFERRED(worksheet_write_formula_num);
QUENDRAL_DEFERRED(worksheet_write_number);
QUENDRAL_DEFERRED(worksheet_write_string);

// The limits of the formats.
constexpr quint32 mostOlderRows = 65'536;
constexpr size_t mostOlderColumns = 256;
constexpr int longestSheetName = 31;
constexpr int longestCellText = 32'767;
// Excel counts a 29 February 1900 that never existed, so its day numbers agree with the calendar
// only from this date on. writeCell() writes earlier dates as text.
const Date firstSheetDate(1900, 3, 1);

double serialOf(DateTime moment)
{
    // Whole days since 30 December 1899, with the time as a fraction of a day: noon on 1 March
    // 1900 is 61.5.
    return (moment.date() - Date(1899, 12, 30)) + moment.secondOfDay() / 86'400.0;
}

QByteArray numberPattern(const SheetStyle& style, ValueType type)
{
    if (type == ValueType::Date || type == ValueType::DateTime)
        return type == ValueType::Date ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm";
    // Without a set number of decimals there is no pattern, even when grouping is asked for; the
    // cell then keeps the general format.
    if (type != ValueType::Number || style.decimals < 0)
        return {};
    // Grouped with two decimals gives "#,##0.00", ungrouped with none gives "0".
    return (style.grouped ? "#,##0" : "0") +
           (style.decimals > 0 ? '.' + QByteArray(style.decimals, '0') : QByteArray());
}

/// The library takes 0 for no colour at all.
lxw_color_t sheetColour(quint32 rgb)
{
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

} // namespace

// The draft is .xlsx whatever the target; the older format only brings lower limits for rows and
// columns here.
SpreadsheetWriter::SpreadsheetWriter(const QString& path)
    : m_file(path, "xlsx"), m_isOlderFormat(path.endsWith(".xls", Qt::CaseInsensitive))
{
    lxw_workbook_options options{.constant_memory = LXW_TRUE};
    if (!(m_book = workbook_new_opt(QFile::encodeName(m_file.draftPath()).constData(), &options)))
        check(LXW_ERROR_CREATING_XLSX_FILE);
}

// After finish() there is nothing left to close. Otherwise the draft is still closed into m_file's
// temporary folder, which exists until this body has ended, and is never published.
SpreadsheetWriter::~SpreadsheetWriter()
{
    // Only closing gives the library's own temporary files back.
    if (m_book)
        workbook_close(m_book);
}

void SpreadsheetWriter::check(int result) const
{
    if (result != LXW_NO_ERROR)
        throw FileError(m_file.target(), lxw_strerror(lxw_error(result)));
}

void SpreadsheetWriter::addSheet(const QString& name, const std::vector<double>& widths)
{
    static const QRegularExpression forbidden(R"([\[\]:*?/\\'])");
    // "Kas/Bank: 2026" becomes "Kas Bank 2026". The cut comes last, so the name stays within 31
    // characters.
    const QByteArray allowed = QString(name).replace(forbidden, " ").simplified().left(longestSheetName).toUtf8();
    // The library also refuses a name that the workbook already has. With a null name it numbers
    // the sheet itself, so an unusable name is no error.
    const bool isUsable =
        !allowed.isEmpty() && workbook_validate_sheet_name(m_book, allowed.constData()) == LXW_NO_ERROR;
    if (!(m_sheet = workbook_add_worksheet(m_book, isUsable ? allowed.constData() : nullptr)))
        check(LXW_ERROR_CREATING_TMPFILE);
    constexpr int paperA4 = 9;
    worksheet_set_paper(m_sheet, paperA4);
    // One page wide, and as many pages high as the rows need.
    worksheet_fit_to_pages(m_sheet, 1, 0);
    m_row = 0;
    // Kept for the sheets that addRow() starts when this one is full, so that their columns are as
    // wide.
    m_widths = widths;
    for (lxw_col_t column = 0; column < m_widths.size(); ++column)
        check(worksheet_set_column(m_sheet, column, column, m_widths[column], nullptr));
}

void SpreadsheetWriter::addRow(const std::vector<SheetCell>& cells)
{
    if (cells.size() > (m_isOlderFormat ? mostOlderColumns : LXW_COL_MAX))
        throw FileError(m_file.target(), "te veel kolommen voor dit bestandstype");
    // m_row counts from 0, so at the limit the sheet is exactly full: the older format's last row
    // is 65,535. The new sheet gets the library's own name, and no headings are repeated on it.
    if (!m_sheet || m_row == (m_isOlderFormat ? mostOlderRows : LXW_ROW_MAX))
        addSheet({}, m_widths);
    for (int column = 0; const SheetCell& cell : cells)
        writeCell(column++, cell);
    ++m_row;
}

void SpreadsheetWriter::writeCell(int column, const SheetCell& cell)
{
    const Value& value = cell.value;
    const ValueType type = value.type();
    lxw_format* format = formatFor(cell.style, type);
    // The formula goes first because its cell also carries a value, the result to show for now. A
    // result that is not a number is stored as 0.
    if (!cell.formula.isEmpty())
        check(worksheet_write_formula_num(m_sheet, m_row, column, cell.formula.toUtf8().constData(), format,
                                          type == ValueType::Number ? value.number().toDouble() : 0));
    else if (type == ValueType::Number)
        check(worksheet_write_number(m_sheet, m_row, column, value.number().toDouble(), format));
    else if (type == ValueType::Logical)
        check(worksheet_write_boolean(m_sheet, m_row, column, value.logical(), format));
    else if (value.isEmpty() || type == ValueType::Bytes)
        check(
            worksheet_write_blank(m_sheet, m_row, column, cell.style.fill || cell.style.underlined ? format : nullptr));
    else if (type != ValueType::Text && value.date() >= firstSheetDate)
        check(worksheet_write_number(m_sheet, m_row, column, serialOf(value.dateTime()), format));
    else
        check(worksheet_write_string(m_sheet, m_row, column,
                                     value.toString().left(longestCellText).toUtf8().constData(), format));
}

lxw_format* SpreadsheetWriter::formatFor(const SheetStyle& style, ValueType type)
{
    // The reference points into the map, so the assignment below fills the entry that this lookup
    // has just made. SheetStyle's defaulted comparison makes each of its fields part of the key.
    lxw_format*& format = m_formats[{style, type}];
    if (format)
        return format;
    format = workbook_add_format(m_book);
    format_set_font_name(format, style.font == SheetFont::Verdana ? "Verdana" : "Arial");
    format_set_font_size(format, style.size);
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (const QByteArray pattern = numberPattern(style, type); !pattern.isEmpty())
        format_set_num_format(format, pattern.constData());
    if (style.bold)
        format_set_bold(format);
    if (style.italic)
        format_set_italic(format);
    if (style.underlined)
        format_set_bottom(format, LXW_BORDER_THIN);
    if (style.wrap)
        format_set_text_wrap(format);
    // Dates are numbers to a spreadsheet and would align right by themselves. The vertical
    // alignment set above is kept apart from this one.
    if (style.right || type == ValueType::Date || type == ValueType::DateTime)
        format_set_align(format, style.right ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    if (style.colour)
        format_set_font_color(format, sheetColour(*style.colour));
    if (style.fill)
        format_set_bg_color(format, sheetColour(*style.fill));
    return format;
}

void SpreadsheetWriter::finish(const StagedFile::LastWord& lastWord)
{
    // The pointer is cleared before the result is checked: closing frees the workbook even when it
    // fails, and the destructor must not close it again.
    check(workbook_close(std::exchange(m_book, nullptr)));
    m_file.publish(lastWord);
}

} // namespace quendral
