#pragma once

#include "ui/grid/grid_column.h"
#include "ui/grid/grid_source.h"

#include <memory>
#include <set>

class QMouseEvent;
class QTableView;

namespace quendral {

class CellEditor;
class GridHeader;
class GridModel;
class GridRows;
class PagedRows;
class TypeAhead;

/// The grid, for rows of a table or of a list. It can be walked in every status; cells of editable columns can be
/// edited while the form edits, or always on a plain form.
///
///     grid(Cursor(Weeg::datum).range(from, to), {column(&Weeg::wg_nr), column(&Weeg::wg_netto)})
class tmqbrowse : public FluentControl<tmqbrowse> {
public:
    tmqbrowse(GridSource source, GridColumns columns);
    ~tmqbrowse() override;

    /// Asks a function for its rows only when this value has changed, and then starts on the first.
    tmqbrowse& dependsOn(std::function<Value()> get) { return set(m_dependsOn, get); }
    /// Asks a function for its rows only at `refreshgrid`.
    tmqbrowse& norequery();
    /// High enough for so many rows at least.
    tmqbrowse& lines(int count) { return set(m_lines, count); }
    /// A click on a header sorts upwards, a right click downwards, and a double click asks what to search.
    tmqbrowse& headerclick_sort() { return set(m_sortable, true); }
    /// Keeps the order of the columns per user, beside the widths that he drags, which every grid keeps.
    tmqbrowse& columnorders_save(bool on = true) { return set(m_savesColumns, on); }
    /// The colours of a row; an invalid colour leaves the usual one.
    tmqbrowse& textColour(RowFunction<QColor> colour);
    tmqbrowse& backColour(RowFunction<QColor> colour);
    /// Rows for which the function holds are shown in bold.
    tmqbrowse& boldWhen(RowFunction<bool> test);
    /// A click, or the key +, turns over the logical in a column (from 0) and shows the row as marked.
    tmqbrowse& selectfield(int columnNumber = 0);
    /// Only a click in that column does so.
    tmqbrowse& selectfield_column() { return set(m_marksInColumnOnly, true); }
    tmqbrowse& selectonlyif(RowFunction<bool> test) { return set(m_selectonlyif, test); }
    /// Several rows of a list can be selected with Shift and Ctrl.
    tmqbrowse& multiSelect() { return set(m_multiSelect, true); }
    /// Cells can be edited only while the condition holds too.
    tmqbrowse& editWhen(Predicate condition) { return set(m_editWhen, condition); }
    /// Its rows are lines that what holds it keeps and shows again once their page comes to the front: behind a page,
    /// while a record is only looked at, it waits for that.
    tmqbrowse& showsLinesOfItsPage() { return set(m_showsLinesOfItsPage, true); }

    /// Runs on Enter or a double click, when there is a row and the cell cannot be edited.
    tmqbrowse& onChosen(Action action) { return set(m_onChosen, action); }
    /// Runs when the user has gone to another row.
    tmqbrowse& onRowChanged(Action action) { return set(m_onRowChanged, action); }
    /// Runs, while cells can be edited, on Down in the last row and on Enter in its last cell: to add a line.
    tmqbrowse& onPastEnd(Action action) { return set(m_onPastEnd, action); }
    tmqbrowse& onRightClick(Action action) { return set(m_onRightClick, action); }
    /// Takes files that are dragged onto the rows, and hands over their paths once the drop has ended.
    tmqbrowse& onFilesDropped(std::function<void(const QStringList&)> action);
    /// Lets the mouse drag a row to another place: `move` is told the row's place and the new one, from 0, each time
    /// the dragged row passes onto another, and puts it there in the grid's list.
    tmqbrowse& onDragged(std::function<void(int from, int to)> move) { return set(m_onDragged, move); }

    /// Shows other rows, from the first. When the current column can be searched, they come in its order, from a text.
    void setRows(GridSource source, const QString& sought = {});
    /// The same in the rows' own order, whatever the user has sorted or searched.
    void resetRows(GridSource source);
    /// The rows of a grid over a table, in the order shown.
    Cursor<Row> cursor() const;
    /// Reads the rows again, also what other workstations changed, and stays on the current row.
    /// A cell that is being edited is left in peace.
    void refreshgrid();
    void goFirst();
    void goLast();
    /// Goes so many rows down, or up, as far as there are any.
    void skip(int count);
    /// Goes to the first row that passes; false when none does.
    bool locate(const RowFunction<bool>& test);

    bool hasRow() const;
    /// Nothing when there are no rows.
    std::optional<GridRow> currentRow() const;
    /// A copy of the current row: `current<Weeg>()`.
    template <class T>
    std::optional<T> current() const
    {
        const auto row = currentRow();
        return row ? row->visit<const T>([](const T& item) { return std::optional(item); }) : std::nullopt;
    }
    /// The places in the grid's list, from 0, of the current row (-1 for none) and of the selected rows.
    int currentIndex() const;
    void setCurrentIndex(int index);
    std::vector<int> selectedIndexes() const;
    /// The sum of a field over all the rows. For a table it is asked once, until the rows are read again.
    std::optional<Decimal> total(Operand field) const;
    /// Turns over the mark of the current row.
    void record_select();
    /// Shows or hides a column, counted from 0 as declared; the columns shown share its room.
    void showColumn(int column, bool shown);

