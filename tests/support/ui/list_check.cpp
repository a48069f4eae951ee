#include "support/ui/list_check.h"

#include "ui/grid/grid_header.h"
#include "ui/grid/grid_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace quendral {
namespace {

QString nameOf(const QWidget& widget)
{
    for (const QWidget* named = &widget; named; named = named->parentWidget()) {
        if (!named->objectName().isEmpty())
            return named->objectName();
    }
    return {};
}

/// The rows that the grid shows now.
std::pair<int, int> rowsInView(const QTableView& table)
{
    const int rows = table.model()->rowCount();
    const int first = std::max(table.rowAt(0), 0);
    const int last = table.rowAt(table.viewport()->height() - 1);
    return {first, std::min(rows, last < 0 ? rows : last + 1)};
}

/// The room in which the header paints a column's heading, beside the arrow of the order where it shows that.
int headingRoom(const QHeaderView& header, int column)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Horizontal;
    option.rect = QRect(0, 0, header.sectionSize(column), header.height());
    option.section = column;
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == column)
        option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

} // namespace

QStringList cutInList(const QTableView& table)
{
    QStringList cut;
    const QHeaderView& header = *table.horizontalHeader();
    const QAbstractItemModel& model = *table.model();
    const QString name = nameOf(table);
    // The cell's painter indents its text, and the style keeps a margin inside that.
    const int styleMargin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int margins = 2 * (CellPainter::textIndent + styleMargin);
    const auto [first, last] = rowsInView(table);
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column))
            continue;
        const QString heading = model.headerData(column, Qt::Horizontal).toString();
        // As the header elides it, beside its margins and the arrow of the order.
        if (const int room = headingRoom(header, column);
            header.fontMetrics().elidedText(heading, Qt::ElideRight, room) != heading)
            cut << QString("the heading \"%1\" of %2, in %3 pixels beside its margins and its arrow")
                       .arg(heading, name)
                       .arg(room);
        for (int row = first; row < last; ++row) {
            const QModelIndex cell = model.index(row, column);
            const QString text = cell.data().toString();
            const QVariant font = cell.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>().resolve(table.font()) : table.font());
            // What the cell paints of it: the text, or its start and an ellipsis.
            const int textRoom = table.visualRect(cell).width() - margins;
            const QString shown = metrics.elidedText(text, Qt::ElideRight, textRoom);
            // A blank that ends the first characters gives way to the ellipsis.
            const QString wanted = text.left(GridHeader::shownCharacters).trimmed();
            if (shown != text && (wanted == text || !shown.startsWith(wanted)))
                cut << QString("\"%1\" under \"%2\" of %3 shows as \"%4\" in %5 pixels of text")
                           .arg(text, heading, name, shown)
                           .arg(textRoom);
        }
    }
    return cut;
}

} // namespace quendral
