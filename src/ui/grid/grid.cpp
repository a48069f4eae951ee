/*
 * Shows the rows of a query or a list in a table view, and keeps the current row and scroll
 * position while those rows change. adopt() puts the rows into the model, as PagedRows or
 * ListRows, and load() sees to it that this has happened before they are used. keepingView() wraps
 * a change and restores the view after it; move() adds bringing the current row into view, and
 * moveByUser() adds the hook for another row. The flag m_showing tells the selection handler that
 * the grid itself is moving the selection.
 */
#include "ui/grid/grid.h"

#include "ui/form/tmqform.h"
#include "ui/grid/cell_editor.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_model.h"
#include "ui/grid/grid_view.h"
#include "ui/grid/paged_rows.h"
#include "ui/grid/type_ahead.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <limits>

namespace quendral {
namespace {

/// Makes a widget take the files that are dragged onto it. The widget owns it.
class FileDropTarget final : public QObject {
public:
    FileDropTarget(QWidget* widget, std::function<void(const QStringList&)> onDrop)
        : QObject(widget), m_onDrop(std::move(onDrop))
    {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Entering and moving drags derive from QDropEvent too, so this one cast catches them
        // along with the drop; a leaving drag falls through.
        auto* drag = dynamic_cast<QDropEvent*>(event);
        if (!drag)
            return false;
        QStringList paths;
        for (const QUrl& url : drag->mimeData()->urls()) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
        // Tells the source program that its files are copied, so that it does not remove them as
        // after a move.
        drag->setDropAction(Qt::CopyAction);
        drag->setAccepted(!paths.isEmpty());
        // The program that the files come from waits until the drop has ended, so no message may be shown inside it.
        if (event->type() == QEvent::Drop && !paths.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, paths] { m_onDrop(paths); }, Qt::QueuedConnection);
        return true;
    }

    std::function<void(const QStringList&)> m_onDrop;
};

} // namespace

tmqbrowse& ControlFactory::grid(GridSource source, GridColumns columns)
{
    return make<tmqbrowse>(std::move(source), std::move(columns));
}

tmqbrowse::tmqbrowse(GridSource source, GridColumns columns)
    : m_origin(std::move(source)),
      m_columns(std::move(columns)),
      m_model(std::make_unique<GridModel>(m_columns)),
      m_search(std::make_unique<TypeAhead>()),
      m_editor(std::make_unique<CellEditor>(*this))
{
    // Column numbers count what is left here: when the second of three columns is not created, the
    // third becomes number 1.
    std::erase_if(m_columns, [](const GridColumn& column) { return !column.isCreated; });
    named("grid").always();
}

// Stands here because the header only declares the classes that the unique_ptr members delete.
tmqbrowse::~tmqbrowse() = default;

tmqbrowse& tmqbrowse::norequery()
{
    // After the first load m_loadedFor equals this constant, so display() does not ask the source
    // again.
    return dependsOn([] { return Value(); });
}

tmqbrowse& tmqbrowse::textColour(RowFunction<QColor> colour)
{
    return set(m_model->textColour, colour);
}

tmqbrowse& tmqbrowse::backColour(RowFunction<QColor> colour)
{
    return set(m_model->backColour, colour);
}

tmqbrowse& tmqbrowse::boldWhen(RowFunction<bool> test)
{
    return set(m_model->bold, test);
}

tmqbrowse& tmqbrowse::selectfield(int columnNumber)
{
    return set(m_model->markColumn, columnNumber);
}

void tmqbrowse::showColumn(int column, bool shown)
{
    if (shown)
        m_hiddenColumns.erase(column);
    else
        m_hiddenColumns.insert(column);
    // Before createWidget() there is no header; the set alone then remembers the choice.
    if (m_header)
        m_header->fitColumns();
}

// The view

