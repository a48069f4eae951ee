#include "ui/layout/layout_builder.h"

#include "ui/controls/button.h"
#include "ui/controls/simple_controls.h"
#include "ui/form/folded_part.h"
#include "ui/form/tmqform.h"
#include "ui/layout/containers.h"
#include "ui/layout/scrolling_content.h"
#include "ui/style/plain_label.h"
#include "ui/style/style.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace quendral {
namespace {

using Shape = Control::Shape;

/// Marks the grid of a `Matrix`, whose lines may go on over a second line.
constexpr const char* matrixProperty = "matrix";
/// Where the window is narrow, its captions wrap beyond so many characters.
constexpr int captionCharacters = 14;
/// Marks the row of a `Columns`, which may fold.
constexpr const char* foldsProperty = "foldsBelow";
/// Marks a row of buttons, which may go on over a second line, and one that does so.
constexpr const char* buttonRowProperty = "buttonRow";
/// Marks a row of buttons that stands at the start of its line.
constexpr const char* atStartProperty = "buttonsAtStart";
constexpr const char* foldedButtonsProperty = "foldedButtons";
/// Marks the row of a `Columns` that stays beside each other where its buttons went on more lines.
constexpr const char* keptBesideProperty = "keptBeside";

QBoxLayout* newBox(QBoxLayout::Direction direction, int spacing, QWidget* on = nullptr)
{
    auto* box = new QBoxLayout(direction, on);
    box->setContentsMargins({});
    box->setSpacing(spacing);
    return box;
}

QBoxLayout* newLine()
{
    return newBox(QBoxLayout::LeftToRight, spacing::withinLine);
}

QBoxLayout* newColumn(QWidget* on = nullptr)
{
    return newBox(QBoxLayout::TopToBottom, spacing::betweenLines, on);
}

} // namespace

LayoutBuilder::LayoutBuilder(tmqform& form, Control* container)
    : m_form(form), m_container(container), m_labels(&form.m_window->addLabelColumn())
{
}

LayoutBuilder::LayoutBuilder(tmqform& form, Control* container, FormWindow::LabelColumn& labels)
    : m_form(form), m_container(container), m_labels(&labels)
{
}

bool LayoutBuilder::fill(QWidget* widget, const Layout& layout, int margin)
{
    QBoxLayout* box = newColumn(widget);
    box->setContentsMargins(margin, margin, margin, margin);
    Items items;
    collect(layout, true, items);
    return addColumn(box, items);
}

/// A builder that shares this one's label column.
LayoutBuilder LayoutBuilder::inside(Control& container) const
{
    LayoutBuilder inner = *this;
    inner.m_container = &container;
    return inner;
}

LayoutBuilder::Items LayoutBuilder::present(const Layout& layout, bool flattenColumns) const
{
    Items items;
    for (const Layout& item : layout.m_items)
        collect(item, flattenColumns, items);
    return items;
}

void LayoutBuilder::addPlaces(const Layout& layout, QSet<QString>& into)
{
    if (layout.m_kind == Kind::Place)
        into.insert(layout.m_caption);
    for (const Layout& item : layout.m_items)
        addPlaces(item, into);
}

/// Adds what an item comes down to: nothing when it is left out, and for a place what fills it.
void LayoutBuilder::collect(const Layout& item, bool flattenColumns, Items& into) const
{
    if (item.m_kind == Kind::Nothing || (item.m_control && !item.m_control->m_options.created))
        return;
    if (item.m_control)
        m_form.describe(*item.m_control);
    if (item.m_kind == Kind::Place) {
        const auto filled = m_form.m_places.find(item.m_caption);
        collect(filled == m_form.m_places.end() ? item.m_items.front() : filled->second, flattenColumns, into);
    } else if (item.m_kind == Kind::Column && flattenColumns && !hasConditions(item)) {
        for (const Layout& inner : item.m_items)
            collect(inner, true, into);
    } else {
        into.push_back(&item);
    }
}

bool LayoutBuilder::hasConditions(const Layout& item)
{
    return item.m_visibleWhen || item.m_enabledWhen || !item.m_name.isEmpty();
}

