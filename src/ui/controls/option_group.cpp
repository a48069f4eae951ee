/*
 * Shows a list of choices as radio buttons or push buttons in a grid. The index of a choice is
 * also the id of its button in m_group, and clicks, arrow keys and the display all go by that id.
 * createWidget makes the empty grid and the group, showChoices fills them, and showCurrent then
 * sets ticks and enabled states. The group does not exclude, so showCurrent is what keeps a single
 * option checked.
 */
#include "ui/controls/choice_controls.h"

#include "ui/layout/layout_builder.h"
#include "ui/style/style.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace quendral {
namespace {

/// An option shown as a button: of one width with the others where there is room, and where a narrow window has
/// too little, as narrow as its text.
class OptionButton final : public QPushButton {
public:
    // Maximum lets the layout shrink the button from its size hint down to its minimum hint, but
    // not stretch it.
    OptionButton() { setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed); }

    QSize sizeHint() const override { return QPushButton::sizeHint().expandedTo(QSize(110, 38)); }
    QSize minimumSizeHint() const override { return QPushButton::sizeHint().expandedTo(QSize(0, 38)); }
};

} // namespace

tmqoptiongroup::tmqoptiongroup(QString caption, Binding source, ChoiceSource choices)
    : FluentChoice(std::move(caption), std::move(source), std::move(choices), ".Option")
{
}

// The position counts from 1, while button ids count from 0. The condition is asked again at each
// showCurrent.
tmqoptiongroup& tmqoptiongroup::optionEnabledWhen(int position, Predicate condition)
{
    return append(m_optionConditions, std::pair{position, std::move(condition)});
}

QWidget* tmqoptiongroup::createWidget()
{
    auto* box = new QWidget;
    box->setProperty(tallProperty, m_columns > 0);
    // Where the window is too narrow for options side by side, they go below each other (`LayoutBuilder::narrowTo`).
    box->setProperty(optionsAcrossProperty, m_columns == 0);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 3, 0, 3);
    grid->setHorizontalSpacing(m_asButtons ? spacing::betweenLines : spacing::betweenColumns);
    grid->setVerticalSpacing(spacing::betweenLines);
    m_group = new QButtonGroup(box);
    m_group->setExclusive(false); // An exclusive group cannot show that nothing is chosen.
    // A click toggles the button by itself, which could leave two options checked or the current
    // one unchecked. Showing the current index again after the pick puts that right.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        pick(index);
        showCurrent(currentIndex());
    });
    return box;
}

// Prefers the current option, then the first one that is enabled and not hidden. The result is
// null when there is none.
QWidget* tmqoptiongroup::focusWidget() const
{
    const auto offered = [](const QAbstractButton* option) { return option->isEnabled() && !option->isHidden(); };
    if (QAbstractButton* current = m_group->button(currentIndex()); current && offered(current))
        return current;
    const auto buttons = m_group->buttons();
    const auto enabled = std::ranges::find_if(buttons, offered);
    return enabled == buttons.end() ? nullptr : *enabled;
}

void tmqoptiongroup::showChoices()
{
    // A deleted button leaves its group and layout by itself, so the new buttons can use the ids
    // from 0 again.
    qDeleteAll(m_group->buttons());
    const int count = static_cast<int>(choices().size());
    // Rounds up: 7 options in 3 columns need (7 + 3 - 1) / 3 = 3 rows. Options run down each
    // column first, so index 4 lands in row 1, column 1.
    const int rows = widget()->property(optionsBelowProperty).toBool() ? count
                     : m_columns > 0                                   ? (count + m_columns - 1) / m_columns
                                                                       : 1;
    for (int index = 0; index < count; ++index) {
        QAbstractButton* option = m_asButtons ? static_cast<QAbstractButton*>(new OptionButton) : new QRadioButton;
        const Choice& choice = choices()[index];
        option->setText(withoutAccessKey(choice.text));
        option->setToolTip(choice.toolTip);
        option->setCheckable(true);
        option->setAutoExclusive(false);
        if (m_asButtons)
            setBold(option, 11);
        m_group->addButton(option, index);
        static_cast<QGridLayout*>(widget()->layout())->addWidget(option, index % rows, index / rows);
        // A gap is a hidden button that keeps its cell. It also keeps its id, so the options after
        // it still match their index in choices().
        if (choice.isGap) {
            QSizePolicy keepsItsPlace = option->sizePolicy();
            keepsItsPlace.setRetainSizeWhenHidden(true);
            option->setSizePolicy(keepsItsPlace);
            option->hide();
        }
    }
}

void tmqoptiongroup::showCurrent(int index)
{
    for (QAbstractButton* option : m_group->buttons()) {
        option->setChecked(m_group->id(option) == index);
        if (m_asButtons)
            paintAsPrimary(option, option->isChecked());
    }
    // Positions beyond the present choices are passed over. An option that is disabled here keeps
    // its tick if it is the current one.
    for (const auto& [position, condition] : m_optionConditions) {
        if (QAbstractButton* option = m_group->button(position - 1))
            option->setEnabled(condition());
    }
}

bool tmqoptiongroup::keyPressed(const QKeyEvent& key)
{
    const bool forward = key.key() == Qt::Key_Right || key.key() == Qt::Key_Down;
    if (!forward && key.key() != Qt::Key_Left && key.key() != Qt::Key_Up)
        return false;
    const int step = forward ? 1 : -1;
    // Moves to the nearest option that can be chosen: from 0 with option 1 disabled, Right picks
    // 2. At either end there is no next button, so the selection does not wrap, yet the key still
    // counts as handled.
    for (int index = currentIndex() + step; QAbstractButton* option = m_group->button(index); index += step) {
        if (option->isEnabled() && !option->isHidden()) {
            option->setFocus();
            pick(index);
            break;
        }
    }
    return true;
}

} // namespace quendral
