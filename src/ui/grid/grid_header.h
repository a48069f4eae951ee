#pragma once

#include <QHash>
#include <QHeaderView>

#include <array>
#include <map>

namespace quendral {

class GridColumn;
class tmqbrowse;

/// The headers of a grid: their captions, the widths and order of the columns, and what clicks on them do.
///
/// A column is as wide as its values read: the first 14 characters of each (all of a shorter one), and its heading.
/// One without values is as narrow as its heading. Room to spare goes to the columns whose values are longer; where the
/// columns need more room than the grid has, the grid scrolls sideways. A width that the user drags stays his.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(tmqbrowse& grid);

    /// So many characters of a value always show.
    static constexpr int shownCharacters = 14;

    void showCaptions();
    /// Shares the room out over the columns, but for those whose widths the user has set.
    void fitColumns();
    /// The width that shows all values of the rows seen in full.
    int designedWidth() const;
    /// The width in which every column shows what it must.
    int leastWidth() const;
    /// Takes the values of the rows in view into account, and widens a column that they need wider.
    void measureShownRows();
    /// Takes a row into account whose values changed since they were measured, as the view shows it anew.
    void measureChangedRow(int row);
    /// Whether it measured values since the rows came.
    bool hasMeasured() const { return !m_leastValue.empty(); }
    /// Starts again from the headings, for other rows.
    void forgetValues();
    /// Applies the order and widths that this user has stored.
    void restoreColumns();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// The width, and the place on screen, of each column.
    using Arrangement = std::vector<std::pair<int, int>>;
    Arrangement arrangement() const;
    /// Fits the columns to values that need more room than before, and asks the window for it.
    void valuesGrew();
    /// What its heading needs: with room beside it, or only the margins of the style, where a list of many columns of
    /// short values makes do with that to show them all.
    int headingWidth(int column, bool withRoom) const;
    /// What the measuring of rows needs of the view.
    struct Measure {
        QString viewFont;
        int margins;
        int tickBox;
    };
    Measure measure() const;
    /// Measures the values of a row; true when a column needs more room for them.
    bool measureRow(int row, const Measure& measure);
    /// What a column must show: its heading, and the first characters of its values.
    int leastWidth(int column) const;
    /// What shows all of its values.
    int wholeWidth(int column) const;
    /// Whether room to spare may go to it: a text that it can show more of, or one that the user types.
    bool takesSpareRoom(int column) const;
    QString storedName(int column) const;
    void saveColumns(const Arrangement& before) const;

    bool maySort() const;
    void headerclick(int column);
    void headerrightclick(int column);
    void headerdblclick(int column);
    void translate(int column);

    tmqbrowse& m_grid;
    Arrangement m_whenPressed;
    /// The widest value of each column seen since the rows came: its first characters, and the whole.
    std::vector<int> m_leastValue;
    std::vector<int> m_wholeValue;
    /// The least and whole room of each text measured, by its font and whether it has a tick box: each display of
    /// the rows, and each time the same rows come again, shows the same texts.
    QHash<QString, std::pair<int, int>> m_measured;
    /// What the style keeps of a section beside its heading's text, without and with the arrow of the order; -1 until
    /// measured.
    mutable std::array<int, 2> m_besideHeading{-1, -1};
    /// The widths that the user dragged, by column.
    std::map<int, int> m_ownWidths;
    /// While it measures the rows in view, which the view is then given.
    bool m_measuringRows = false;
    /// Whether the columns are to be fitted once the view has painted what made them grow.
    bool m_fitting = false;
};

} // namespace quendral
