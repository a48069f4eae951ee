#include "ui/grid/grid_header.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "ui/form/tmqform.h"
#include "ui/form/window_room.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_model.h"
#include "ui/grid/grid_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace quendral {

namespace {

/// The room beside a heading's text where the list has it; where it has not, the heading makes do with the margins
/// that the style draws it within.
constexpr int headingPadding = 20;
constexpr int sortArrowWidth = 12;
/// A longer value asks for no more room than this to show whole; beyond it, it gets only what is left over.
constexpr int widestWhole = 400;

QString captionPart(int column)
{
    return QString(".Column(%1).Caption.Header1.Caption").arg(column + 1);
}

bool isText(const GridColumn& column)
{
    return column.type == ValueType::Text || column.type == ValueType::Null;
}

/// The least room in which a cell paints a text whole, or as much of its start before the ellipsis.
int roomFor(const QFontMetrics& metrics, const QString& text, const QString& start)
{
    // Whole pixels measure a text a little short at times, where the cell elides it by its exact width.
    int width = metrics.horizontalAdvance(start == text ? text : start + u'\u2026');
    const auto shows = [&] {
        const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
        return start == text ? shown == text : shown.startsWith(start);
    };
    for (int tried = 0; tried < 8 && !shows(); ++tried)
        ++width;
    return width;
}

} // namespace

GridHeader::GridHeader(tmqbrowse& grid) : QHeaderView(Qt::Horizontal), m_grid(grid)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int column) { m_grid.form().perform([&] { headerclick(column); }); });
}

void GridHeader::showCaptions()
{
    QStringList headings;
    for (const GridColumn& column : m_grid.columns())
        headings << m_grid.captionText(column.caption, captionPart(static_cast<int>(headings.size())));
    m_grid.m_model->setHeadings(headings);
    fitColumns();
}

// Widths and order

int GridHeader::headingWidth(int column, bool withRoom) const
{
    // Room for the arrow of a column that can order the rows, whether or not they are in its order now.
    const bool ordersRows = m_grid.m_sortable || m_grid.columns()[column].search;
    const QString heading = model()->headerData(column, Qt::Horizontal).toString();
    const int text = roomFor(fontMetrics(), heading, heading);
    if (withRoom)
        return headingPadding + text + (ordersRows ? sortArrowWidth : 0);
    // What the style leaves of a section for its text, beside its margins and the arrow: the same for every column.
    int& beside = m_besideHeading[ordersRows ? 1 : 0];
    if (beside < 0) {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.state |= QStyle::State_Horizontal;
        option.rect = QRect(0, 0, 1000, height());
        option.sortIndicator = ordersRows ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
        beside = option.rect.width() - style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    }
    return beside + text;
}

int GridHeader::leastWidth(int column) const
{
    return std::max(headingWidth(column, false), column < std::ssize(m_leastValue) ? m_leastValue[column] : 0);
}

int GridHeader::wholeWidth(int column) const
{
    const GridColumn& declared = m_grid.columns()[column];
    int whole = column < std::ssize(m_wholeValue) ? std::min(m_wholeValue[column], widestWhole) : 0;
    // A column that the user types in wants room for what he may type, also before there is a value.
    if (declared.edit && declared.characters > 0)
        whole = std::max(whole, std::min(declared.characters * fontMetrics().horizontalAdvance(u'0') +
                                             CellPainter::margins(*m_grid.view()),
                                         widestWhole));
    return std::max({leastWidth(column), headingWidth(column, true), whole});
}

bool GridHeader::takesSpareRoom(int column) const
{
    const GridColumn& declared = m_grid.columns()[column];
    const bool hasValues = column < std::ssize(m_wholeValue) && m_wholeValue[column] > 0;
    return isText(declared) && (hasValues || declared.edit);
}

int GridHeader::designedWidth() const
{
    int sum = 0;
    for (int column = 0; column < count(); ++column) {
        if (!isSectionHidden(column))
            sum += m_ownWidths.contains(column) ? m_ownWidths.at(column) : wholeWidth(column);
    }
    return sum;
}

int GridHeader::leastWidth() const
{
    int sum = 0;
    for (int column = 0; column < count(); ++column) {
        if (!isSectionHidden(column))
            sum += m_ownWidths.contains(column) ? m_ownWidths.at(column) : leastWidth(column);
    }
    return sum;
}

void GridHeader::forgetValues()
{
    m_leastValue.clear();
    m_wholeValue.clear();
    m_grid.m_model->forgetMeasured();
}

GridHeader::Measure GridHeader::measure() const
{
    const QTableView& view = *m_grid.view();
    const int margins = CellPainter::margins(view);
    return {view.font().key(), margins, view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + margins};
}