/// Whether it puts a label in the label column.
bool LayoutBuilder::hasLabel(const Layout& item) const
{
    if (const Control* control = item.m_control)
        return control->shape() == Shape::Labelled && (!control->m_caption.isEmpty() || control->m_options.captionFrom);
    const Items items = present(item, true);
    if (item.m_kind == Kind::Across)
        return !items.empty() && hasLabel(*items.front());
    return item.m_kind == Kind::Column && std::ranges::any_of(items, [this](auto* inner) { return hasLabel(*inner); });
}

bool LayoutBuilder::addColumn(QBoxLayout* box, const Items& items)
{
    const bool indents = std::ranges::any_of(items, [this](auto* item) { return hasLabel(*item); });
    const bool onlyButtons =
        std::ranges::all_of(items, [](auto* item) { return dynamic_cast<tmqbutton*>(item->m_control); });
    const bool endsInButtons = !items.empty() && items.back()->m_kind == Kind::Buttons;
    bool fills = false;
    for (const Layout* item : items) {
        // Below what the column holds; a column of nothing but a row of buttons keeps them at its top.
        if (endsInButtons && item == items.back() && items.size() > 1) {
            box->addStretch(fills ? 0 : 1);
            box->addSpacing(spacing::betweenLines);
        }
        if (onlyButtons && items.size() > 1)
            item->m_control->m_options.stretches = true;
        fills |= addItem(box, *item, indents);
        // Should the form have to scroll, its toolbar and its row of buttons stay where they are.
        if (item->m_keptInSight || (endsInButtons && item == items.back()))
            ScrollingContent::markKept(*box->itemAt(box->count() - 1));
    }
    if (!fills && !endsInButtons)
        box->addStretch(1);
    return fills;
}

bool LayoutBuilder::addItem(QBoxLayout* box, const Layout& item, bool indents)
{
    if (item.m_kind == Kind::Group)
        return addPanel(box, m_form.make<GroupPanel>(item.m_caption), item, indents);
    if (item.m_kind != Kind::Pages && (hasConditions(item) || item.m_panel))
        return addPanel(box, m_form.make<Panel>(), item, indents);
    return addArrangement(box, item, indents);
}

bool LayoutBuilder::addArrangement(QBoxLayout* box, const Layout& item, bool indents)
{
    switch (item.m_kind) {
    case Kind::Single: return addSingle(box, item, indents);
    case Kind::Columns: return addColumns(box, item);
    case Kind::Across: addLine(box, present(item, false), indents); return false;
    case Kind::Buttons: addButtons(box, item); return false;
    case Kind::Matrix: addMatrix(box, item); return false;
    case Kind::Pages: addPages(box, item); return true;
    default: return addColumn(box, present(item, true));
    }
}

bool LayoutBuilder::addSingle(QBoxLayout* box, const Layout& item, bool indents)
{
    Control& control = *item.m_control;
    if (control.shape() != Shape::Filling) {
        addLine(box, {&item}, indents);
        return false;
    }
    if (!control.m_caption.isEmpty())
        box->addWidget(labelFor(control));
    QWidget* waiting = FoldedPart::foldAway(m_form, control, m_container);
    box->addWidget(waiting ? waiting : create(control), 1);
    return true;
}

void LayoutBuilder::addLine(QBoxLayout* box, const Items& items, bool indents)
{
    QBoxLayout* line = newLine();
    box->addLayout(line);
    bool stretches = false;
    for (const Layout* item : items) {
        QLabel* label = item == items.front()                ? alignedLabelFor(*item, indents)
                        : item->m_control && hasLabel(*item) ? labelFor(*item->m_control)
                                                             : nullptr;
        if (label && item != items.front())
            label->setIndent(spacing::withinLine);
        stretches |= addToLine(line, *item, label);
    }
    if (!stretches)
        line->addStretch();
}

