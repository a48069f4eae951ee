#pragma once

#include "ui/grid/grid_rows.h"

#include <QAbstractTableModel>

namespace quendral {

/// Presents the rows that a grid has at hand to its view.
class GridModel final : public QAbstractTableModel {
public:
    explicit GridModel(const GridColumns& columns);

    /// Makes the view show what the rows are now. A view out of sight paints every row as it comes into sight, so it
    /// is told only how many there are. True when the number of rows changed.
    bool sync(bool inSight = true);
    void setHeadings(const QStringList& headings);
    /// Tells the texts that stand for the values of a column.
    void setChoices(int column, Choices choices) { m_choices.insert(column, std::move(choices)); }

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
    };
    const Line& lineAt(int position) const;
    QString textOf(int column, const Value& value) const;

    const GridColumns& m_columns;
    QStringList m_headings;
    QHash<int, Choices> m_choices;
    mutable QHash<int, Line> m_lines;
    /// The lines as they were when measured, by place.
    mutable QHash<int, Line> m_measured;
    int m_count = 0;
};

} // namespace quendral
