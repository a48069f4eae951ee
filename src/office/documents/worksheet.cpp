/*
 * Builds an .xlsx workbook with libxlsxwriter in a temporary folder and has the desktop open it.
 * Creation makes the workbook, then the two shared formats, then the first sheet, after which a
 * subclass writes its cells through the virtual hook and may add further sheets. Closing the
 * workbook is what writes the file, so that comes before the opening. The formats and sheets
 * belong to the workbook and must not be used once it is closed.
 */
#include "office/documents/worksheet.h"

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "office/documents/mail_merge.h"
#include "platform/base/error.h"
#include "platform/base/os/deferred.h"

#include <xlsxwriter.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(format_set_bold);
QUENDRAL_DEFERRED(format_set_font_name);
QUENDRAL_DEFERRED(format_set_font_size);
QUENDRAL_DEFERRED(lxw_strerror);
QUENDRAL_DEFERRED(workbook_add_format);
QUENDRAL_DEFERRED(workbook_add_worksheet);
QUENDRAL_DEFERRED(workbook_close);
QUENDRAL_DEFERRED(workbook_new);
QUENDRAL_DEFERRED(worksheet_set_column);
QUENDRAL_DEFERRED(worksheet_set_landscape);
QUENDRAL_DEFERRED(worksheet_set_margins);
QUENDRAL_DEFERRED(worksheet_set_portrait);
QUENDRAL_DEFERRED(worksheet_set_row);
QUENDRAL_DEFERRED(worksheet_write_blank);
QUENDRAL_DEFERRED(worksheet_write_number);
QUENDRAL_DEFERRED(worksheet_write_string);

constexpr double pointsPerInch = 72;

} // namespace

tmqexcel::tmqexcel() = default;

tmqexcel::~tmqexcel()
{
    // Still set when `excel_detail` threw, since `finish` clears it; closing then frees the
    // workbook.
    if (xlapp)
        workbook_close(xlapp);
}

bool tmqexcel::excel_create()
{
    showStatus(translated("Opstarten excel"));
    xlapp = m_folder.isValid() ? workbook_new(path().toUtf8().constData()) : nullptr;
    if (!xlapp) {
        showStatus({});
        Dsp_Message(translated("Probleem met het openen van Excel"), MessageKind::Error);
        return false;
    }
    m_plain = workbook_add_format(xlapp);
    m_bold = workbook_add_format(xlapp);
    for (lxw_format* format : {m_plain, m_bold}) {
        format_set_font_name(format, "VERDANA");
        format_set_font_size(format, font_size);
    }
    format_set_bold(m_bold);
    excel_new_sheet();
    excel_detail();
    showStatus({});
    try {
        finish();
    } catch (const Error&) {
        Dsp_Message(translated("Probleem met het openen van Excel"), MessageKind::Error);
        return false;
    }
    return officeDesktop.openFile(path());
}

void tmqexcel::excel_new_sheet()
{
    xlsheet = workbook_add_worksheet(xlapp, xlsheet_name.isEmpty() ? nullptr : xlsheet_name.toUtf8().constData());
    if (!xlsheet)
        return;
    // Sets the font over the whole width first, since a later call for one column replaces this
    // setting; that is why the widths below pass `m_plain` again.
    worksheet_set_column(xlsheet, 0, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, m_plain);
    if (page_orientation == 2)
        worksheet_set_landscape(xlsheet);
    else
        worksheet_set_portrait(xlsheet);
    worksheet_set_margins(xlsheet, marge_left / pointsPerInch, marge_right / pointsPerInch, marge_top / pointsPerInch,
                          marge_bottom / pointsPerInch);
    if (!kolom_titels.isEmpty()) {
        // Row 3 becomes index 2, and 0 or less is taken as the first row.
        const lxw_row_t row = lxw_row_t(std::max(kolom_titels_rij_nr, 1) - 1);
        worksheet_set_row(xlsheet, row, LXW_DEF_ROW_HEIGHT, m_bold);
        const QStringList titles = kolom_titels.split(',');
        // Empty titles keep their place: "a,,b" puts "b" in the third column.
        for (qsizetype column = 0; column < titles.size(); ++column)
            if (titles[column].isEmpty())
                worksheet_write_blank(xlsheet, row, lxw_col_t(column), m_bold);
            else
                worksheet_write_string(xlsheet, row, lxw_col_t(column), titles[column].toUtf8().constData(), m_bold);
    }
    if (!kolom_breedtes.isEmpty()) {
        const QStringList widths = kolom_breedtes.split(',');
        for (qsizetype column = 0; column < widths.size(); ++column)
            worksheet_set_column(xlsheet, lxw_col_t(column), lxw_col_t(column), widths[column].trimmed().toDouble(),
                                 m_plain);
    }
}

void tmqexcel::cell(int row, int column, const Value& value)
{
    // `xlsheet` is null when the sheet could not be added, and its values are then dropped
    // silently.
    if (!xlsheet || row < 1 || column < 1)
        return;
    if (value.type() == ValueType::Number)
        worksheet_write_number(xlsheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value.number().toDouble(), m_plain);
    else
        worksheet_write_string(xlsheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                               value.toString().toUtf8().constData(), m_plain);
}

void tmqexcel::finish()
{
    // Lets go before closing, because `workbook_close` frees the workbook even when it fails, and
    // the destructor would otherwise close it again.
    lxw_workbook* book = std::exchange(xlapp, nullptr);
    xlsheet = nullptr;
    if (const lxw_error result = workbook_close(book); result != LXW_NO_ERROR)
        throw FileError(path(), QString("Het werkblad kan niet geschreven worden\n") + lxw_strerror(result));
}

} // namespace quendral
