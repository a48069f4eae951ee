// What keys and clicks do in a grid, and how its cells are edited.

#include "platform/db/lookup.h"
#include "ui/form/keys.h"
#include "ui/form/tmqform.h"
#include "ui/grid/cell_editor.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_model.h"
#include "ui/grid/type_ahead.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QTableView>

namespace quendral {

namespace {

/// The key with its modifiers, whether or not it is on the numeric pad.
int plainCode(const QKeyEvent& key)
{
    // Only the pad's modifier is dropped: Ctrl+Home stays distinct from Home, and Shift+Up matches
    // no case in the switches that use this.
    return QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())).toCombined();
}

/// 1 for Tab, -1 for Shift+Tab, else 0.
int tabDirection(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::ControlModifier)
        return 0;
    if (key.key() == Qt::Key_Tab)
        return key.modifiers() & Qt::ShiftModifier ? -1 : 1;
    return key.key() == Qt::Key_Backtab ? -1 : 0;
}

} // namespace

// Keys

bool tmqbrowse::keyPressed(const QKeyEvent& key)
{
    // An open editor gets the key first and alone. Without one the order decides between rivals:
    // in a cell that is both editable and searchable, typed text opens the editor, and the search
    // gets only what editing declines.
    if (m_editor->control())
        return editorKeyPressed(key);
    return editingKeyPressed(key) || searchKeyPressed(key) || movingKeyPressed(key);
}

bool tmqbrowse::claimsKey(const QKeyEvent& key) const
{
    return m_editor->control() && key.key() == Qt::Key_Escape;
}

bool tmqbrowse::keepsKey(const QKeyEvent& key) const
{
    return m_editor->control() && m_editor->keepsKey(key);
}

bool tmqbrowse::movingKeyPressed(const QKeyEvent& key)
{
    if (const int direction = tabDirection(key))
        return stepColumn(direction, true);
    // Without a current row this gives false, so the Enter is not used up.
    if (isEnter(key) && m_onChosen)
        return hasRow() && (m_onChosen(), true);
    // A page is one row less than fits, and at least one: a viewport of 300 with rows of 20 gives
    // 15 - 1 = 14.
    const int page = std::max(1, m_view->viewport()->height() / m_view->verticalHeader()->defaultSectionSize() - 1);
    switch (plainCode(key)) {
    case Qt::Key_Up: stepRows(-1); break;
    case Qt::Key_Down: stepRows(1); break;
    case Qt::Key_PageUp: stepRows(-page); break;
    case Qt::Key_PageDown: stepRows(page); break;
    case Qt::Key_Left: stepColumn(-1, false); break;
    case Qt::Key_Right: stepColumn(1, false); break;
    case Qt::Key_Home:
    // In a search column searchKeyPressed has already taken the plain End, so there only Ctrl+End
    // can reach the last row.
    case (Qt::CTRL | Qt::Key_Home).toCombined(): moveByUser([this] { rows().goFirst(); }); break;
    case Qt::Key_End:
    case (Qt::CTRL | Qt::Key_End).toCombined(): moveByUser([this] { rows().goLast(); }); break;
    default: return false;
    }
    return true;
}

void tmqbrowse::stepRows(int count)
{
    // Only a single step down can go past the end; a page down stops at the rows there are. An
    // empty grid counts as being on its last row, so Down can call the hook there too.
    if (count == 1 && m_onPastEnd && allowsCellEditing() && isOnLastRow())
        m_onPastEnd();
    else
        moveByUser([&] { rows().skip(count); });
}

bool tmqbrowse::isOnLastRow() const
{
    return !hasRow() || rows().current() == rows().count() - 1;
}

/// Goes to the next column on screen, or to the next in which typing does something. False when there is none.
bool tmqbrowse::stepColumn(int direction, bool stopsOnly)
{
    // Steps go by position on screen and not by column number, since the user may have moved the
    // columns.
    const int column = nextColumn(displayPosition(m_column), direction, stopsOnly);
    if (column >= 0)
        setCurrentColumn(column);
    return column >= 0;
}