QWidget* tmqbrowse::createWidget()
{
    m_header = new GridHeader(*this);
    m_view = new GridView(m_model.get(), m_header, m_lines);
    if (m_multiSelect)
        m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (std::ranges::any_of(m_columns, [](const GridColumn& column) { return column.search || column.edit; }))
        m_view->setItemDelegate(new CellPainter(m_view, true));
    m_header->restoreColumns();
    connectView();
    if (m_onFilesDropped)
        acceptFiles();
    return m_view;
}

tmqbrowse& tmqbrowse::onFilesDropped(std::function<void(const QStringList&)> action)
{
    m_onFilesDropped = std::move(action);
    // Without a view there is no viewport to watch yet, and createWidget() does this later.
    if (m_view)
        acceptFiles();
    return *this;
}

void tmqbrowse::acceptFiles()
{
    // The action is looked up at the moment of the drop, so one that is set later takes effect.
    new FileDropTarget(m_view->viewport(),
                       [this](const QStringList& paths) { form().perform([&] { m_onFilesDropped(paths); }); });
}

void tmqbrowse::connectView()
{
    m_view->viewport()->installEventFilter(this);
    m_header->installEventFilter(this);
    // The pointer is guarded because Qt may delete the view before the model. rowAt() gives -1
    // below the last row, which makes the range open at the end: three rows in a view with room
    // for ten give 0 up to the largest int.
    m_model->shownRows = [view = QPointer(m_view)]() -> std::optional<std::pair<int, int>> {
        if (!view || !view->isVisible())
            return std::nullopt;
        const int last = view->rowAt(view->viewport()->height() - 1);
        return std::pair(std::max(view->rowAt(0), 0), last < 0 ? std::numeric_limits<int>::max() : last);
    };
    m_model->lineChanged = [header = QPointer(m_header)](int row) {
        if (header)
            header->measureChangedRow(row);
    };
    // Later, since fetching moves the scroll bar that is telling this.
    connect(
        m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_view, [this] { fetchRowsInView(); },
        Qt::QueuedConnection);
    for (QScrollBar* bar : {m_view->verticalScrollBar(), m_view->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { m_editor->place(); });
    // The rows that come into view may need their columns wider.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_header, [this] { m_header->measureShownRows(); });
    // The view moves by itself only while several rows are being selected.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cell) {
        // showRows() sets m_showing while it selects the current row; without this test that would
        // come back here as a move by the user.
        if (!m_showing && cell.isValid())
            form().perform([&] { moveByUser([&] { rows().setCurrent(cell.row()); }); });
    });
}

void tmqbrowse::showCaption()
{
    m_header->showCaptions();
}

bool tmqbrowse::decideVisible(bool byRule) const
{
    return byRule && form().status() != FormStatus::KeyEntry;
}

void tmqbrowse::display()
{
    const Value dependency = m_dependsOn ? m_dependsOn() : Value();
    // An empty m_loadedFor differs from every value, a null one included, so the first display
    // loads the rows.
    if (m_loadedFor != dependency)
        return setRows(m_origin);
    // Only a list gives up its sorted order while the form edits; a sorted table keeps it.
    const bool unsorts = m_sorted && !pagedRows() && form().status() == FormStatus::Edit;
    // The lines of a record that what holds it reloaded a moment ago, in the same refresh, show already.
    if (!unsorts && refreshPass() && m_reloadedIn == refreshPass())
        return;
    keepingView([this, unsorts] {
        if (unsorts)
            unsort();
        // The flag is true only for a live source without a dependency; refreshgrid() passes true
        // whatever the source.
        rows().reload(m_origin.isLive && !m_dependsOn);
    });
}

