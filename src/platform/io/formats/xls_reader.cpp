#include "platform/io/formats/xls_reader.h"

#include "platform/base/error.h"
#include "platform/base/os/deferred.h"

#include <QFile>

#include <freexl.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(freexl_close);
QUENDRAL_DEFERRED(freexl_get_cell_value);
QUENDRAL_DEFERRED(freexl_get_info);
QUENDRAL_DEFERRED(freexl_get_worksheet_name);
QUENDRAL_DEFERRED(freexl_open);
QUENDRAL_DEFERRED(freexl_select_active_worksheet);
QUENDRAL_DEFERRED(freexl_worksheet_dimensions);

class Workbook {
public:
    explicit Workbook(const QString& path) : m_path(path)
    {
        if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK) {
            m_handle = nullptr;
            throw FileError(path, "het bestand is geen Excel 97-2003 werkmap");
        }
    }
    ~Workbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void select(const QString& sheet) const
    {
        unsigned int count = 0;
        check(freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count));
        for (unsigned short index = 0; index < count; ++index) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(m_handle, index, &name));
            if (name && QString::fromUtf8(name) == sheet) {
                check(freexl_select_active_worksheet(m_handle, index));
                return;
            }
        }
        throw FileError(m_path, QString("de werkmap heeft geen blad %1").arg(sheet));
    }

    XlsSheet cells() const
    {
        unsigned int rows = 0;
        unsigned short columns = 0;
        check(freexl_worksheet_dimensions(m_handle, &rows, &columns));
        XlsSheet sheet;
        sheet.rows.resize(rows);
        for (unsigned int row = 0; row < rows; ++row) {
            sheet.rows[row].resize(columns);
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                check(freexl_get_cell_value(m_handle, row, column, &cell));
                sheet.rows[row][column] = valueOf(cell);
            }
        }
        return sheet;
    }

private:
    static Value valueOf(const FreeXL_CellValue& cell)
    {
        switch (cell.type) {
        case FREEXL_CELL_INT: return Value(Decimal(cell.value.int_value));
        case FREEXL_CELL_DOUBLE: return Value(Decimal::fromDouble(cell.value.double_value));
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: return Value(QString::fromUtf8(cell.value.text_value));
        default: return Value();
        }
    }

    void check(int result) const
    {
        if (result != FREEXL_OK)
            throw FileError(m_path, QString("de werkmap kan niet gelezen worden (%1)").arg(result));
    }

    QString m_path;
    const void* m_handle = nullptr;
};

} // namespace

Value XlsSheet::cell(size_t row, size_t column) const
{
    if (row >= rows.size() || column >= rows[row].size())
        return {};
    return rows[row][column];
}

XlsSheet readXlsSheet(const QString& path, const QString& sheet)
{
    const Workbook book(path);
    book.select(sheet);
    return book.cells();
}

size_t columnOf(const QString& letters)
{
    size_t column = 0;
    for (const QChar letter : letters.trimmed().toUpper())
        column = column * 26 + static_cast<size_t>(letter.unicode() - u'A' + 1);
    return column == 0 ? 0 : column - 1;
}

} // namespace quendral
