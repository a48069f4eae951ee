#include "ui/grid/grid_header.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "ui/form/tmqform.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeaderV2>

#include <numeric>

namespace quendral {

namespace {

constexpr int cellPadding = 20;
constexpr int sortArrowWidth = 12;
/// The least room that a heading keeps on either side of its text.
constexpr int headingMargin = 5;
/// A text column of at least so many characters grows and shrinks with the grid.
constexpr int elasticFrom = 12;
constexpr double narrowest = 0.55;
/// A text column that must give up more room keeps so many characters of its texts in sight.
constexpr int shortestText = 5;

QString captionPart(int column)
{
    return QString(".Column(%1).Caption.Header1.Caption").arg(column + 1);
}

int charactersOf(const GridColumn& column)
{
    if (column.characters > 0)
        return column.characters;
    switch (column.type) {
    case ValueType::Logical: return 2;
    case ValueType::Number:
    case ValueType::Date: return 10;
    case ValueType::DateTime: return 18;
    default: return 16;
    }
}

bool isElastic(const GridColumn& column)
{
    return (column.type == ValueType::Text || column.type == ValueType::Null) && charactersOf(column) >= elasticFrom;
}

} // namespace

GridHeader::GridHeader(tmqbrowse& grid) : QHeaderView(Qt::Horizontal), m_grid(grid)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int column) { m_grid.form().perform([&] { headerclick(column); }); });
    // A column that must give up room keeps that of its arrow only while the rows are in its order.
    connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { fitColumns(); });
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

int GridHeader::designedWidth(int column) const
{
    const int forValues = charactersOf(m_grid.columns()[column]) * fontMetrics().horizontalAdvance(u'0');
    return std::max(cellPadding + forValues, headingWidth(column));
}

int GridHeader::headingWidth(int column) const
{
    const int text = fontMetrics().horizontalAdvance(model()->headerData(column, Qt::Horizontal).toString());
    return cellPadding + text + (m_grid.m_sortable || m_grid.columns()[column].search ? sortArrowWidth : 0);
}

int GridHeader::designedWidth() const
{
    int sum = 0;
    for (int column = 0; column < count(); ++column)
        sum += isSectionHidden(column) ? 0 : designedWidth(column);
    return sum;
}

int GridHeader::narrowestWidth(bool folded) const
{
    int sum = 0;
    for (int column = 0; column < count(); ++column)
        sum += isSectionHidden(column) ? 0 : narrowestWidth(column, folded);
    return sum;
}

int GridHeader::narrowestWidth() const
{
    return narrowestWidth(true);
}

void GridHeader::fitColumns()
{
    int lastShown = -1;
    for (int column = 0; column < count(); ++column) {
        setSectionHidden(column, m_grid.m_hiddenColumns.contains(column));
        lastShown = isSectionHidden(column) ? lastShown : column;
    }
    if (m_hasOwnWidths)
        return;
    int elastic = 0;
    for (int column = 0; column < count(); ++column) {
        if (!isSectionHidden(column))
            elastic += isElastic(m_grid.columns()[column]) ? designedWidth(column) : 0;
    }
    const double factor = elastic == 0 ? 1 : std::max(narrowest, 1 + double(width() - designedWidth()) / elastic);
    std::vector<double> widths(count(), 0);
    double total = 0;
    for (int column = 0; column < count(); ++column) {
        if (isSectionHidden(column))
            continue;
        widths[column] = std::max<double>(designedWidth(column) * (isElastic(m_grid.columns()[column]) ? factor : 1),
                                          headingWidth(column));
        total += widths[column];
    }
    // Where that is still wider than the grid, every column gives up room, down to what its heading and its values
    // need: a text that it then cuts short shows whole under the mouse. Where even that is too wide, the headings
    // take two lines.
    foldHeadings(total > width() && narrowestWidth(false) > width());
    if (total > width()) {
        std::vector<double> slack(count(), 0);
        for (int column = 0; column < count(); ++column)
            slack[column] =
                isSectionHidden(column) ? 0 : std::max(0.0, widths[column] - narrowestWidth(column, m_folded));
        const double all = std::accumulate(slack.begin(), slack.end(), 0.0);
        const double share = all <= 0 ? 0 : std::min(1.0, (total - width()) / all);
        for (int column = 0; column < count(); ++column)
            widths[column] -= share * slack[column];
    }
    // The edges are rounded and not the widths, so that the last column ends where the grid does.
    double edge = 0;
    for (int column = 0; column < count(); ++column) {
        if (isSectionHidden(column))
            continue;
        const int left = qRound(edge);
        edge += widths[column];
        if (column == lastShown)
            edge = std::max<double>(edge, width());
        resizeSection(column, qRound(edge) - left);
    }
}