bool GridHeader::measureRow(int row, const Measure& measure)
{
    const QTableView& view = *m_grid.view();
    const QAbstractItemModel& shown = *model();
    bool grew = false;
    for (int column = 0; column < count(); ++column) {
        const QModelIndex cell = shown.index(row, column);
        const QVariant font = cell.data(Qt::FontRole);
        const QString text = cell.data(Qt::DisplayRole).toString();
        const bool ticks = cell.data(Qt::CheckStateRole).isValid();
        const QFont shownIn = font.isValid() ? font.value<QFont>().resolve(view.font()) : view.font();
        const QString seen = (font.isValid() ? shownIn.key() : measure.viewFont) + (ticks ? u'\1' : u'\0') + text;
        auto known = m_measured.constFind(seen);
        if (known == m_measured.cend()) {
            const QFontMetrics metrics(shownIn);
            int whole = text.isEmpty() ? 0 : roomFor(metrics, text, text) + measure.margins;
            int least = text.size() <= shownCharacters
                            ? whole
                            : roomFor(metrics, text, text.left(shownCharacters).trimmed()) + measure.margins;
            if (ticks)
                least = whole = std::max(whole, measure.tickBox);
            known = m_measured.insert(seen, {least, whole});
        }
        const auto [least, whole] = *known;
        grew |= least > m_leastValue[column] || whole > m_wholeValue[column];
        m_leastValue[column] = std::max(m_leastValue[column], least);
        m_wholeValue[column] = std::max(m_wholeValue[column], whole);
    }
    m_grid.m_model->measured(row);
    return grew;
}

void GridHeader::measureShownRows()
{
    QTableView& view = *m_grid.view();
    // A list that lost rows behind its page is measured once it has been shown afresh, and not as the view still
    // counts them when the page comes to the front.
    const int rows = std::min(model()->rowCount(), m_grid.rows().count());
    if (rows == 0 || count() == 0)
        return;
    const QScopedValueRollback measuring(m_measuringRows, true);
    m_leastValue.resize(count(), 0);
    m_wholeValue.resize(count(), 0);
    constexpr qsizetype mostRemembered = 20'000;
    if (m_measured.size() > mostRemembered)
        m_measured.clear();
    // The rows in view, and before the grid is on screen as many as it may show.
    const int top = std::clamp(view.verticalScrollBar()->value(), 0, rows - 1);
    const int lineHeight = std::max(view.verticalHeader()->defaultSectionSize(), 1);
    const int lines = view.isVisible() ? view.viewport()->height() / lineHeight + 1 : 40;
    const Measure needs = measure();
    bool grew = false;
    for (int row = top; row < std::min(rows, top + lines); ++row)
        grew |= measureRow(row, needs);
    if (grew)
        valuesGrew();
}

void GridHeader::measureChangedRow(int row)
{
    // Rows not yet measured as a whole are measured when they are shown.
    if (m_measuringRows || !hasMeasured() || std::ssize(m_leastValue) != count())
        return;
    const QScopedValueRollback measuring(m_measuringRows, true);
    if (!measureRow(row, measure()) || m_fitting)
        return;
    // The view is painting the row: the columns are fitted once it is done, and it paints them again.
    m_fitting = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitting = false;
            valuesGrew();
        },
        Qt::QueuedConnection);
}

void GridHeader::valuesGrew()
{
    fitColumns();
    auto& view = static_cast<GridView&>(*m_grid.view());
    view.updateGeometry();
    // Rather than make the user scroll sideways for the columns that the rows need wider, the window takes the room
    // where the desk has it.
    widen(m_grid.form(), view.roomToAsk());
}

void GridHeader::fitColumns()
{
    // While the user drags a column, it is his.
    if (!m_whenPressed.empty())
        return;
    std::vector<int> shown;
    for (int column = 0; column < count(); ++column) {
        setSectionHidden(column, m_grid.m_hiddenColumns.contains(column));
        if (!isSectionHidden(column))
            shown.push_back(column);
    }
    std::vector<double> widths(count(), 0);
    double least = 0;
    double whole = 0;
    double room = width();
    for (const int column : shown) {
        if (const auto own = m_ownWidths.find(column); own != m_ownWidths.end()) {
            widths[column] = own->second;
            room -= own->second;
            continue;
        }
        least += leastWidth(column);
        whole += wholeWidth(column);
    }
    // All values whole, and what is left over to the texts; else each its least, and what is left over shared by
    // what they lack of their whole; else each its least, and the grid scrolls sideways.
    const auto spare = [&](int column) { return !m_ownWidths.contains(column) && takesSpareRoom(column); };
    double takers = 0;
    for (const int column : shown)
        takers += spare(column) ? wholeWidth(column) : 0;
    const double share = whole <= least ? 0 : std::clamp((room - least) / (whole - least), 0.0, 1.0);
    for (const int column : shown) {
        if (m_ownWidths.contains(column))
            continue;
        widths[column] = leastWidth(column) + share * (wholeWidth(column) - leastWidth(column));
        if (room > whole && takers > 0 && spare(column))
            widths[column] += (room - whole) * wholeWidth(column) / takers;
    }
    // The edges are rounded and not the widths, so that a last column that takes room to spare ends where the grid
    // does.
    double edge = 0;
    for (const int column : shown) {
        const int left = qRound(edge);
        edge += widths[column];
        resizeSection(column, qRound(edge) - left);
    }
}

