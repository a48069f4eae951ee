#include "ui/grid/grid_view.h"

#include "lib/appl/appl.h"
#include "lib/translation/translation.h"
#include "ui/grid/grid_header.h"
#include "ui/grid/grid_model.h"
#include "ui/style/style.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

namespace quendral {

namespace {

constexpr int rowPadding = 8;
constexpr int widestWanted = 960;
constexpr int narrowestAllowed = 200;
/// Beyond so much, a grid whose columns need more room scrolls sideways rather than make its window wider.
constexpr int widestLeast = 360;
constexpr int fewestLines = 3;

} // namespace

GridView::GridView(GridModel* model, GridHeader* header, int lines) : m_rows(*model), m_lines(lines)
{
    setHorizontalHeader(header);
    setModel(model);
    setItemDelegate(new CellPainter(this, false));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + rowPadding);
    header->setFixedHeight(fontMetrics().height() + rowPadding + 2);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAutoScroll(false);
    // The view strokes its lines with a pen, pixel by pixel in a column; they are filled here instead.
    setGridStyle(Qt::NoPen);
    if (appl.speedup) {
        QPalette plain = palette();
        plain.setColor(QPalette::Highlight, plain.color(QPalette::Base));
        plain.setColor(QPalette::HighlightedText, plain.color(QPalette::Text));
        setPalette(plain);
    }
}

int GridView::heightFor(int lines) const
{
    return horizontalHeader()->minimumHeight() + lines * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
}

QSize GridView::sizeHint() const
{
    const int columns = static_cast<GridHeader*>(horizontalHeader())->designedWidth();
    return {std::min(columns + verticalScrollBar()->sizeHint().width(), widestWanted) + 2 * frameWidth(),
            heightFor(m_lines)};
}

QSize GridView::minimumSizeHint() const
{
    // A list may scroll sideways where its window has no room for all its columns; it asks for enough of it to show
    // a few, so that the window gives it room where it can.
    const int columns = static_cast<GridHeader*>(horizontalHeader())->leastWidth();
    const int width = std::min(columns + verticalScrollBar()->sizeHint().width(), widestLeast) + 2 * frameWidth();
    return {std::max(narrowestAllowed, width), heightFor(std::min(m_lines, fewestLines))};
}

int GridView::roomToAsk()
{
    const int wanted = sizeHint().width();
    const int asked = std::exchange(m_roomAsked, std::max(m_roomAsked, wanted));
    // What its user took away stays away: it asks only for what it needs more than it asked before.
    return isVisible() ? std::max(0, std::min(wanted - width(), wanted - asked)) : 0;
}

void GridView::paintEvent(QPaintEvent* event)
{
    // What the rows changed is painted now where this paints, and the rest of it next.
    if (m_rows.hasChanges()) {
        for (const QModelIndex& cell : m_rows.takeChanges()) {
            const QRect place = visualRect(cell);
            if (!(QRegion(place) - event->region()).isEmpty())
                viewport()->update(place);
        }
    }
    QTableView::paintEvent(event);
    if (model()->rowCount() > 0)
        return paintLines(event->region());
    QPainter painter(viewport());
    painter.setPen(colourOf(Tone::Muted));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, translated("Geen gegevens"));
}

void GridView::paintLines(const QRegion& region)
{
    const QHeaderView& across = *horizontalHeader();
    const QHeaderView& down = *verticalHeader();
    // Lines of another style are drawn by the view itself.
    if (!showGrid() || gridStyle() != Qt::NoPen || across.count() == 0 || down.count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // The lines reach as far as the last row and column, each in the part of the region that holds it.
    const int right = across.length() - across.offset() - 1;
    const int bottom = down.length() - down.offset() - 1;
    QPainter painter(viewport());
    for (QRect part : region) {
        part.setRight(std::min(part.right(), right));
        part.setBottom(std::min(part.bottom(), bottom));
        if (!part.isValid())
            continue;
        const int firstRow = down.visualIndexAt(part.top());
        const int lastRow =
            down.visualIndexAt(part.bottom()) < 0 ? down.count() - 1 : down.visualIndexAt(part.bottom());
        const int firstColumn = std::max(across.visualIndexAt(part.left()), 0);
        const int lastColumn =
            across.visualIndexAt(part.right()) < 0 ? across.count() - 1 : across.visualIndexAt(part.right());
        if (firstRow < 0 || firstRow > lastRow)
            continue;
        for (int visual = firstRow; visual <= lastRow; ++visual) {
            const int row = down.logicalIndex(visual);
            if (!down.isSectionHidden(row))
                painter.fillRect(part.left(), rowViewportPosition(row) + rowHeight(row) - 1, part.width(), 1, colour);
        }
        for (int visual = firstColumn; visual <= lastColumn; ++visual) {
            const int column = across.logicalIndex(visual);
            if (!across.isSectionHidden(column))
                painter.fillRect(columnViewportPosition(column) + columnWidth(column) - 1, part.top(), 1, part.height(),
                                 colour);
        }
    }
}

int CellPainter::margins(const QTableView& view)
{
    // The style keeps a margin inside the room that this leaves, and the line between the columns takes a pixel.
    const int styleMargin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return 2 * (textIndent + styleMargin) + (view.showGrid() ? 1 : 0);
}

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const QStyle* style = option.widget->style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, option.widget);
    cell.rect.adjust(textIndent, 0, -textIndent, 0);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    painter->save();
    painter->setPen(option.palette.highlightedText().color());
    // Without its colour, the current row must still be found.
    if (appl.speedup && option.state & QStyle::State_Selected)
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (m_marksCell && option.state & QStyle::State_HasFocus)
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

bool CellPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                            const QModelIndex& index)
{
    const bool isCut = index.isValid() && sizeHint(option, index).width() + 2 * textIndent > option.rect.width();
    const QString tip = isCut ? Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpacePre) : QString();
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

} // namespace quendral
