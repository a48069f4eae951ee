/*
 * Finds a form's grid and reads or clicks it through the view. Cells are read from the view's
 * model, so rows and columns are the model's numbers. A click works out the middle of a cell or
 * heading in viewport coordinates and hands that point to the form driver. The grid is looked up
 * once, in the constructor, and kept as a reference, so the form must outlive this driver.
 */
#include "support/ui/grid_driver.h"

#include <QHeaderView>
#include <QTableView>

namespace quendral {

namespace {

tmqbrowse& gridOf(const FormDriver& form, const QString& name)
{
    // A name that belongs to another kind of control throws std::bad_cast here; it does not fall
    // back on the first grid.
    if (!name.isEmpty())
        return dynamic_cast<tmqbrowse&>(form.control(name));
    for (Control* control : form.form().controls()) {
        if (auto* grid = dynamic_cast<tmqbrowse*>(control))
            return *grid;
    }
    throw std::logic_error("The form has no grid");
}

} // namespace

GridDriver::GridDriver(const FormDriver& form, const QString& name) : m_form(form), m_grid(gridOf(form, name)) {}

QString GridDriver::text(int row, int column) const
{
    const QModelIndex cell = m_grid.view()->model()->index(row, column);
    const QVariant tick = cell.data(Qt::CheckStateRole);
    // Only a fully checked box reads "1"; a partly checked one reads "0", like an empty one.
    return tick.isValid() ? QString::number(tick.toInt() == Qt::Checked) : cell.data().toString();
}

QStringList GridDriver::texts(int column) const
{
    QStringList all;
    for (int row = 0; row < m_grid.view()->model()->rowCount(); ++row)
        all << text(row, column);
    return all;
}

QString GridDriver::current(int column) const
{
    // Without a current cell the row is -1, which gives an invalid index and so an empty text.
    return text(m_grid.view()->currentIndex().row(), column);
}

QStringList GridDriver::headings() const
{
    QStringList all;
    // Positions count from 1 and a negative answer ends them; each is turned into the model's
    // column before its heading is read.
    for (int position = 1; m_grid.searchcolumn(position) >= 0; ++position)
        all << m_grid.view()->model()->headerData(m_grid.searchcolumn(position), Qt::Horizontal).toString();
    return all;
}

QPoint GridDriver::middleOf(int row, int column) const
{
    const QModelIndex cell = m_grid.view()->model()->index(row, column);
    // Scrolling comes first, because visualRect depends on the scroll position and a cell out of
    // view has no point to click.
    m_grid.view()->scrollTo(cell);
    return m_grid.view()->visualRect(cell).center();
}

QPoint GridDriver::middleOfHeader(int column) const
{
    const QHeaderView* header = m_grid.view()->horizontalHeader();
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2};
}

const GridDriver& GridDriver::click(int row, int column) const
{
    m_form.click(m_grid.view()->viewport(), Qt::LeftButton, middleOf(row, column));
    return *this;
}

const GridDriver& GridDriver::doubleClick(int row, int column) const
{
    m_form.doubleClick(m_grid.view()->viewport(), middleOf(row, column));
    return *this;
}

const GridDriver& GridDriver::clickHeader(int column, Qt::MouseButton button) const
{
    m_form.click(m_grid.view()->horizontalHeader()->viewport(), button, middleOfHeader(column));
    return *this;
}

const GridDriver& GridDriver::doubleClickHeader(int column) const
{
    m_form.doubleClick(m_grid.view()->horizontalHeader()->viewport(), middleOfHeader(column));
    return *this;
}

} // namespace quendral