int tmqbrowse::nextColumn(int position, int direction, bool stopsOnly) const
{
    // The step comes before the test, so the position passed in is not itself considered: 0 with
    // direction 1 starts at position 1. The loop relies on searchcolumn giving a negative number
    // beyond the ends, which is also the result when no column fits.
    int column = -1;
    do {
        position += direction;
        column = searchcolumn(position);
    } while (column >= 0 && stopsOnly && !m_columns[column].search && !canEdit(column));
    return column;
}

bool tmqbrowse::searchKeyPressed(const QKeyEvent& key)
{
    if (!m_columns[m_column].search)
        return false;
    switch (plainCode(key)) {
    case Qt::Key_Backspace: searchWith([this] { m_search->erase(); }); return true;
    case Qt::Key_Delete: searchFor({}); return true;
    case Qt::Key_End: searchFor(QString(ZoekStr())); return true;
    default: break;
    }
    const QString typed = typedText(key);
    if (!typed.isEmpty())
        searchWith([&] { m_search->add(typed); });
    return !typed.isEmpty();
}

bool tmqbrowse::editingKeyPressed(const QKeyEvent& key)
{
    const QString typed = typedText(key);
    const bool editsCell = canEdit(m_column);
    // A plus marks the row even from an editable cell, but a space there belongs to the cell, as
    // text or to turn its tick box. The key counts as handled even if record_select declines the
    // row.
    if (m_model->markColumn >= 0 && (typed == "+" || (typed == " " && !editsCell))) {
        record_select();
        return true;
    }
    // Enter in a cell that cannot be edited walks on only if the row has some stop, looked for
    // from its first position. With m_onChosen set it is left to movingKeyPressed.
    if (!editsCell)
        return isEnter(key) && !m_onChosen && nextColumn(0, 1, true) >= 0 && nextCell();
    if (isEnter(key))
        return nextCell();
    if (isTickBox(m_column))
        return typed == " " && (toggle(m_column), true);
    const bool isFunctionKey = key.key() == Qt::Key_F2 || key.key() == Qt::Key_F9;
    if (typed.isEmpty() && !isFunctionKey && key.key() != Qt::Key_Backspace && key.key() != Qt::Key_Delete)
        return false;
    openEditor();
    // The key that opened the editor is sent on to it, so that the first character typed is not
    // lost. This has to follow openEditor, which provides the control.
    QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(m_editor->control()->focusWidget(), &again);
    return true;
}

bool tmqbrowse::editorKeyPressed(const QKeyEvent& key)
{
    // The editor's own keys go first, then those its control wants to handle itself, for which
    // false lets them through. Up, Down and Tab store the value before they move; if it is
    // refused, the key is used up and the editor stays open.
    if (m_editor->runKey(key))
        return true;
    if (m_editor->keepsKey(key))
        return false;
    if (isEnter(key)) {
        confirmCell();
    } else if (key.key() == Qt::Key_Escape) {
        dropEditor();
    } else if (isUpOrDown(key) || tabDirection(key)) {
        // Tab in the last cell goes on to the form's next control.
        return !commitEditor(tabDirection(key) < 0 ? LeftBy::Backtab : LeftBy::Tab) || movingKeyPressed(key);
    } else {
        return false;
    }
    return true;
}

/// Goes to the next editable cell, in this row or the next. False when there is none and no line can be added.
bool tmqbrowse::nextCell()
{
    if (stepColumn(1, true))
        return true;
    // False here lets confirmCell pass the focus on to the form's next control.
    if (isOnLastRow() && !m_onPastEnd)
        return false;
    stepRows(1);
    // With stops at positions 2 and 4, Enter at 4 lands on 2 of the next row. If the step has left
    // an editor open, as the hook for a new line may do, the column stays where that editor is.
    if (const int first = nextColumn(0, 1, true); first >= 0 && !m_editor->control())
        setCurrentColumn(first);
    return true;
}