    const GridColumns& columns() const { return m_columns; }
    /// The column of the current cell, counted from 0 as declared.
    int currentColumn() const { return m_column; }
    void setCurrentColumn(int column);
    /// Where a column stands on screen, from 1, and the column that stands there; -1 for none.
    int displayPosition(int column) const;
    int searchcolumn(int position) const;
    /// Gives the focus to a cell of the current row, by default its first editable one, and starts editing it.
    void editCell(int column = -1);
    /// The control in which a cell is being edited, or null.
    Control* cellEditor() const override;
    /// Stores what is in it and goes on to the next cell, as Enter does.
    void confirmCell() override;

    /// What was typed to search (zoek: search).
    const QString& ZoekStr() const;
    /// Changes how a column is searched, from the next `setRows` on; with nothing it cannot be.
    void setColumnSearch(int column, std::optional<GridColumn::Search> search) { m_columns[column].search = search; }
    /// Orders the rows by the current column, if that is searchable, and goes to a text.
    void searchFor(const QString& text);

    QTableView* view() const { return m_view; }
    Shape shape() const override { return Shape::Filling; }
    bool claimsKey(const QKeyEvent& key) const override;
    bool isEmpty() const override { return !hasRow(); }

protected:
    QWidget* createWidget() override;
    void display() override;
    ShowsLater showsLater() const override { return m_showsLinesOfItsPage ? ShowsLater::Always : ShowsLater::Never; }
    bool editableOnlyInSight() const override { return m_showsLinesOfItsPage; }
    void showCaption() override;
    bool decideVisible(bool byRule) const override;
    bool storeInput() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool keepsKey(const QKeyEvent& key) const override;
    bool rightClicked() override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridHeader;

    struct Sorted {
        int column;
        bool descending;
    };

    // The view
    void connectView();
    void acceptFiles();
    void keepingView(const Action& change);
    void showRows();
    void showOrder();
    void fetchRowsInView();

    // Rows
    GridRows& rows() const;
    PagedRows* pagedRows() const;
    void load() const;
    void describeColumns();
    Choices choicesOf(GridColumn& column) const;
    void move(const Action& change);
    void moveByUser(const Action& change);
    void sortBy(int column, bool descending);
    void unsort();
    void adopt(GridSource source);
    bool isSearchable() const;
    void search(const Action& edit);
    void searchWith(const Action& edit);

    // Keys and clicks
    bool movingKeyPressed(const QKeyEvent& key);
    bool searchKeyPressed(const QKeyEvent& key);
    bool editingKeyPressed(const QKeyEvent& key);
    bool editorKeyPressed(const QKeyEvent& key);
    void stepRows(int count);
    bool isOnLastRow() const;
    bool stepColumn(int direction, bool stopsOnly);
    int nextColumn(int position, int direction, bool stopsOnly) const;
    bool nextCell();
    void clicked(const QMouseEvent& mouse);
    void dragged(const QMouseEvent& mouse);
    bool clickMarks() const;
    void cellClicked();
    void cellDoubleClicked();

    // Editing
    bool allowsCellEditing() const;
    bool canEdit(int column) const;
    bool isTickBox(int column) const;
    void openEditor();
    void dropEditor();
    bool commitEditor(LeftBy how);
    bool storeCell(int column, const Value& value);
    void toggle(int column);

    GridSource m_origin;
    GridColumns m_columns;
    std::unique_ptr<GridModel> m_model;
    std::unique_ptr<TypeAhead> m_search;
    std::unique_ptr<CellEditor> m_editor;
    QTableView* m_view = nullptr;
    GridHeader* m_header = nullptr;
    int m_column = 0;
    std::optional<Sorted> m_sorted;
    LeftBy m_leftBy = LeftBy::Action;
    bool m_showing = false;

    std::function<Value()> m_dependsOn;
    std::optional<Value> m_loadedFor;
    /// The form's refresh of all controls in which `refreshgrid()` reloaded the rows; 0 for none.
    unsigned m_reloadedIn = 0;
    int m_lines = 6;
    std::set<int> m_hiddenColumns;
    bool m_sortable = false;
    bool m_savesColumns = false;
    bool m_marksInColumnOnly = false;
    bool m_multiSelect = false;
    bool m_showsLinesOfItsPage = false;
    RowFunction<bool> m_selectonlyif;
    Predicate m_editWhen;
    Action m_onChosen;
    Action m_onRowChanged;
    Action m_onPastEnd;
    Action m_onRightClick;
    std::function<void(const QStringList&)> m_onFilesDropped;
    std::function<void(int, int)> m_onDragged;
    bool m_dragging = false;
};

} // namespace quendral
