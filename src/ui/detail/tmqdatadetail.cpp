/*
 * Puts the lines of a master record on a form as one block: a grid of all lines, the fields of the
 * current line and a row of buttons. Buttons, Ctrl keys and the popup menu end in calls on the
 * line list, which owns the data and the current position, while the block decides whether they
 * are allowed. Most edits first write what is being typed to the buffer, then change the list,
 * then refresh the form. On display the block compares the revision and position of the list with
 * what the grid shows, and updates only what differs.
 */
#include "ui/detail/tmqdatadetail.h"

#include "lib/settings/sysvar.h"
#include "ui/controls/button.h"
#include "ui/data/tmqdataform.h"
#include "ui/detail/line_clipboard.h"

#include <QCursor>
#include <QWidget>

namespace quendral {

// The fields edit the buffer of the line list, so that buffer is bound to the form here. Only a
// tmqdataform also gets the list attached. The block is named after the table, and the names of
// its grid and buttons are built on that name, such as the table name plus "_btDtNew".
tmqdatadetail& ControlFactory::detail(tmqpagecontrol& lines, GridColumns columns, const Layout& fields)
{
    m_owner.bind(lines.buffer());
    lines.formName = m_owner.name();
    if (auto* dataForm = dynamic_cast<tmqdataform*>(&m_owner))
        dataForm->attach(lines);
    return make<tmqdatadetail>(lines, std::move(columns), fields).named(lines.buffer().table().name());
}

tmqdatadetail::tmqdatadetail(tmqpagecontrol& lines, GridColumns columns, Layout fields)
    : m_lines(lines), m_columns(std::move(columns)), m_fields(std::move(fields))
{
}

QWidget* tmqdatadetail::createWidget()
{
    listenToKeys();
    // The braces are evaluated from left to right, so m_grid is set by the time the buttons are
    // made and m_setUpGrid runs.
    QWidget* block = m_sideBySide ? embed(Column{Columns{makeGrid(), m_fields}, makeButtons()})
                                  : embed(Column{makeGrid(), m_fields, makeButtons()});
    if (m_setUpGrid)
        m_setUpGrid(*m_grid);
    return block;
}

tmqbrowse& tmqdatadetail::makeGrid()
{
    // A column whose name is not a field of the table keeps the description it came with.
    for (GridColumn& column : m_columns) {
        if (const Field* field = m_lines.buffer().table().findField(column.fieldName))
            column.describe(*field);
    }
    const bool hasEditableCells = std::ranges::any_of(m_columns, [](auto& column) { return column.edit.has_value(); });
    const GridSource rows([this] { return m_lines.count(); }, [this](int line) -> Record& { return m_lines.at(line); });
    tmqbrowse& grid = form().grid(rows, m_columns).named(name() + "_BrowseList").as(m_grid);
    m_ownControls.push_back(&grid);
    grid.lines(m_height).headerclick_sort().multiSelect().tabStop(hasEditableCells).showsLinesOfItsPage();
    grid.editWhen([this] { return canChangeLines(); });
    // The grid reports its row to the list here, and display() carries the position the other way.
    grid.onRowChanged([this] { m_lines.setCurrentIndex(m_grid->currentIndex()); });
    grid.onPastEnd([this] { newLine(); });
    return grid.onRightClick([this] { popupMenu(form(), menuItems(), QCursor::pos()); });
}

Layout tmqdatadetail::makeButtons()
{
    // `allowed` must refer to a member, not a temporary: the button keeps the reference and reads
    // the flag again whenever its visibility is determined.
    const auto button = [this](const QString& suffix, const QString& caption, void (tmqdatadetail::*action)(),
                               const bool& allowed) -> tmqbutton& {
        tmqbutton& made = form().button(caption, [this, action] { (this->*action)(); }).named(name() + '_' + suffix);
        m_ownControls.push_back(&made);
        made.visibleWhen([&allowed] { return allowed; }).enabledWhen([this] { return canChangeLines(); });
        return made.tabStop(false);
    };
    const auto hasLine = [this] { return canChangeLines() && !isEmpty(); };
    // Reaching Ok with Tab counts as pressing it if the setting says so. Focus gained in another
    // way does nothing here, so that a mouse click does not run ok() a second time.
    const auto clickAfterTab = [this] {
        if (form().enteredBy() == LeftBy::Tab && sysvar.datadetailautomaticenter && !isEmpty())
            ok();
    };
    // Inserting needs numbered lines. Clearing the flag itself also stops the Ctrl+Insert key and
    // the menu item for pasting in between, which read the same flag.
    m_allowinsert &= m_lines.isNumbered();

    return Buttons{
        button("btDtNew", m_addCaption, &tmqdatadetail::newLine, m_allownew).icon("list-add").toolTip(m_addToolTip),
        button("btDtDel", m_deleteCaption, &tmqdatadetail::deleteLine, m_allowdelete)
            .icon("list-remove")
            .toolTip(m_deleteToolTip)
            .enabledWhen(hasLine)
            .withoutValidation(),
        button("btDtIns", "$DETAIL.INVOEGEN", &tmqdatadetail::insertLine, m_allowinsert)
            .icon("edit-table-insert-row-above")
            .toolTip(m_insertToolTip)
            .enabledWhen(hasLine),
        button("btDtUp", "$DETAIL.OMHOOG", &tmqdatadetail::up, m_stepButtons)
            .icon("go-up")
            .toolTip(m_upToolTip)
            .enabledWhen(hasLine),
        button("btDtDown", "$DETAIL.OMLAAG", &tmqdatadetail::down, m_stepButtons)
            .icon("go-down")
            .toolTip(m_downToolTip),
        button("Ok", "Ok", &tmqdatadetail::ok, m_allownew).tabStop(true).onFocus(clickAfterTab)};
}

/// Every block on a form asks for the same keys; they go to the one that is in use.
void tmqdatadetail::listenToKeys()
{
    // The handler captures the form and not this block, and looks up the block when the key is
    // pressed. So it does not matter which block registered it.
    const auto listen = [&owner = form()](Qt::Key key, void (tmqdatadetail::*action)()) {
        owner.onKey(Qt::CTRL | key, [&owner, action] {
            if (tmqdatadetail* block = pagecontrol(owner))
                (block->*action)();
        });
    };
    listen(Qt::Key_PageUp, &tmqdatadetail::newLine);
    listen(Qt::Key_Insert, &tmqdatadetail::insertLine);
    listen(Qt::Key_Delete, &tmqdatadetail::deleteLine);
    listen(Qt::Key_Home, &tmqdatadetail::reenter);
    listen(Qt::Key_Up, &tmqdatadetail::up);
    listen(Qt::Key_Down, &tmqdatadetail::down);
}

/// The block that has the focus, else the first one on screen.
tmqdatadetail* tmqdatadetail::pagecontrol(const tmqform& form)
{
    tmqdatadetail* found = nullptr;
    for (Control* control : form.controls()) {
        auto* block = dynamic_cast<tmqdatadetail*>(control);
        // The first visible block is taken, and after that only one with the focus replaces it.
        // With A, B and C visible and the focus in B, A is found first, B replaces it and C does
        // not.
        if (block && block->widget()->isVisibleTo(form.window()) && (!found || block->holds(form.activeControl())))
            found = block;
    }
    return found;
}

// Climbs from the control through its containers. The block holds itself, and null gives false.
bool tmqdatadetail::holds(const Control* control) const
{
    while (control && control != this)
        control = control->container();
    return control != nullptr;
}

bool tmqdatadetail::canChangeLines() const
{
    return isEditable() && !form().setfilter();
}

bool tmqdatadetail::allowsEditing() const
{
    return canChangeLines() && !isEmpty();
}

/// Its list and buttons follow conditions of their own.
bool tmqdatadetail::exempts(const Control& part) const
{
    // Compared by address. Without this exemption an empty list, for which allowsEditing() is
    // false, would also block the button that adds its first line.
    return std::ranges::find(m_ownControls, &part) != m_ownControls.end();
}

void tmqdatadetail::display()
{
    // Both calls can change the list, so they come before the revision is compared. With 4 shown
    // and the list at 5, the exchange stores 5 and returns 4, so the grid is refreshed; the next
    // display finds 5 on both sides and skips it.
    m_lines.requeryrubriek();
    addfirstline();
    if (std::exchange(m_shownRevision, m_lines.revision()) != m_lines.revision())
        m_grid->refreshgrid();
    if (!isEmpty() && m_grid->currentIndex() != m_lines.currentIndex())
        m_grid->setCurrentIndex(m_lines.currentIndex());
}

void tmqdatadetail::addfirstline()
{
    // Returning here leaves m_firstLineLoad as it was, so a block that is still hidden gets its
    // first line once it is shown. After that the load is marked, and a user who deletes the line
    // does not get it back on the next display.
    if (!m_autocreatefirstline || !form().creatie() || !canChangeLines() || !widget()->isVisibleTo(form().window()))
        return;
    // Once for each new record, whose lines are loaded as it is created, also where this was not shown in between.
    if (std::exchange(m_firstLineLoad, m_lines.loads()) != m_lines.loads() && isEmpty())
        m_lines.startLine();
}

void tmqdatadetail::newLine()
{
    change(
        m_allownew, [this] { return m_lines.newLine(); }, m_autoselectfirstfield);
}

void tmqdatadetail::insertLine()
{
    change(
        m_allowinsert, [this] { return m_lines.insertLine(); }, m_autoselectfirstfield);
}

void tmqdatadetail::deleteLine()
{
    // What is being typed in the line goes with it, valid or not.
    if (!m_allowdelete || !canChangeLines() || !(holds(form().activeControl()) || form().writebuffer()))
        return;
    // A refused delete keeps what was typed. This does not go through change(), which would insist
    // on a valid line first.
    if (m_lines.deleteLine())
        form().discardInput();
    form().refreshform();
}

void tmqdatadetail::up()
{
    change(
        true, [this] { return m_lines.up(); }, true);
}

void tmqdatadetail::down()
{
    // On the last line a step down is allowed only where lines may be added. With 3 lines, index 1
    // gives 2 < 3 and passes, while index 2 gives 3 < 3 and depends on m_allownew.
    change(
        m_allownew || m_lines.currentIndex() + 1 < m_lines.count(), [this] { return m_lines.down(); }, true);
}

void tmqdatadetail::ok()
{
    if (m_ok)
        m_ok();
    else
        down();
}

void tmqdatadetail::reenter()
{
    // Must come before change(), which would otherwise write the typed input to the line, or stop
    // on it if it cannot be written.
    if (canChangeLines() && holds(form().activeControl()))
        form().discardInput();
    change(
        true, [this] { return m_lines.reenter(); }, true);
}

// The tests run in this order for a reason: the input is written while its own line is still
// current, and the operation runs only if that succeeded. If any of them fails, neither the form
// nor the focus changes.
void tmqdatadetail::change(bool allowed, const Predicate& operation, bool entersLine)
{
    if (!allowed || !canChangeLines() || !form().writebuffer() || !operation())
        return;
    form().refreshform();
    if (entersLine)
        setfocus();
}

/// To the first field of the line, or else to its first cell that can be edited.
void tmqdatadetail::setfocus()
{
    for (Control* control : form().controls()) {
        // Passes over controls outside this block and those the user cannot fill in or reach with
        // Tab.
        if (holds(control) && control->source().isWritable() && control->isEditable() && control->isTabStop())
            return control->setFocus();
    }
    m_grid->editCell();
}

std::vector<MenuItem> tmqdatadetail::menuItems()
{
    const tmqpagecontrol::Selection selected = m_grid->selectedIndexes();
    const bool hasSelection = !selected.empty();
    const bool canAdd = canChangeLines() && m_allownew;
    const bool canPaste = canAdd && m_lines.hasCopiedLines();
    const QString type = m_lines.buffer().table().name();

    std::vector<MenuItem> items;
    // An item does nothing if the pending input cannot be written. The actions hold copies of the
    // selection and the table name, since the locals here are gone once the list is returned.
    const auto offer = [&](bool offered, const QString& caption, const Action& action) {
        if (offered)
            items.push_back({caption, [this, action] { form().writebuffer() ? action() : void(); }});
    };
    offer(hasSelection, "Lijnen kopiëren", [=, this] { m_lines.copyline(selected); });
    // Pasting in between needs a current line and numbered lines; on an empty list only pasting at
    // the end is offered.
    offer(canPaste && m_allowinsert && !isEmpty(), "Lijnen hier plakken", [this] { m_lines.pasteline(); });
    offer(canPaste, "Lijnen achteraan plakken", [this] { m_lines.pastelinenew(); });
    offer(hasSelection, "Naar het clipboard kopiëren", [=, this] { copyclipboard(m_lines, selected, type); });
    offer(canAdd, "Uit het clipboard plakken", [=, this] { pasteclipboard(m_lines, type); });
    offer(hasSelection && canChangeLines() && m_lines.hasUpdatescreen(), "Geselecteerde lijnen wijzigen",
          [=, this] { m_lines.updateline(selected); });
    // Offered from two lines on; a single line has the delete button.
    offer(selected.size() > 1 && canChangeLines() && m_allowdelete, "Geselecteerde lijnen schrappen",
          [=, this] { m_lines.deleteselected(selected); });
    return items;
}

} // namespace quendral