/// Lets the rows change under the view, which goes on showing the same ones, or else the current row in its place.
void tmqbrowse::keepingView(const Action& change)
{
    // Closing stores nothing, so whoever needs the input must commit it before coming here, as
    // sortBy() does.
    m_editor->close();
    setHasInput(false);
    if (!m_view)
        return change();
    QScrollBar* bar = m_view->verticalScrollBar();
    const int top = bar->value();
    // Used when the old top row is gone. With row 40 on top and 45 current this is 5; if the
    // current row then stands at 30, the view starts at 25.
    const int linesAbove = std::max(m_view->currentIndex().row(), 0) - top;
    // In a table, rows may come or go above the top one, so it is remembered by its id and its
    // position is looked up afterwards. A list just keeps the scroll position.
    const RowId topRow = pagedRows() ? pagedRows()->rowIdAt(top) : 0;
    change();
    showRows();
    const int kept = pagedRows() ? pagedRows()->positionOf(topRow) : top;
    bar->setValue(kept >= 0 ? kept : rows().current() - linesAbove);
}

void tmqbrowse::showRows()
{
    // The rollback also runs when something throws, so the selection handler is not left switched
    // off.
    const QScopedValueRollback showing(m_showing, true);
    // The scroll bar must know the new number of rows before the view is put back where it was.
    if (m_model->sync(m_view->isVisible()))
        m_view->doItemsLayout();
    const QModelIndex cell = m_model->index(rows().current(), m_column);
    // The cell can be the same while its selection is gone, so both are tested.
    if (cell != m_view->currentIndex() || !m_view->selectionModel()->hasSelection())
        m_view->selectionModel()->setCurrentIndex(cell,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showOrder();
    // Rows that were measured are measured again only where the view shows them changed, and a grid out of sight
    // measures them again once it is shown.
    if (!m_header->hasMeasured())
        m_header->measureShownRows();
}

void tmqbrowse::showOrder()
{
    // This points into m_columns, since search() passes an element of it, so its distance from the
    // start is the column number.
    const GridColumn* searched = m_search->column();
    m_header->setSortIndicatorShown(m_sorted || searched);
    if (m_sorted)
        m_header->setSortIndicator(m_sorted->column, m_sorted->descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    else if (searched)
        m_header->setSortIndicator(static_cast<int>(searched - m_columns.data()), Qt::AscendingOrder);
}

void tmqbrowse::fetchRowsInView()
{
    // This runs from the event queue, so the form may have closed or an editor opened since the
    // scrolling. keepingView() would close that editor.
    if (!pagedRows() || m_editor->control() || !form().isOpen())
        return;
    form().attempt([this] { keepingView([this] { rows().fetchAround(m_view->verticalScrollBar()->value()); }); });
}

// Rows

GridRows& tmqbrowse::rows() const
{
    return *m_model->rows;
}

PagedRows* tmqbrowse::pagedRows() const
{
    // Null for a list, which is how the other methods tell the two kinds of rows apart.
    return dynamic_cast<PagedRows*>(m_model->rows.get());
}

/// A form may ask for the rows in `initvar`, before its first refresh.
void tmqbrowse::load() const
{
    if (!m_loadedFor)
        const_cast<tmqbrowse*>(this)->setRows(m_origin);
}

void tmqbrowse::adopt(GridSource source)
{
    // The new rows are built before anything is replaced: if that throws, the grid still has its
    // old source and rows. It also has to come before `source` is moved from.
    std::unique_ptr<GridRows> fresh;
    if (source.query)
        fresh = std::make_unique<PagedRows>(source.query, source.isComplete);
    else
        fresh = std::make_unique<ListRows>(source);
    m_origin = std::move(source);
    // Must be set before setRows() goes on to move(), whose load() would otherwise call setRows()
    // again without end.
    m_loadedFor = m_dependsOn ? m_dependsOn() : Value();
    m_model->rows = std::move(fresh);
    // The order that the search applied belonged to the rows just replaced.
    m_search->forgetOrder();
    if (m_header)
        m_header->forgetValues();
}

void tmqbrowse::resetRows(GridSource source)
{
    adopt(std::move(source));
    m_sorted.reset();
    m_search->ZoekStr.clear();
    move([&] {
        rows().goFirst();
        describeColumns();
    });
}

Cursor<Row> tmqbrowse::cursor() const
{
    load();
    // A list has no cursor to give, so asking for one throws.
    return pagedRows() ? pagedRows()->cursor() : throw std::logic_error("The grid shows no table");
}

void tmqbrowse::setRows(GridSource source, const QString& sought)
{
    adopt(std::move(source));
    move([&] {
        // A sort that the user chose is applied to the new rows as well. Only without one, or when
        // the rows cannot be sorted so, does the search order or the first row decide.
        const bool isSorted = m_sorted && rows().sort(m_columns[m_sorted->column], m_sorted->descending);
        if (!isSorted && isSearchable())
            search([&] { m_search->ZoekStr = foldCase(sought); });
        else if (!isSorted)
            rows().goFirst();
        // Done inside the move, so that types and choices are in place when keepingView() shows
        // the rows.
        describeColumns();
    });
}

/// Completes the columns that name their field, and finds the texts of those that show choices.
void tmqbrowse::describeColumns()
{
    // A list gives its table through its first record; an empty list, or one of plain items, gives
    // none and its columns stay as they were.
    const Table* table = pagedRows()                                     ? &pagedRows()->source().table()
                         : rows().count() > 0 && rows().at(0).isRecord() ? &rows().at(0).record().table()
                                                                         : nullptr;
    for (int number = 0; GridColumn & column : m_columns) {
        if (table && !column.fieldName.isEmpty())
            column.describe(table->field(column.fieldName));
        if (column.choiceSource)
            m_model->setChoices(number, choicesOf(column));
        ++number;
    }
    if (m_header)
        m_header->fitColumns();
}

/// Widens the column for the longest of them.
Choices tmqbrowse::choicesOf(GridColumn& column) const
{
    const ChoiceSource& source = *column.choiceSource;
    Choices choices = source.query ? source.query() : source.fixed;
    for (int position = 1; Choice & choice : choices) {
        // Needs the type that describe() has just filled in. Choices without a value count from 1
        // in a numeric column, so three of them stand for 1, 2 and 3; elsewhere the text is the
        // value. It is taken before captionText() replaces the text, so the value does not change
        // with the caption.
        if (!choice.value)
            choice.value = column.type == ValueType::Number ? Value(position) : Value(choice.text);
        if (!source.query)
            choice.text = captionText(choice.text, QString(".Option%1").arg(position));
        // A longest text of 12 characters asks for 13; a column that is wider already keeps its
        // width.
        column.characters = std::max(column.characters, static_cast<int>(choice.text.size()) + 1);
        ++position;
    }
    return choices;
}

void tmqbrowse::refreshgrid()
{
    load();
    if (!m_editor->control()) {
        keepingView([this] { rows().reload(true); });
        // Lets display() skip a second reload when its turn comes in the same refresh.
        m_reloadedIn = refreshPass();
    }
}

/// Changes the current row, and brings that into view.
void tmqbrowse::move(const Action& change)
{
    load();
    keepingView([&] {
        // The list may have changed since it was last read, and `change` must pick its row from
        // what is there now.
        if (!pagedRows())
            rows().reload(false);
        change();
        rows().fetchAround(rows().current());
    });
    // keepingView() has put the old scroll position back, where the new current row may be out of
    // sight.
    if (m_view)
        m_view->scrollTo(m_view->currentIndex());
}

void tmqbrowse::moveByUser(const Action& change)
{
    // A table row is known by its id and a list row by its place in the list, not by its line on
    // screen. Sorting that leaves the same row current therefore does not run the hook.
    const auto identity = [this] {
        const auto row = currentRow();
        return !row ? -1 : pagedRows() ? row->record().rowId() : row->index();
    };
    const qint64 before = identity();
    move(change);
    if (m_onRowChanged && identity() != before)
        m_onRowChanged();
}

void tmqbrowse::goFirst()
{
    move([this] { rows().goFirst(); });
}

void tmqbrowse::goLast()
{
    move([this] { rows().goLast(); });
}

void tmqbrowse::skip(int count)
{
    move([&] { rows().skip(count); });
}

bool tmqbrowse::locate(const RowFunction<bool>& test)
{
    bool found = false;
    move([&] { found = rows().locate(test); });
    return found;
}

void tmqbrowse::sortBy(int column, bool descending)
{
    // When the input is refused the editor stays and nothing is sorted; going on would close it
    // and lose the input.
    if (!commitEditor(LeftBy::Mouse))
        return;
    moveByUser([&] {
        // Rows that cannot be sorted this way leave the earlier order and its mark in the header
        // alone.
        if (!rows().sort(m_columns[column], descending))
            return;
        m_sorted = {column, descending};
        m_search->forgetOrder();
    });
}

/// Lines that are being edited stand in their own order, in which new ones are inserted.
void tmqbrowse::unsort()
{
    const int index = currentIndex();
    m_sorted.reset();
    m_model->rows = std::make_unique<ListRows>(m_origin);
    rows().setCurrent(index);
}

bool tmqbrowse::hasRow() const
{
    return currentRow().has_value();
}

std::optional<GridRow> tmqbrowse::currentRow() const
{
    load();
    // A different count shows that items were added to or removed from the list since the rows
    // were read.
    if (!pagedRows() && rows().count() != m_origin.count())
        rows().reload(false);
    return rows().current() < 0 ? std::nullopt : std::optional(rows().at(rows().current()));
}

int tmqbrowse::currentIndex() const
{
    const auto row = currentRow();
    return row ? row->index() : -1;
}

void tmqbrowse::setCurrentIndex(int index)
{
    // In a sorted list the index is not the line on screen, so the row is searched for; an index
    // that no row has is ignored.
    locate([index](const GridRow& row) { return row.index() == index; });
}

std::vector<int> tmqbrowse::selectedIndexes() const
{
    std::vector<int> indexes;
    for (const QModelIndex& selected : m_view->selectionModel()->selectedRows()) {
        // The view may still select lines beyond the end of a list that has become shorter.
        if (selected.row() < rows().count())
            indexes.push_back(rows().at(selected.row()).index());
    }
    // Qt does not promise an order for the selected rows; callers get the indexes ascending.
    std::ranges::sort(indexes);
    return indexes;
}

std::optional<Decimal> tmqbrowse::total(Operand field) const
{
    load();
    return rows().total(*field.field);
}

// Columns

void tmqbrowse::setCurrentColumn(int column)
{
    move([&] { m_column = column; });
}

int tmqbrowse::displayPosition(int column) const
{
    return m_header->visualIndex(column) + 1;
}

int tmqbrowse::searchcolumn(int position) const
{
    return m_header->logicalIndex(position - 1);
}

// Searching

const QString& tmqbrowse::ZoekStr() const
{
    return m_search->ZoekStr;
}

void tmqbrowse::searchFor(const QString& text)
{
    searchWith([&] { m_search->ZoekStr = foldCase(text); });
}

bool tmqbrowse::isSearchable() const
{
    // setRows() and searchWith() ask this before search(), which uses pagedRows() without a test.
    return pagedRows() && m_columns[m_column].search;
}

/// Applies the order of the current column, lets `edit` change the search string, and goes where that leads.
void tmqbrowse::search(const Action& edit)
{
    // The search brings its own order, so the header must no longer show the sorted column.
    m_sorted.reset();
    m_search->enter(*pagedRows(), m_columns[m_column]);
    edit();
    m_search->position(*pagedRows());
}

void tmqbrowse::searchWith(const Action& edit)
{
    load();
    if (!isSearchable())
        return;
    moveByUser([&] { search(edit); });
    // moveByUser() only makes the found row visible somewhere; on top, the rows that follow it in
    // the search order show below it.
    m_view->scrollTo(m_view->currentIndex(), QAbstractItemView::PositionAtTop);
}

} // namespace quendral
