#pragma once

#include "ui/grid/grid_rows.h"

#include <QAbstractTableModel>

#include <optional>

namespace quendral {

/// Presents the rows that a grid has at hand to its view.
class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(const GridColumns& columns);

    /// Makes the view show what the rows are now. A view out of sight paints every row as it comes into sight, so it
    /// is told only how many there are. One in sight is told, once the events run, of the cells that it shows and
    /// that now show otherwise. True when the number of rows changed.
    bool sync(bool inSight = true);
    void setHeadings(const QStringList& headings);
    /// Tells the texts that stand for the values of a column.
    void setChoices(int column, Choices choices)
    {
        m_choices.insert(column, std::move(choices));
        m_allChanged = true;
    }

    int rowCount(const QModelIndex& = {}) const override { return m_count; }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::unique_ptr<GridRows> rows;
    RowFunction<QColor> textColour;
    RowFunction<QColor> backColour;
    RowFunction<bool> bold;
    /// The column whose logical marks a row; -1 for none.
    int markColumn = -1;
    /// Told of a row whose line was made anew, for the view, and looks otherwise than when it was last measured.
    std::function<void(int)> lineChanged;
    /// The places of the first and the last row that the view shows, in part or whole; none while it is out of sight.
    std::function<std::optional<std::pair<int, int>>()> shownRows;
    /// Whether the rows changed since the view was last told which of the cells that it shows they changed.
    bool hasChanges() const { return m_showing; }
    /// The cells that the view shows and that now show otherwise than it painted them, once after the rows changed.
    std::vector<QModelIndex> takeChanges();
    /// Remembers the line at a place as measured.
    void measured(int position) const;
    void forgetMeasured() { m_measured.clear(); }

private:
    /// What is shown of a row. The view asks for it many times over, and a computed column may read a table.
    struct Line {
        std::vector<Value> values;
        QColor text;
        QColor back;
        bool bold = false;
        /// It may have been painted otherwise than it holds.
        bool unsure = false;
    };
    const Line& lineAt(int position) const;
    QString textOf(int column, const Value& value) const;

    const GridColumns& m_columns;
    QStringList m_headings;
    QHash<int, Choices> m_choices;
    /// The lines as the view has been given them since the rows last changed, by place.
    mutable QHash<int, Line> m_lines;
    /// The lines as the view may still show them, by place, until it is told what changed.
    QHash<int, Line> m_shown;
    bool m_showing = false;
    /// The lines as they were when measured, by place.
    mutable QHash<int, Line> m_measured;
    int m_count = 0;
    /// Every shown text may stand otherwise, as when a column's choices changed.
    bool m_allChanged = false;
};

} // namespace quendral