// Clicks

bool tmqbrowse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header) {
        if (event->type() == QEvent::Resize)
            m_header->fitColumns();
        // The grid takes the font of its form once it is placed there, and shows its rows once it is on screen.
        if (event->type() == QEvent::FontChange)
            m_header->forgetValues();
        // After a change of font this must follow forgetValues: measuring only ever raises the
        // widths kept, so those of a larger font would otherwise remain.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::Show)
            m_header->measureShownRows();
        return false;
    }
    const bool isClick = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
        m_dragging = false;
        m_view->viewport()->unsetCursor();
    }
    if (event->type() == QEvent::MouseMove && m_onDragged) {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // Moves with no button, or with more than the left one, are swallowed without dragging.
        if (mouse.buttons() == Qt::LeftButton)
            form().perform([&] { dragged(mouse); });
        return true;
    }
    if (!isClick)
        return event->type() == QEvent::MouseMove && !m_multiSelect;
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    // A click with a modifier is left to the view, which extends its selection by it. While an
    // editor is open it goes to clicked instead, which stores the value first.
    if (m_multiSelect && mouse.modifiers() && !m_editor->control())
        return false;
    form().perform([&] { clicked(mouse); });
    return true;
}

void tmqbrowse::clicked(const QMouseEvent& mouse)
{
    // A refused value keeps its editor open, and the click then does nothing else.
    if (!commitEditor(LeftBy::Mouse))
        return;
    const QModelIndex cell = m_view->indexAt(mouse.pos());
    if (cell.isValid()) {
        m_view->clearSelection();
        moveByUser([&] {
            rows().setCurrent(cell.row());
            m_column = cell.column();
        });
    }
    // The clicked cell is made current before this, so the handler finds its row. It also runs for
    // a click beside the cells, with the current row unchanged.
    if (mouse.button() == Qt::RightButton && m_onRightClick)
        m_onRightClick();
    else if (cell.isValid() && mouse.button() == Qt::LeftButton)
        mouse.type() == QEvent::MouseButtonDblClick ? cellDoubleClicked() : cellClicked();
}

void tmqbrowse::dragged(const QMouseEvent& mouse)
{
    const int from = currentIndex();
    const QModelIndex cell = m_view->indexAt(mouse.pos());
    // Leaving when the row is the same keeps the hook from running at each small move of the
    // mouse.
    if (from < 0 || !cell.isValid() || cell.row() == from || m_editor->control())
        return;
    m_dragging = true;
    m_view->viewport()->setCursor(Qt::DragMoveCursor);
    m_onDragged(from, cell.row());
    refreshgrid();
    // The row dragged to becomes the start of the next step: going from 2 by way of 3 to 4 calls
    // the hook with (2, 3) and then (3, 4).
    setCurrentIndex(cell.row());
}

bool tmqbrowse::clickMarks() const
{
    return m_model->markColumn >= 0 && (!m_marksInColumnOnly || m_column == m_model->markColumn);
}

void tmqbrowse::cellClicked()
{
    if (clickMarks())
        record_select();
    else if (canEdit(m_column) && isTickBox(m_column))
        toggle(m_column);
}

void tmqbrowse::cellDoubleClicked()
{
    // For a tick box editCell only goes to the cell, so a double click does not turn it back after
    // the first press.
    if (canEdit(m_column))
        editCell(m_column);
    else if (m_onChosen)
        m_onChosen();
    else if (!clickMarks()) // Else its first click has done so.
        record_select();
}

// Editing

bool tmqbrowse::allowsCellEditing() const
{
    const FormStatus status = form().status();
    return (status == FormStatus::Plain || status == FormStatus::Edit) && !form().setfilter() && isEditable() &&
           (!m_editWhen || m_editWhen());
}

bool tmqbrowse::canEdit(int column) const
{
    return m_columns[column].edit && allowsCellEditing() && hasRow();
}

