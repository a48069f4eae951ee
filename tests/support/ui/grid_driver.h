#pragma once

#include "support/ui/form_driver.h"

namespace quendral {

/// Reads and clicks a form's grid as a user does. Rows and columns count from 0; rows among those it has at hand.
class GridDriver {
public:
    /// The grid of that name, or the form's first.
    explicit GridDriver(const FormDriver& form, const QString& name = {});

    tmqbrowse& grid() const { return m_grid; }
    /// The texts in a column; "1" and "0" for tick boxes.
    QStringList texts(int column = 0) const;
    /// The text in a column of the current row; empty without one.
    QString current(int column = 0) const;
    QStringList headings() const;

    const GridDriver& click(int row, int column = 0) const;
    const GridDriver& doubleClick(int row, int column = 0) const;
    const GridDriver& clickHeader(int column, Qt::MouseButton button = Qt::LeftButton) const;
    const GridDriver& doubleClickHeader(int column) const;

private:
    QString text(int row, int column) const;
    QPoint middleOf(int row, int column) const;
    QPoint middleOfHeader(int column) const;

    FormDriver m_form;
    tmqbrowse& m_grid;
};

} // namespace quendral