/// True when the item takes the rest of the line.
bool LayoutBuilder::addToLine(QBoxLayout* line, const Layout& item, QLabel* label)
{
    if (!item.m_control) {
        QBoxLayout* column = newColumn();
        line->addLayout(column);
        LayoutBuilder(m_form, m_container).addItem(column, item, false);
        return false;
    }
    Control& control = *item.m_control;
    QWidget* widget = create(control);
    const bool stretches = control.m_options.stretches || (widget->sizePolicy().expandingDirections() & Qt::Horizontal);
    if (control.m_options.stretches) {
        widget->setMaximumWidth(QWIDGETSIZE_MAX);
        widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
    }
    if (label) {
        // Beside a control of several lines, the label stays level with the first.
        const bool tall = widget->property(tallProperty).toBool();
        label->setMinimumHeight(tall ? inputHeight() : 0);
        line->addWidget(label, 0, tall ? Qt::AlignTop : Qt::Alignment());
    }
    line->addWidget(widget, stretches);
    if (!control.m_options.unit.isEmpty()) {
        control.m_unitLabel = new PlainLabel;
        setTextColour(control.m_unitLabel, colourOf(Tone::Muted));
        line->addWidget(control.m_unitLabel);
    }
    return stretches;
}

void LayoutBuilder::addButtons(QBoxLayout* box, const Layout& buttons)
{
    QBoxLayout* line = newLine();
    // A row within a row goes to another line whole.
    if (!box->property(buttonRowProperty).toBool())
        line->setProperty(buttonRowProperty, true);
    box->addLayout(line);
    line->setProperty(atStartProperty, buttons.m_atStart);
    if (!buttons.m_atStart)
        line->addStretch();
    for (const Layout* item : present(buttons, true)) {
        if (item->m_kind == Kind::Buttons && !hasConditions(*item))
            addButtons(line, *item);
        else
            addToLine(line, *item, item->m_control && hasLabel(*item) ? labelFor(*item->m_control) : nullptr);
    }
    if (buttons.m_atStart)
        line->addStretch();
}

bool LayoutBuilder::addColumns(QBoxLayout* box, const Layout& columns)
{
    // Whether it shows only under a condition of its own.
    const auto mayBeHidden = [](const Layout* item) {
        return item->m_visibleWhen || (item->m_control && item->m_control->m_options.ShowOnlyIf);
    };
    QBoxLayout* row = newBox(QBoxLayout::LeftToRight, spacing::betweenColumns);
    row->setProperty(foldsProperty, true);
    box->addLayout(row);
    bool fills = false;
    for (const Layout* item : present(columns, false)) {
        QBoxLayout* column = newColumn();
        row->addLayout(column);
        Items items;
        collect(*item, true, items);
        if (LayoutBuilder(m_form, m_container).addColumn(column, items)) {
            // A layout keeps the room of its stretch also while all it holds is hidden; a column that can be hidden
            // takes its share through its widgets, which give it up while they are hidden.
            if (!std::ranges::all_of(items, mayBeHidden))
                row->setStretchFactor(column, 1);
            fills = true;
        }
    }
    box->setStretchFactor(row, fills);
    return fills;
}

namespace {

/// Whether a layout holds buttons only.
bool holdsOnlyButtons(QLayout& layout)
{
    bool any = false;
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (QLayout* inner = item->layout()) {
            if (!holdsOnlyButtons(*inner))
                return false;
            any = true;
        } else if (QWidget* widget = item->widget()) {
            if (!qobject_cast<QAbstractButton*>(widget))
                return false;
            any = true;
        }
    }
    return any;
}