int GridHeader::narrowestWidth(int column, bool folded) const
{
    // A number, a date or a time keeps room for all its digits, a text for its first few characters.
    const GridColumn& declared = m_grid.columns()[column];
    const bool isText = declared.type == ValueType::Text || declared.type == ValueType::Null;
    const int characters = isText ? std::min(charactersOf(declared), shortestText) : charactersOf(declared);
    const int values = characters * fontMetrics().horizontalAdvance(u'0') + 2 * headingMargin;
    // The heading keeps its whole text, and the arrow beside it where the rows are in its order.
    const QString text = model()->headerData(column, Qt::Horizontal).toString();
    int widestLine = 0;
    for (const QString& line : (folded ? foldedHeading(text) : text).split(u'\n'))
        widestLine = std::max(widestLine, fontMetrics().horizontalAdvance(line));
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == column;
    const int heading = widestLine + (sorted ? cellPadding + sortArrowWidth : 2 * headingMargin);
    return std::min(designedWidth(column), std::max(heading, values));
}

QString GridHeader::foldedHeading(const QString& text) const
{
    // Between the words where the longer of its two lines is shortest; a name of joined words, such as
    // "SamenvoegProject", between those.
    QString best = text;
    int shortest = fontMetrics().horizontalAdvance(text);
    for (qsizetype at = 1; at < text.size(); ++at) {
        const bool joined = text[at].isUpper() && text[at - 1].isLower();
        if (text[at] != u' ' && !joined)
            continue;
        const QString first = text.left(at).trimmed();
        const QString second = text.mid(at).trimmed();
        const int longer = std::max(fontMetrics().horizontalAdvance(first), fontMetrics().horizontalAdvance(second));
        if (!first.isEmpty() && !second.isEmpty() && longer < shortest) {
            shortest = longer;
            best = first + u'\n' + second;
        }
    }
    return best;
}

QString GridHeader::shownHeading(int column) const
{
    const QString text = model()->headerData(column, Qt::Horizontal).toString();
    return m_folded ? foldedHeading(text) : text;
}

void GridHeader::foldHeadings(bool fold)
{
    if (fold == m_folded)
        return;
    if (!m_folded)
        m_oneLine = height();
    m_folded = fold;
    setFixedHeight(m_oneLine + (fold ? fontMetrics().lineSpacing() : 0));
    viewport()->update();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!m_folded)
        return QHeaderView::paintSection(painter, rect, logicalIndex);
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.text = shownHeading(logicalIndex);
    option.textElideMode = Qt::ElideNone;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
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
        const int position = appl.userproperty_read("ColumnOrder", storedName(column)).toInt();
        byPosition.emplace(position > 0 ? position : column + 1, column);
        bool isNumber = false;
        const int stored = appl.userproperty_read("Width", storedName(column)).toInt(&isNumber);
        const bool isStored = isNumber && stored >= 0;
        resizeSection(column, isStored ? stored : designedWidth(column));
        m_hasOwnWidths |= isStored;
    }
    int place = 0;
    for (const auto& [position, column] : byPosition)
        moveSection(visualIndex(column), place++);
}

void GridHeader::saveColumns() const
{
    const auto text = [](int number) { return QString::number(number).rightJustified(10); };
    for (int column = 0; column < count(); ++column) {
        appl.userproperty_write("ColumnOrder", text(visualIndex(column) + 1), storedName(column));
        appl.userproperty_write("Width", text(sectionSize(column)), storedName(column));
    }
}

// Clicks

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    const int column = logicalIndexAt(event->pos());
    m_whenPressed = arrangement();
    if (event->button() == Qt::LeftButton)
        QHeaderView::mousePressEvent(event);
    else if (column >= 0 && event->button() == Qt::RightButton)
        m_grid.form().perform([&] { headerrightclick(column); });
    else if (column >= 0 && event->button() == Qt::MiddleButton)
        m_grid.form().perform([&] { translate(column); });
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasResized = m_whenPressed != arrangement();
    const Arrangement beforeDrop = arrangement();
    const auto order = [](const auto& a, const auto& b) { return a.second == b.second; };
    // Qt would turn the arrow by itself, whether or not the rows follow.
    setSortIndicatorShown(false);
    QHeaderView::mouseReleaseEvent(event);
    m_grid.showOrder();
    if (!wasResized && std::ranges::equal(beforeDrop, arrangement(), order))
        return;
    m_hasOwnWidths = true;
    if (m_grid.m_savesColumns)
        m_grid.form().perform([this] { saveColumns(); });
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
