/*
 * Shows lists in which the user picks one row, moves rows between two lists, or ticks rows. What
 * the user does goes from the widget's signals and keys into the control's data, and display()
 * brings that data back to the widget. Showing data sets off the same signals as a user does, so
 * the pick list and the tick list block them meanwhile. The two lists for moving need no block,
 * since they listen to clicks alone.
 */
#include "ui/controls/choice_controls.h"

#include "lib/translation/translation.h"
#include "ui/form/keys.h"
#include "ui/form/tmqform.h"
#include "ui/style/style.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>

namespace quendral {
namespace {

/// With only a few lines, it asks for less height.
class FittingList final : public QListWidget {
    QSize sizeHint() const override
    {
        constexpr int fewestLines = 4;
        const QSize usual = QListWidget::sizeHint();
        // Two rows of 18 pixels in a frame of 1 ask for 4 * 18 + 2 = 74. Without rows
        // sizeHintForRow() gives -1, so an empty list takes the usual height, which is also the
        // most that a long one asks.
        const int height = std::max(count(), fewestLines) * sizeHintForRow(0) + 2 * frameWidth();
        // A list that was given a width asks for that one.
        const int width = minimumWidth() > 0 ? minimumWidth() : usual.width();
        return count() == 0 ? QSize(width, usual.height()) : QSize(width, std::min(height, usual.height()));
    }
};

/// Shows a choice longer than the list is wide cut short, and whole under the mouse: a list does not scroll sideways.
class FittingChoices final : public QStyledItemDelegate {
public:
    // The list is the parent because setItemDelegate() does not take ownership; the delegate thus
    // goes with the list it refers to.
    explicit FittingChoices(QListWidget* list) : QStyledItemDelegate(list), m_list(*list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize whole = QStyledItemDelegate::sizeHint(option, index);
        return {std::min(whole.width(), m_list.viewport()->width()), whole.height()};
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Asks the base class for the width, since the sizeHint() above never exceeds the viewport
        // and would hide that a text is cut.
        const bool isCut =
            index.isValid() && QStyledItemDelegate::sizeHint(option, index).width() > option.rect.width();
        // An empty text takes away a tip that still shows from another row.
        QToolTip::showText(event->globalPos(), isCut ? index.data().toString() : QString(), view);
        return true;
    }

private:
    const QListWidget& m_list;
};

} // namespace

tmqlist::tmqlist(QString caption, Binding source, ChoiceSource choices)
    : FluentChoice(std::move(caption), std::move(source), std::move(choices), ".List")
{
    always().selectFirst();
}

QWidget* tmqlist::createWidget()
{
    m_list = new FittingList;
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the rows out again when the list is resized, so that they are cut to the new width.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setItemDelegate(new FittingChoices(m_list));
    if (m_characters > 0) {
        // Counts the scroll bar in, so that it takes no room from the characters when it appears.
        const int frame = 2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        m_list->setMinimumWidth(m_characters * m_list->fontMetrics().averageCharWidth() + frame);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { pick(row); });
    return m_list;
}

void tmqlist::showChoices()
{
    // clear() reports row -1, which pick() would take as the user choosing nothing, and so blank
    // the value.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const Choice& choice : choices())
        m_list->addItem(choice.text);
}

void tmqlist::showCurrent(int index)
{
    // Without this, showing a value that the list does not offer would pick -1 and wipe it.
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentRow(index);
}

bool tmqlist::keyPressed(const QKeyEvent& key)
{
    // Enter does what a double click does; with no choice or no m_onChosen the key is not used up.
    return isEnter(key) && doubleClicked();
}

bool tmqlist::keepsKey(const QKeyEvent& key) const
{
    return isUpOrDown(key);
}

bool tmqlist::doubleClicked()
{
    if (!m_onChosen || currentIndex() < 0)
        return false;
    m_onChosen();
    return true;
}

tmqmovelist::tmqmovelist(QStringList& available, QStringList& selected) : m_available{available}, m_selected{selected}
{
    m_name = "movelist";
}

QWidget* tmqmovelist::createWidget()
{
    auto* buttons = new QWidget;
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins({});
    column->addStretch();
    const auto addButton = [&](const QString& text, Side& from, Side& to, bool all) {
        auto* button = new QPushButton(text);
        button->setFixedWidth(40);
        // from and to refer to members, not to locals of createWidget(), so they stay valid for
        // later clicks.
        connect(button, &QPushButton::clicked, this, [this, &from, &to, all] { move(from, to, all); });
        column->addWidget(button);
    };
    addButton(">", m_available, m_selected, false);
    addButton(">>", m_available, m_selected, true);
    addButton("<", m_selected, m_available, false);
    addButton("<<", m_selected, m_available, true);
    column->addStretch();

    for (auto [from, to] : {std::pair{&m_available, &m_selected}, std::pair{&m_selected, &m_available}}) {
        from->list = new QListWidget;
        from->list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Takes copies of the two pointers, as the loop's own variables are gone by the time of a
        // click.
        connect(from->list, &QListWidget::doubleClicked, this, [this, a = from, b = to] { move(*a, *b, false); });
    }
    return sideBySide({m_available.list, buttons, m_selected.list}, spacing::withinLine);
}

QWidget* tmqmovelist::focusWidget() const
{
    return m_available.list;
}

void tmqmovelist::display()
{
    for (Side* side : {&m_available, &m_selected}) {
        // Refills a list only when its items differ from those last shown, so that its selection
        // survives other refreshes.
        if (std::exchange(side->shown, side->items) != side->items) {
            side->list->clear();
            side->list->addItems(side->items);
        }
    }
}

void tmqmovelist::move(Side& from, Side& to, bool all)
{
    form().perform([&] {
        QStringList staying;
        // Moved rows go to the end of the other list in their own order: with B selected in A, B,
        // C and D on the other side, A, C and D, B remain. The widgets keep their old rows until
        // display() finds that the items differ.
        for (int row = 0; row < from.list->count(); ++row)
            (all || from.list->item(row)->isSelected() ? to.items : staying) << from.list->item(row)->text();
        from.items = staying;
        Change();
    });
}

/// Left and Right go from one list to the other, and the space bar moves what is selected.
bool tmqmovelist::keyPressed(const QKeyEvent& key)
{
    // The list with the focus gives the rows; when neither has it, as on a button, the space bar
    // is left alone.
    const bool inSelected = m_selected.list->hasFocus();
    if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right)
        (key.key() == Qt::Key_Left ? m_available : m_selected).list->setFocus();
    else if (key.key() == Qt::Key_Space && (inSelected || m_available.list->hasFocus()))
        move(inSelected ? m_selected : m_available, inSelected ? m_available : m_selected, false);
    else
        return false;
    return true;
}