/// Puts the columns of a row on lines below each other, as many on each as its `room` holds; the widest number on a
/// line.
int foldRow(QBoxLayout& row, int room)
{
    struct Column {
        QLayout* layout;
        int stretch;
    };
    std::vector<Column> columns;
    for (int index = 0; index < row.count(); ++index)
        columns.push_back({row.itemAt(index)->layout(), row.stretch(index)});
    while (row.count() > 0)
        row.takeAt(0);
    row.setDirection(QBoxLayout::TopToBottom);
    row.setSpacing(spacing::margin);
    QBoxLayout* line = nullptr;
    int used = 0;
    int most = 0;
    int onLine = 0;
    for (const auto& [layout, stretch] : columns) {
        const int needed = layout ? layout->minimumSize().width() : 0;
        if (!line || used + spacing::betweenColumns + needed > room) {
            line = newBox(QBoxLayout::LeftToRight, spacing::betweenColumns);
            row.addLayout(line, stretch);
            used = -spacing::betweenColumns;
            onLine = 0;
        }
        if (layout)
            line->addLayout(layout, stretch);
        // A line that holds a column that fills takes the height that is left, as that column did.
        if (stretch > 0)
            row.setStretchFactor(line, stretch);
        used += spacing::betweenColumns + needed;
        most = std::max(most, ++onLine);
    }
    // A column of buttons on a line of its own keeps their width, at the right, as a row of buttons does.
    for (int index = 0; index < row.count(); ++index) {
        auto* line = static_cast<QBoxLayout*>(row.itemAt(index)->layout());
        std::vector<QLayout*> shown;
        for (int place = 0; line && place < line->count(); ++place) {
            if (!line->itemAt(place)->isEmpty())
                shown.push_back(line->itemAt(place)->layout());
        }
        if (shown.size() == 1 && shown.front() && holdsOnlyButtons(*shown.front()))
            line->insertStretch(0, 1);
    }
    return most;
}

/// The buttons of a row that is too wide on lines below each other, as many on each as its `room` holds, at the right
/// as the row had them.
void foldButtons(QBoxLayout& row, int room)
{
    std::vector<QLayoutItem*> buttons;
    while (row.count() > 0) {
        QLayoutItem* item = row.takeAt(0);
        if (item->spacerItem())
            delete item;
        else
            buttons.push_back(item);
    }
    row.setDirection(QBoxLayout::TopToBottom);
    row.setSpacing(spacing::betweenLines);
    row.setProperty(buttonRowProperty, false);
    row.setProperty(foldedButtonsProperty, true);
    const bool atStart = row.property(atStartProperty).toBool();
    QBoxLayout* line = nullptr;
    int used = 0;
    const auto newButtonLine = [&] {
        if (line && atStart)
            line->addStretch();
        line = newLine();
        if (!atStart)
            line->addStretch();
        row.addLayout(line);
        used = 0;
    };
    for (QLayoutItem* button : buttons) {
        const int needed = button->isEmpty() ? 0 : button->minimumSize().width();
        // One that is out of sight starts no line of its own.
        if (!line || (used > 0 && needed > 0 && used + spacing::withinLine + needed > room))
            newButtonLine();
        if (QLayout* inner = button->layout())
            line->addLayout(inner);
        else
            line->addItem(button);
        used += (used > 0 ? spacing::withinLine : 0) + needed;
    }
    if (line && atStart)
        line->addStretch();
}

/// The buttons of a row that `foldButtons` spread over lines back on one line.
void unfoldRow(QBoxLayout& row)
{
    std::vector<QLayoutItem*> buttons;
    while (row.count() > 0) {
        QLayoutItem* line = row.takeAt(0);
        if (QLayout* inner = line->layout()) {
            while (inner->count() > 0) {
                QLayoutItem* item = inner->takeAt(0);
                if (item->spacerItem())
                    delete item;
                else
                    buttons.push_back(item);
            }
        }
        delete line;
    }
    row.setDirection(QBoxLayout::LeftToRight);
    row.setSpacing(spacing::withinLine);
    row.setProperty(foldedButtonsProperty, false);
    row.setProperty(buttonRowProperty, true);
    const bool atStart = row.property(atStartProperty).toBool();
    if (!atStart)
        row.addStretch();
    for (QLayoutItem* button : buttons) {
        if (QLayout* inner = button->layout())
            row.addLayout(inner);
        else
            row.addItem(button);
    }
    if (atStart)
        row.addStretch();
}

/// The options of a group that stand side by side, below each other in their order.
void putOptionsBelowEachOther(QWidget& box)
{
    auto* grid = static_cast<QGridLayout*>(box.layout());
    std::vector<QWidget*> options;
    for (int column = 0; column < grid->columnCount(); ++column) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (QLayoutItem* item = grid->itemAtPosition(row, column); item && item->widget())
                options.push_back(item->widget());
        }
    }
    for (QWidget* option : options)
        grid->removeWidget(option);
    for (int index = 0; index < static_cast<int>(options.size()); ++index)
        grid->addWidget(options[index], index, 0);
    box.setProperty(optionsAcrossProperty, false);
    box.setProperty(optionsBelowProperty, true);
}

