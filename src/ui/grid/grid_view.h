#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace quendral {

class GridHeader;
class GridModel;

/// The widget of a grid. It only shows: the grid itself moves the current cell and edits.
class GridView final : public QTableView {
public:
    /// It asks for the room that its columns and so many lines need.
    GridView(GridModel* model, GridHeader* header, int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// How much wider it would be for its rows to show as it asks, but no more than it asks beyond what it asked
    /// before: a window that its user made narrower stays so, but for room that other rows need more. Zero when it
    /// has the room.
    int roomToAsk();
    void keyboardSearch(const QString&) override {}

private:
    void paintEvent(QPaintEvent* event) override;
    /// Draws the lines between the rows and the columns where the view repaints.
    void paintLines(const QRegion& region);
    int heightFor(int lines) const;

    GridModel& m_rows;
    int m_lines;
    int m_roomAsked = 0;
};

/// Paints a cell with some room around its text.
class CellPainter final : public QStyledItemDelegate {
public:
    /// With `marksCell`, the cell in which typing searches or edits has a frame.
    CellPainter(QTableView* view, bool marksCell) : QStyledItemDelegate(view), m_marksCell(marksCell) {}

    /// The room that it keeps on either side of a cell's text, within the style's own margin.
    static constexpr int textIndent = 3;
    /// The room that a column of a view keeps beside the text of a cell, on both sides together.
    static int margins(const QTableView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// Shows a text that is cut short in full, as a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    bool m_marksCell;
};

} // namespace quendral
