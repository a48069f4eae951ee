#pragma once

#include <QHeaderView>

namespace quendral {

class GridColumn;
class tmqbrowse;

/// The headers of a grid: their captions, the widths and order of the columns, and what clicks on them do.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(tmqbrowse& grid);

    void showCaptions();
    /// Shares the room out over the columns, unless the user has set their widths.
    void fitColumns();
    /// The width that shows all columns in full.
    int designedWidth() const;
    /// The least width in which its columns fit, each given up the room that it can, their headings on two lines.
    int narrowestWidth() const;
    /// The heading of a column as it shows: on two lines where the grid is too narrow for them on one.
    QString shownHeading(int column) const;
    /// Applies the order and widths that this workstation has stored.
    void restoreColumns();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// The width, and the place on screen, of each column.
    using Arrangement = std::vector<std::pair<int, int>>;
    Arrangement arrangement() const;
    int designedWidth(int column) const;
    int headingWidth(int column) const;
    /// The least that a column gives up its room to in a grid too narrow for all of them.
    int narrowestWidth(int column, bool folded) const;
    int narrowestWidth(bool folded) const;
    QString foldedHeading(const QString& text) const;
    void foldHeadings(bool fold);
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QString storedName(int column) const;
    void saveColumns() const;

    bool maySort() const;
    void headerclick(int column);
    void headerrightclick(int column);
    void headerdblclick(int column);
    void translate(int column);

    tmqbrowse& m_grid;
    Arrangement m_whenPressed;
    bool m_hasOwnWidths = false;
    bool m_folded = false;
    int m_oneLine = 0;
};

} // namespace quendral