/// The columns of a matrix that has more than three, the second half of them below the first: its headings on a
/// second line under those of the first half, and each line's values on a line of their own under the line's first
/// values.
void foldMatrix(QGridLayout& grid)
{
    struct Placed {
        QLayoutItem* item;
        int row, column;
    };
    std::vector<Placed> items;
    int columns = 0;
    for (int index = grid.count() - 1; index >= 0; --index) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        items.push_back({grid.takeAt(index), row, column});
        columns = std::max(columns, column);
    }
    grid.setColumnStretch(columns + 1, 0);
    const int kept = (columns + 1) / 2;
    for (const auto& [item, row, column] : items) {
        const bool below = column > kept;
        const int line = row == 0 ? (below ? 1 : 0) : 2 * row + (below ? 1 : 0);
        grid.addItem(item, line, below ? column - kept : column, 1, 1, item->alignment());
    }
    grid.setColumnStretch(kept + 1, 1);
    grid.setProperty(matrixProperty, false);
}

/// The least width of a layout or a widget.
int leastWidth(const QLayout& layout)
{
    return layout.minimumSize().width();
}

int leastWidth(const QWidget& widget)
{
    return widget.minimumSizeHint().width();
}

/// The widest of those that could still narrow, or null.
template <class Part, class CanNarrow>
Part* widestOf(const QWidget& window, CanNarrow canNarrow)
{
    Part* widest = nullptr;
    for (Part* part : window.findChildren<Part*>()) {
        if (canNarrow(*part) && (!widest || leastWidth(*part) > leastWidth(*widest)))
            widest = part;
    }
    return widest;
}

/// Whether a layout holds another, also inside a widget of its own, such as a group's box or a block of detail lines.
bool holds(const QLayout& layout, const QLayout& inner)
{
    const QWidget* innerWidget = inner.parentWidget();
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (const QLayout* part = item->layout(); part && (part == &inner || holds(*part, inner)))
            return true;
        if (const QWidget* widget = item->widget();
            widget && innerWidget && (widget == innerWidget || widget->isAncestorOf(innerWidget)))
            return true;
    }
    return false;
}

/// The rows of buttons on one line inside a row of columns, the widest first.
std::vector<QBoxLayout*> buttonRowsWithin(const QWidget& window, const QLayout& columns)
{
    std::vector<QBoxLayout*> found;
    for (QBoxLayout* row : window.findChildren<QBoxLayout*>()) {
        if (row->property(buttonRowProperty).toBool() && row->count() > 2 && holds(columns, *row))
            found.push_back(row);
    }
    std::ranges::sort(found, std::greater(), [](const QBoxLayout* row) { return row->minimumSize().width(); });
    return found;
}

/// Before a row's columns go below each other: the rows of buttons that make them too wide go on more lines, where that
/// narrows the row by as much as the window is too wide, and the columns then keep their place beside each other.
/// Otherwise the buttons stay on one line. Buttons under a column's fields read as well on two lines, where columns
/// below each other would leave each half of the height.
bool foldButtonsBeside(QWidget& window, QBoxLayout& columns, int width)
{
    const int excess = window.minimumSizeHint().width() - width;
    const int wide = columns.minimumSize().width();
    const std::vector<QBoxLayout*> rows = buttonRowsWithin(window, columns);
    std::vector<QBoxLayout*> folded;
    for (QBoxLayout* row : rows) {
        const int before = columns.minimumSize().width();
        // Each takes its share, as the columns beside each other do; rows as wide look alike folded.
        const int room = row->minimumSize().width() - (excess + std::ssize(rows) - 1) / std::ssize(rows);
        if (room < row->minimumSize().width() / 2)
            continue;
        foldButtons(*row, room);
        LayoutBuilder::remeasure(window);
        if (columns.minimumSize().width() < before) {
            folded.push_back(row);
        } else {
            // Something else makes its column as wide.
            unfoldRow(*row);
            LayoutBuilder::remeasure(window);
        }
    }
    if (!folded.empty() && columns.minimumSize().width() <= wide - excess) {
        columns.setProperty(keptBesideProperty, true);
        return true;
    }
    for (QBoxLayout* row : folded)
        unfoldRow(*row);
    LayoutBuilder::remeasure(window);
    return false;
}

} // namespace

