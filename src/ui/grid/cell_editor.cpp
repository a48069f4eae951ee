/*
 * Lays an ordinary control over the grid's current cell. The control for a column is made when one
 * of its cells is first opened, then kept in that column's slot beside the value or record it is
 * bound to. open() refills it from the row, and place() and close() work on whatever m_open points
 * at.
 */
#include "ui/grid/cell_editor.h"

#include "ui/controls/choice_controls.h"
#include "ui/form/tmqform.h"
#include "ui/grid/grid.h"
#include "ui/key/key_input.h"

#include <QTableView>

namespace quendral {

Control& CellEditor::makeControl(const GridColumn& column, const Binding& cell)
{
    tmqform& form = m_grid.form();
    // The first that applies wins: the column's own editor, then a lookup, then choices, then a
    // plain text box.
    if (column.edit->editor)
        return column.edit->editor(cell);
    if (column.edit->lookup)
        return form.key({}, cell, *column.edit->lookup);
    if (column.choiceSource)
        return form.choice({}, cell, *column.choiceSource);
    tmqtextbox& box = form.field({}, cell);
    // Two places give the mask 999999999.99; without places the comparison is false and no mask is
    // set.
    if (!cell.field() && column.places > 0)
        box.mask("999999999." + QString(*column.places, u'9'));
    return box;
}

void CellEditor::open(const GridRow& row)
{
    const GridColumn& column = m_grid.columns()[m_grid.currentColumn()];
    Slot& slot = m_slots[m_grid.currentColumn()];
    slot.value = column.valueOf(row);
    if (!slot.control) {
        if (!column.fieldName.isEmpty())
            slot.record.emplace(row.record().table());
        Control& made =
            makeControl(column, slot.record ? Binding(*slot.record, column.fieldName) : Binding(slot.value));
        made.m_name = QString("%1.Column(%2)").arg(m_grid.name()).arg(m_grid.currentColumn() + 1);
        made.m_container = &m_grid;
        made.m_widget = made.createWidget();
        made.m_widget->setParent(m_grid.view()->viewport());
        made.m_widget->setAutoFillBackground(true);
        slot.control = &made;
    }
    m_open = slot.control;
    // A control that is used again still holds the cell it was last opened on.
    m_open->setValue(column.valueOf(row));
    m_open->refresh();
    place();
    m_open->widget()->show();
    m_open->focusWidget()->setFocus();
    m_open->entered();
}

void CellEditor::place()
{
    if (!m_open)
        return;
    const QRect cell = m_grid.view()->visualRect(m_grid.view()->currentIndex());
    for (QWidget* part : {m_open->focusWidget(), m_open->widget()})
        part->setFixedSize(cell.size());
    m_open->widget()->move(cell.topLeft());
}

void CellEditor::close()
{
    if (!m_open)
        return;
    // Else Qt would hand the focus of the hidden editor to the form's next widget.
    if (m_grid.view()->window()->focusWidget() == m_open->focusWidget())
        m_grid.view()->setFocus();
    // m_open is null before hide() runs, so a place() or close() that hiding sets off returns at
    // once.
    std::exchange(m_open, nullptr)->widget()->hide();
}

} // namespace quendral