bool tmqmovelist::keepsKey(const QKeyEvent& key) const
{
    return isUpOrDown(key);
}

TickList::TickList(QString heading, std::vector<Tick>& rows) : m_heading(std::move(heading)), m_rows(rows)
{
    m_name = "ticklist";
}

QWidget* TickList::createWidget()
{
    m_tree = new QTreeWidget;
    m_tree->setRootIsDecorated(false);
    m_tree->setAlternatingRowColors(true);
    m_tree->setMinimumSize(340, 220);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](const QTreeWidgetItem* item) {
        form().perform([&] {
            // An item's place in the tree is its index in m_rows, so the tree must keep the order
            // of the rows. The cast is there because indexOfTopLevelItem() takes a non-const
            // pointer; the item is not changed.
            m_rows.at(m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item))).ticked =
                item->checkState(0) == Qt::Checked;
            Change();
        });
    });
    return m_tree;
}

void TickList::showCaption()
{
    m_tree->setHeaderLabels({translated("Selecteren"), captionText(m_heading, ".Header")});
    // Comes after the labels, since the heading counts in the width of the column.
    m_tree->resizeColumnToContents(0);
}

void TickList::display()
{
    // Setting a tick or a text emits itemChanged, which would report a change that the user did
    // not make.
    const QSignalBlocker quiet(m_tree);
    // With an equal count the items are reused, which keeps the current row; otherwise the tree is
    // emptied and the loop below adds an item for each row.
    if (m_tree->topLevelItemCount() != std::ssize(m_rows))
        m_tree->clear();
    int index = 0;
    for (const Tick& row : m_rows) {
        QTreeWidgetItem* item = m_tree->topLevelItem(index++);
        if (!item)
            item = new QTreeWidgetItem(m_tree);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
        item->setText(1, row.text);
    }
}

bool TickList::keyPressed(const QKeyEvent& key)
{
    QTreeWidgetItem* item = key.key() == Qt::Key_Space ? m_tree->currentItem() : nullptr;
    // Signals are not blocked here, so the itemChanged handler stores the tick in m_rows as it
    // does for a mouse click.
    if (item)
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return item;
}

bool TickList::keepsKey(const QKeyEvent& key) const
{
    return isUpOrDown(key);
}

} // namespace quendral
