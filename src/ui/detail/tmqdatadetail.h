#pragma once

#include "ui/controls/popup_menu.h"
#include "ui/detail/lines.h"
#include "ui/grid/grid.h"
#include "ui/layout/layout.h"

namespace quendral {

/// The block that shows and edits the lines of a record: a grid, the fields of the current line, and buttons to add,
/// delete and insert. A right click on the grid copies and pastes lines.
///
///     detail(contacts, {column("Kontactpersoon", &F_kppx::kp_nam)}, Column{field(contacts->kp_nam)})
///
/// A data form loads, stores and deletes the lines with its record; any other form calls `requery` and `storeview`.
/// Without fields, make the columns `editable()`.
class tmqdatadetail : public FluentControl<tmqdatadetail> {
public:
    tmqdatadetail(tmqpagecontrol& lines, GridColumns columns, Layout fields);

    /// A caption above the grid.
    tmqdatadetail& titled(const QString& caption) { return setCaption(caption), *this; }
    /// The fields stand beside the grid, not under it.
    tmqdatadetail& sideBySide() { return set(m_sideBySide, true); }
    /// The grid is high enough for so many lines at least.
    tmqdatadetail& lines(int count) { return set(m_height, count); }
    /// Off hides the button and its key.
    tmqdatadetail& allownew(bool on) { return set(m_allownew, on); }
    tmqdatadetail& allowinsert(bool on) { return set(m_allowinsert, on); }
    tmqdatadetail& allowdelete(bool on) { return set(m_allowdelete, on); }
    /// Tool tips that say what the buttons add and delete.
    tmqdatadetail& toolTips(const QString& add, const QString& remove, const QString& insert = {})
    {
        return set(m_addToolTip, add)
            .set(m_deleteToolTip, remove)
            .set(m_insertToolTip, insert.isEmpty() ? m_insertToolTip : insert);
    }
    /// Buttons that move to the line above and below (making a new line after the last), with these tool tips.
    tmqdatadetail& stepButtons(const QString& upToolTip, const QString& downToolTip)
    {
        return set(m_upToolTip, upToolTip).set(m_downToolTip, downToolTip).set(m_stepButtons, true);
    }
    /// What "Ok" does in place of moving to the next line; the action may call `down()` itself.
    tmqdatadetail& okWith(std::function<void()> action) { return set(m_ok, action); }
    /// Captions of the buttons that add and delete in place of the usual ones; an empty one leaves the picture alone.
    tmqdatadetail& buttonCaptions(const QString& add, const QString& remove)
    {
        return set(m_addCaption, add).set(m_deleteCaption, remove);
    }
    /// Runs on the grid as soon as that has been built, to give it options of its own.
    tmqdatadetail& withGrid(std::function<void(tmqbrowse&)> setUp) { return set(m_setUpGrid, setUp); }
    /// A new record gets its first line when the block is shown.
    tmqdatadetail& autocreatefirstline() { return set(m_autocreatefirstline, true); }
    /// Off leaves the focus where it is after a new line.
    tmqdatadetail& autoselectfirstfield(bool on) { return set(m_autoselectfirstfield, on); }

    /// What the buttons and keys do: each stores what is being typed first, and moves the focus afterwards.
    void newLine();
    void insertLine();
    void deleteLine();
    void up();
    void down();
    void reenter();
    /// "Ok": the form's own action, else `down()`.
    void ok();

    /// The grid; null until the form has been built.
    tmqbrowse* BrowseList() const { return m_grid; }

    QWidget* focusWidget() const override { return nullptr; }
    Shape shape() const override { return Shape::Filling; }
    bool holdsOwnControls() const override { return true; }
    bool isEmpty() const override { return m_lines.count() == 0; }

protected:
    QWidget* createWidget() override;
    void display() override;
    bool canShowLater() const override { return true; }
    ShowsLater showsLater() const override { return ShowsLater::Always; }
    void showEditable(bool) override {}
    bool showsEditable() const override { return false; }
    bool allowsEditing() const override;
    bool exempts(const Control& part) const override;

private:
    tmqbrowse& makeGrid();
    Layout makeButtons();
    void listenToKeys();
    static tmqdatadetail* pagecontrol(const tmqform& form);
    bool holds(const Control* control) const;
    bool canChangeLines() const;
    void change(bool allowed, const Predicate& operation, bool entersLine);
    void setfocus();
    void addfirstline();
    std::vector<MenuItem> menuItems();

    tmqpagecontrol& m_lines;
    GridColumns m_columns;
    Layout m_fields;
    tmqbrowse* m_grid = nullptr;
    std::vector<const Control*> m_ownControls;
    std::function<void(tmqbrowse&)> m_setUpGrid;
    std::function<void()> m_ok;
    QString m_addToolTip = "Nieuw lijn toevoegen (CTRL - PgUp)";
    QString m_deleteToolTip = "Schrap deze lijn (CTRL - DEL)";
    QString m_addCaption = "$DETAIL.TOEVOEGEN";
    QString m_deleteCaption = "$DETAIL.VERWIJDEREN";
    QString m_insertToolTip = "Nieuw lijn tussenvoegen (CTRL - INS)";
    QString m_upToolTip;
    QString m_downToolTip;
    int m_height = 5;
    int m_shownRevision = -1;
    bool m_sideBySide = false;
    bool m_allownew = true;
    bool m_allowinsert = true;
    bool m_allowdelete = true;
    bool m_stepButtons = false;
    bool m_autocreatefirstline = false;
    bool m_autoselectfirstfield = true;
    int m_firstLineLoad = -1; ///< the load of the lines of a new record that got its first line
};

} // namespace quendral
