#pragma once

#include "platform/base/value.h"

#include <QTemporaryDir>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace quendral {

/// A workbook made for the user to go on with in the desktop's spreadsheet program: a subclass fills its sheets in
/// `excel_detail`, in the layout that the properties give. No screen of the program uses it yet.
class tmqexcel {
public:
    tmqexcel();
    virtual ~tmqexcel();
    tmqexcel(const tmqexcel&) = delete;
    tmqexcel& operator=(const tmqexcel&) = delete;

    QString kolom_titels; ///< column titles, separated by commas
    int kolom_titels_rij_nr = 1;
    QString kolom_breedtes; ///< column widths, separated by commas
    double font_size = 10;
    int page_orientation = 1;                                                ///< 1 portrait, 2 landscape
    double marge_top = 2, marge_bottom = 2, marge_left = 2, marge_right = 2; ///< in points
    QString xlsheet_name;

    lxw_workbook* xlapp = nullptr;
    lxw_worksheet* xlsheet = nullptr;

    /// Starts a workbook, prepares a sheet, lets `excel_detail` fill it and opens it in the desktop's program.
    /// False, after a message, when that failed.
    bool excel_create();
    /// Adds a sheet in the layout of the properties; it becomes `xlsheet`.
    void excel_new_sheet();
    /// Where the workbook is written.
    QString path() const { return m_folder.filePath("werkblad.xlsx"); }

protected:
    virtual void excel_detail() {}
    /// Writes a value into the sheet, counting rows and columns from 1 as the spreadsheet program does.
    void cell(int row, int column, const Value& value);

private:
    /// Writes the workbook and lets go of it; raises Error when that failed.
    void finish();

    QTemporaryDir m_folder;
    lxw_format* m_plain = nullptr;
    lxw_format* m_bold = nullptr;
};

} // namespace quendral