GridHeader::Arrangement GridHeader::arrangement() const
{
    Arrangement columns;
    for (int column = 0; column < count(); ++column)
        columns.emplace_back(sectionSize(column), visualIndex(column));
    return columns;
}

QString GridHeader::storedName(int column) const
{
    return QString("%1.Columns(%2)").arg(m_grid.path()).arg(column + 1);
}

void GridHeader::restoreColumns()
{
    std::multimap<int, int> byPosition;
    for (int column = 0; column < count(); ++column) {
        if (m_grid.m_savesColumns) {
            const int position = appl.userproperty_read("ColumnOrder", storedName(column)).toInt();
            byPosition.emplace(position > 0 ? position : column + 1, column);
        }
        bool isNumber = false;
        const int stored = appl.userproperty_read("Width", storedName(column)).toInt(&isNumber);
        if (isNumber && stored >= 0)
            m_ownWidths[column] = stored;
    }
    int place = 0;
    for (const auto& [position, column] : byPosition)
        moveSection(visualIndex(column), place++);
    fitColumns();
}

void GridHeader::saveColumns(const Arrangement& before) const
{
    const auto text = [](int number) { return QString::number(number).rightJustified(10); };
    for (int column = 0; column < count(); ++column) {
        if (m_grid.m_savesColumns)
            appl.userproperty_write("ColumnOrder", text(visualIndex(column) + 1), storedName(column));
        if (column < std::ssize(before) && before[column].first != sectionSize(column))
            appl.userproperty_write("Width", text(sectionSize(column)), storedName(column));
    }
}

// Clicks

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    const int column = logicalIndexAt(event->pos());
    if (event->button() == Qt::LeftButton) {
        m_whenPressed = arrangement();
        QHeaderView::mousePressEvent(event);
    } else if (column >= 0 && event->button() == Qt::RightButton) {
        m_grid.form().perform([&] { headerrightclick(column); });
    } else if (column >= 0 && event->button() == Qt::MiddleButton) {
        m_grid.form().perform([&] { translate(column); });
    }
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const Arrangement pressed = std::exchange(m_whenPressed, {});
    // Qt would turn the arrow by itself, whether or not the rows follow.
    setSortIndicatorShown(false);
    QHeaderView::mouseReleaseEvent(event);
    m_grid.showOrder();
    const Arrangement now = arrangement();
    if (pressed.empty() || pressed == now)
        return;
    for (int column = 0; column < std::min(count(), static_cast<int>(pressed.size())); ++column) {
        if (pressed[column].first != now[column].first)
            m_ownWidths[column] = now[column].first;
    }
    m_grid.form().perform([&] { saveColumns(pressed); });
    // The others share what room is left.
    fitColumns();
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const int column = logicalIndexAt(event->pos()); column >= 0 && event->button() == Qt::LeftButton)
        m_grid.form().perform([&] { headerdblclick(column); });
}

bool GridHeader::maySort() const
{
    const FormStatus status = m_grid.form().status();
    return m_grid.m_sortable && (status == FormStatus::Plain || status == FormStatus::Browse);
}

void GridHeader::headerclick(int column)
{
    if (m_grid.columns()[column].search) {
        m_grid.setCurrentColumn(column);
        m_grid.searchFor({});
    } else if (maySort()) {
        m_grid.sortBy(column, false);
    }
}

void GridHeader::headerrightclick(int column)
{
    if (maySort())
        m_grid.sortBy(column, true);
    else
        translate(column);
}

void GridHeader::headerdblclick(int column)
{
    const GridColumn& declared = m_grid.columns()[column];
    if (!maySort() || (declared.type != ValueType::Text && declared.type != ValueType::Number))
        return;
    const QString text = tmqInputBox(translated("Search"), translated("Search"));
    if (text.isEmpty())
        return;
    const Value sought =
        declared.type == ValueType::Text ? Value(text) : Value(Decimal::parse(text).value_or(Decimal::leading(text)));
    m_grid.moveByUser([&] {
        if (!m_grid.rows().locateValue(declared, sought))
            showNotice(translated("Niet gevonden"));
    });
}

void GridHeader::translate(int column)
{
    if (appl.vertaal && m_grid.editTranslation(m_grid.columns()[column].caption, captionPart(column)))
        showCaptions();
}

} // namespace quendral