bool LayoutBuilder::narrowTo(QWidget& window, int width)
{
    bool narrowed = false;
    while (window.minimumSizeHint().width() > width) {
        if (auto* row = widestOf<QBoxLayout>(window, [](const QBoxLayout& row) {
                return row.property(foldsProperty).toBool() && !row.property(keptBesideProperty).toBool() &&
                       row.direction() == QBoxLayout::LeftToRight && row.count() > 1;
            })) {
            if (foldButtonsBeside(window, *row, width)) {
                narrowed = true;
                continue;
            }
            // What stands beside the row keeps its room; the columns fill lines of what is left, in their order.
            const int room = width - (window.minimumSizeHint().width() - row->minimumSize().width());
            if (foldRow(*row, room) == 1)
                // Below each other, the columns line their labels up as one.
                if (auto* form = dynamic_cast<FormWindow*>(&window))
                    form->joinLabelColumns(*row);
            remeasure(window);
        } else if (auto* tabs = widestOf<QTabWidget>(window, [](const QTabWidget& tabs) {
                       return !tabs.usesScrollButtons() && tabs.tabBar()->isVisibleTo(&tabs);
                   })) {
            tabs->setUsesScrollButtons(true);
            remeasure(window);
        } else if (auto* buttons = widestOf<QBoxLayout>(window, [](const QBoxLayout& row) {
                       return row.property(buttonRowProperty).toBool() && row.count() > 2;
                   })) {
            foldButtons(*buttons, width - (window.minimumSizeHint().width() - buttons->minimumSize().width()));
            remeasure(window);
        } else if (auto* form = dynamic_cast<FormWindow*>(&window); form && form->wrapCaptionsAt(captionCharacters)) {
            remeasure(window);
        } else if (auto* matrix = widestOf<QGridLayout>(window, [](const QGridLayout& grid) {
                       return grid.property(matrixProperty).toBool() && grid.columnCount() > 5;
                   })) {
            foldMatrix(*matrix);
            remeasure(window);
        } else if (auto* options = widestOf<QWidget>(window, [](const QWidget& box) {
                       return box.property(optionsAcrossProperty).toBool() && box.layout() && box.layout()->count() > 1;
                   })) {
            putOptionsBelowEachOther(*options);
            remeasure(window);
        } else if (auto* message = widestOf<QLabel>(window, [width](const QLabel& label) {
                       return label.property(wrapsWhereNarrowProperty).toBool() && !label.wordWrap() &&
                              label.minimumSizeHint().width() > width / 2;
                   })) {
            message->setWordWrap(true);
            remeasure(window);
        } else {
            break;
        }
        narrowed = true;
    }
    return narrowed;
}

void LayoutBuilder::remeasure(QWidget& window)
{
    for (QLayout* layout : window.findChildren<QLayout*>())
        layout->invalidate();
    // The place of a widget that holds others keeps what the widget last asked, as does the frame around the window. A
    // widget that holds none tells its layout itself when what it needs changes.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            widget->updateGeometry();
    }
    window.updateGeometry();
}

bool LayoutBuilder::unfoldButtons(QWidget& window)
{
    // The lines of a row go as it is put back: the rows are found first.
    QList<QBoxLayout*> rows = window.findChildren<QBoxLayout*>();
    rows.removeIf([](const QBoxLayout* row) { return !row->property(foldedButtonsProperty).toBool(); });
    for (QBoxLayout* row : rows) {
        unfoldRow(*row);
        remeasure(window);
    }
    // Such columns may need their buttons on more lines again, or go below each other.
    for (QBoxLayout* columns : window.findChildren<QBoxLayout*>())
        columns->setProperty(keptBesideProperty, false);
    return !rows.isEmpty();
}