bool tmqbrowse::isTickBox(int column) const
{
    // A logical column with a choice source is edited by choosing, so it opens an editor instead
    // of toggling.
    return m_columns[column].type == ValueType::Logical && !m_columns[column].choiceSource;
}

void tmqbrowse::editCell(int column)
{
    setFocus();
    if (!commitEditor(LeftBy::Action))
        return;
    // A negative column asks for the first stop in the row. That may be a column that is only
    // searched, hence the test of canEdit before an editor is opened.
    if (column < 0)
        column = nextColumn(0, 1, true);
    if (column < 0)
        return;
    setCurrentColumn(column);
    if (canEdit(column) && !isTickBox(column))
        openEditor();
}

Control* tmqbrowse::cellEditor() const
{
    return m_editor->control();
}

void tmqbrowse::openEditor()
{
    m_view->scrollTo(m_view->currentIndex());
    // Needs a current row; the callers make sure of one through canEdit.
    m_editor->open(*currentRow());
    // From here on a refresh leaves the rows alone, and the form asks `storeInput` before it does anything else.
    setHasInput();
}

void tmqbrowse::dropEditor()
{
    display();
}

bool tmqbrowse::storeInput()
{
    Control* open = m_editor->control();
    // With no editor, or a cell that may no longer be edited, nothing is stored and the answer is
    // still true. Otherwise the control must first agree to be left.
    return !open || !canEdit(m_column) || (open->leave(m_leftBy) && storeCell(m_column, open->value()));
}

bool tmqbrowse::commitEditor(LeftBy how)
{
    if (!m_editor->control())
        return true;
    m_leftBy = how;
    // Set back on every way out, so that a storeInput called from elsewhere sees an ordinary
    // action and not the last key or click.
    const auto usual = qScopeGuard([this] { m_leftBy = LeftBy::Action; });
    if (!storeInput())
        return false;
    dropEditor();
    return true;
}

void tmqbrowse::confirmCell()
{
    if (commitEditor(LeftBy::Enter) && !nextCell())
        form().moveFocus();
}

/// Gives a cell of the current row a value, unless the column's hook or the table refuses it.
bool tmqbrowse::storeCell(int number, const Value& value)
{
    const GridColumn& column = m_columns[number];
    const GridRow row = *currentRow();
    const Value before = column.valueOf(row);
    // An unchanged value succeeds without running the hook or storing the row.
    if (value == before)
        return true;
    // The whole record is kept and not just this cell, because the description and the hook may
    // change other fields too. Rows that are no record get back only the cell's former value.
    const std::optional<Row> unchanged = row.isRecord() ? std::optional<Row>(row.record()) : std::nullopt;
    auto takeBack = qScopeGuard([&] {
        // The hook may have moved to another row, which must not receive the old values.
        if (const auto same = currentRow(); same && same->index() == row.index())
            unchanged ? same->record().copyFrom(*unchanged) : column.store(*same, before);
    });
    column.store(row, value);
    if (column.edit && column.edit->lookup && !column.edit->descriptionField.isEmpty()) {
        const Lookup& lookup = *column.edit->lookup;
        const std::optional<Row> found = lookup.mainindex.find(value.toString());
        // Filled in before the hook runs, so the hook sees the new description; a value that is
        // not found empties it.
        row.record().set(column.edit->descriptionField, found ? lookup.descriptionOf(*found) : QString());
    }
    if (column.edit && column.edit->changed && !column.edit->changed(row))
        return false;
    rows().store();
    // Only after the store: an exception from it leaves through the guard, which puts the old
    // values back.
    takeBack.dismiss();
    return true;
}

void tmqbrowse::toggle(int column)
{
    storeCell(column, !m_columns[column].valueOf(*currentRow()).logical());
}

void tmqbrowse::record_select()
{
    // Marking does not ask canEdit, so it also works in a grid whose cells cannot be edited.
    if (m_model->markColumn >= 0 && hasRow() && (!m_selectonlyif || m_selectonlyif(*currentRow())))
        toggle(m_model->markColumn);
}

} // namespace quendral
