/*
 * Serves a Qt table view from lines: the values, colours and boldness of a row, computed when
 * first asked for and kept until the next sync. Sync sets the kept lines aside as what the view
 * may have painted, and takeChanges compares them with lines made anew, from a queued call or from
 * a paint that comes first. The row count given to the view moves only in sync, so the rows
 * themselves may be fewer in between.
 */
#include "ui/grid/grid_model.h"

#include "platform/base/log.h"

#include <QColor>
#include <QFont>

namespace quendral {

namespace {

constexpr QColor searchableColour(255, 252, 222);
constexpr QColor searchableAlternateColour(250, 246, 208);
constexpr QColor markedColour(198, 239, 206);

QVariant alignmentOf(ValueType type)
{
    return static_cast<int>((type == ValueType::Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// An empty answer leaves the colour to the view's palette.
QVariant unlessInvalid(const QColor& colour)
{
    return colour.isValid() ? QVariant(colour) : QVariant();
}

} // namespace

// Starts with the rows of an empty source, so that `rows` can be asked before any are given. The
// columns are held by reference and must outlive the model.
GridModel::GridModel(const GridColumns& columns) : rows(std::make_unique<ListRows>(GridSource())), m_columns(columns) {}

bool GridModel::sync(bool inSight)
{
    // No reset, which would make the view forget its selection and the widths of its columns.
    const int count = rows->count();
    const bool resized = count != m_count;
    // Rows come and go at the end, wherever the list really changed; comparing the lines finds the
    // cells that differ. From 5 to 8 rows, places 5 to 7 are inserted. Qt expects the old count
    // until the begin call returns, so m_count changes between the two calls.
    if (count > m_count) {
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else if (count < m_count) {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    // Emptied even for a view out of sight, or lineAt would go on answering with the rows as they
    // were.
    QHash<int, Line> given = std::exchange(m_lines, {});
    if (!inSight || count == 0 || !shownRows) {
        m_shown.clear();
        return resized;
    }
    // The flag outlasts syncs that return above, until a view in sight is told.
    if (std::exchange(m_allChanged, false)) {
        m_shown.clear();
        Q_EMIT dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
        return resized;
    }
    // A view repaints the whole of itself for a range of cells, and most changes of the rows change a cell or none.
    // The lines are made again once the events run, as they were when the view painted them.
    if (m_shown.isEmpty())
        m_shown = std::move(given);
    // The oldest line stays, and a later one that differs makes it unsure. Say A was painted, B
    // was given next, and the row is A again: the values match, yet B may be on the screen, so
    // takeChanges must report the row.
    for (auto line = given.begin(); line != given.end(); ++line) {
        const auto shown = m_shown.find(line.key());
        if (shown == m_shown.end())
            m_shown.emplace(line.key(), std::move(*line));
        else if (shown->values != line->values || shown->text != line->text || shown->back != line->back ||
                 shown->bold != line->bold)
            shown->unsure = true;
    }
    // A view that paints before then is told at its paint.
    if (!std::exchange(m_showing, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A paint that took the changes in the meantime has cleared this.
                if (!m_showing)
                    return;
                // With 6 columns, 12 changed cells are told one by one, and 13 as one range.
                const std::vector<QModelIndex> changed = takeChanges();
                // A view repaints all of itself for a range; many cells are told so at once.
                if (std::ssize(changed) > 2 * columnCount())
                    Q_EMIT dataChanged(index(0, 0), index(m_count - 1, columnCount() - 1));
                else
                    for (const QModelIndex& cell : changed)
                        Q_EMIT dataChanged(cell, cell);
            },
            Qt::QueuedConnection);
    return resized;
}

std::vector<QModelIndex> GridModel::takeChanges()
{
    m_showing = false;
    const QHash<int, Line> shown = std::exchange(m_shown, {});
    const auto range = shownRows ? shownRows() : std::nullopt;
    std::vector<QModelIndex> changed;
    if (!range)
        return changed;
    for (auto before = shown.cbegin(); before != shown.cend(); ++before) {
        const int position = before.key();
        // Both ends of the range are shown. A removed row may still have a line here, and must be
        // skipped before lineAt asks the rows for it.
        if (position < range->first || position > range->second || position >= m_count)
            continue;
        const Line& now = lineAt(position);
        // Colours and boldness belong to the row, so a change in them counts for every cell.
        const bool rowLooks =
            before->unsure || now.text != before->text || now.back != before->back || now.bold != before->bold;
        for (int column = 0; column < columnCount(); ++column) {
            const Value& was = before->values[column];
            const Value& is = now.values[column];
            if (rowLooks || was != is || textOf(column, was) != textOf(column, is))
                changed.push_back(index(position, column));
        }
    }
    return changed;
}

void GridModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const GridModel::Line& GridModel::lineAt(int position) const
{
    if (const auto known = m_lines.constFind(position); known != m_lines.cend())
        return *known;
    Line line;
    // This runs while Qt paints, which no exception may pass.
    guarded([&] {
        const GridRow row = rows->at(position);
        for (const GridColumn& column : m_columns)
            line.values.push_back(column.shownOf(row));
        line.text = textColour ? textColour(row) : QColor();
        line.back = backColour ? backColour(row) : QColor();
        line.bold = bold && bold(row);
    });
    // An exception leaves the values short, while every column needs one. If the third of 5
    // columns throws, the last three show "?".
    line.values.resize(m_columns.size(), "?");
    if (markColumn >= 0 && line.values[markColumn] == Value(true))
        line.back = markedColour;
    // Kept before lineChanged is called, so that a listener that calls `measured` finds this line
    // instead of making it, and being called, again.
    const Line& made = *m_lines.insert(position, line);
    if (lineChanged) {
        // Colours are not compared, as they take no room.
        const auto before = m_measured.constFind(position);
        if (before == m_measured.cend() || before->values != made.values || before->bold != made.bold)
            lineChanged(position);
    }
    return made;
}

void GridModel::measured(int position) const
{
    // Forgetting costs no more than measuring again, each text's room being known.
    constexpr qsizetype mostRemembered = 5'000;
    // With 5,001 places remembered, the next call drops them all, and lineAt reports those rows
    // again when it next makes their lines.
    if (m_measured.size() > mostRemembered)
        m_measured.clear();
    m_measured.insert(position, lineAt(position));
}

QString GridModel::textOf(int column, const Value& value) const
{
    // A matching choice goes before the rules below, even for a zero or a logical.
    for (const Choice& choice : m_choices.value(column)) {
        if (choice.value == value)
            return choice.text;
    }
    const GridColumn& declared = m_columns[column];
    if (value.type() == ValueType::Logical || (declared.hidesZero && value.isEmpty()))
        return {};
    if (value.type() == ValueType::Number && declared.places)
        return value.number().toString(*declared.places);
    return value.toString().simplified();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // The rows may have shrunk since the last sync, while the view still asks by the old count.
    if (index.row() >= rows->count())
        return {};
    const Line& line = lineAt(index.row());
    const int column = index.column();
    const Value& value = line.values[column];
    // A column with choices shows texts, so it aligns left and has no check box, whatever its
    // values are.
    const bool isPlain = !m_columns[column].choiceSource;
    switch (role) {
    case Qt::DisplayRole: return textOf(column, value);
    case Qt::TextAlignmentRole: return alignmentOf(isPlain ? value.type() : ValueType::Text);
    case Qt::ForegroundRole: return unlessInvalid(line.text);
    case Qt::FontRole:
        if (line.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // A background given here covers the view's own alternation, hence a pair of colours.
        if (!line.back.isValid() && m_columns[column].search)
            return index.row() % 2 ? searchableAlternateColour : searchableColour;
        return unlessInvalid(line.back);
    case Qt::CheckStateRole:
        if (isPlain && value.type() == ValueType::Logical)
            return value.logical() ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.value(section);
    // A heading has no value to go by, so it follows the column's declared type.
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(m_columns[section].choiceSource ? ValueType::Text : m_columns[section].type);
    return {};
}

} // namespace quendral