void LayoutBuilder::addMatrix(QBoxLayout* box, const Layout& matrix)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(spacing::withinLine);
    grid->setVerticalSpacing(spacing::betweenLines);
    grid->setProperty(matrixProperty, true);
    box->addLayout(grid);
    for (int column = 0; column < matrix.m_headings.size(); ++column) {
        if (const QString& text = matrix.m_headings[column]; !text.isEmpty())
            // A heading wider than what stands under it wraps between its words where the room is short.
            grid->addWidget(create(m_form.label(text).tone(Tone::Muted).wrap()), 0, column + 1, Qt::AlignBottom);
    }
    int row = 0;
    for (const Layout* line : present(matrix, true)) {
        ++row;
        int column = 0;
        for (const Layout* item : present(*line, false)) {
            QLabel* label = item->m_control && hasLabel(*item) ? labelFor(*item->m_control) : nullptr;
            if (label && column == 0) {
                m_labels->push_back(label);
                grid->addWidget(std::exchange(label, nullptr), row, 0);
            }
            QBoxLayout* cell = newLine();
            grid->addLayout(cell, row, ++column);
            if (!addToLine(cell, *item, label))
                cell->addStretch();
        }
    }
    grid->setColumnStretch(grid->columnCount(), 1);
}

bool LayoutBuilder::addPanel(QBoxLayout* box, Panel& panel, const Layout& item, bool indents)
{
    QWidget* widget = create(panel, item);
    if (item.m_panel)
        *item.m_panel = &panel;
    const bool fills = item.m_builtWhenShown ? FoldedPart::foldAway(m_form, panel, item, *m_labels, indents)
                                             : fillPanel(panel, item, indents);
    if (!fills)
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    box->addWidget(widget, fills);
    return fills;
}

bool LayoutBuilder::fillPanel(Panel& panel, const Layout& item, bool indents)
{
    return inside(panel).addArrangement(newColumn(panel.body()), item, indents);
}

void LayoutBuilder::addPages(QBoxLayout* box, const Layout& pages)
{
    auto& frame = m_form.make<tmqframe>(pages.m_tabs, pages.m_scrollingTabs);
    box->addWidget(create(frame, pages), 1);
    for (const Layout* item : present(pages, true)) {
        auto& page = m_form.make<tmqframepage>(item->m_caption, item->m_onShown);
        if (item->m_pageRef)
            item->m_pageRef->m_page = &page;
        QBoxLayout* column = newColumn(inside(frame).create(page, *item));
        column->setContentsMargins(QMargins() + spacing::margin);
        frame.addPage(page);
        if (item->m_shownByProgram)
            page.refuseTab();
        LayoutBuilder(m_form, &page).addColumn(column, present(*item, true));
    }
}

QWidget* LayoutBuilder::create(Control& control)
{
    m_form.place(control, m_container);
    control.m_widget = control.createWidget();
    // A button asks its layout anew for its size once its request to be polished comes in, which it has been by
    // then: it is polished before it is measured or shown. The window would be laid out once more for nothing.
    if (qobject_cast<QPushButton*>(control.m_widget))
        QCoreApplication::removePostedEvents(control.m_widget, QEvent::PolishRequest);
    control.m_widget->setObjectName(control.name());
    m_form.m_window->setOwner(control.m_widget, control);
    return control.m_widget;
}

QWidget* LayoutBuilder::create(Panel& panel, const Layout& item)
{
    panel.visibleWhen(item.m_visibleWhen).enabledWhen(item.m_enabledWhen);
    if (!item.m_name.isEmpty())
        panel.named(item.m_name);
    if (item.m_status)
        panel.editableIn(*item.m_status);
    return create(panel);
}

QLabel* LayoutBuilder::labelFor(Control& control)
{
    control.m_label = new PlainLabel;
    m_form.m_window->setOwner(control.m_label, control);
    return control.m_label;
}

/// The label that begins a line; an empty one keeps a control without a label in line with the others.
QLabel* LayoutBuilder::alignedLabelFor(const Layout& item, bool indents)
{
    if (!item.m_control || item.m_control->shape() == Shape::Free || !(indents || hasLabel(item)))
        return nullptr;
    return m_labels->emplace_back(labelFor(*item.m_control));
}

} // namespace quendral
