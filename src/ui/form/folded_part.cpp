#include "ui/form/folded_part.h"

#include "ui/adaptation/stored_properties.h"
#include "ui/form/tmqform.h"
#include "ui/layout/containers.h"
#include "ui/layout/layout_builder.h"

#include <QScopedValueRollback>

namespace quendral {

bool FoldedPart::foldAway(tmqform& form, Panel& panel, const Layout& item, FormWindow::LabelColumn& labels,
                          bool indents)
{
    // One inside a part that is being built is built with it, under the names that that part took.
    if (form.m_building)
        return LayoutBuilder(form, nullptr, labels).fillPanel(panel, item, indents);
    auto part = std::make_unique<FoldedPart>(form, panel, item, labels, indents);
    if (!part->m_reservable)
        return LayoutBuilder(form, nullptr, labels).fillPanel(panel, item, indents);
    const bool fills = part->fills(item);
    form.m_folded.push_back(std::move(part));
    return fills;
}

FoldedPart::FoldedPart(tmqform& form, Panel& panel, const Layout& item, FormWindow::LabelColumn& labels, bool indents)
    : m_form(form), m_shownBy(panel), m_panel(&panel), m_content(item), m_labels(&labels), m_indents(indents)
{
    m_reservable = reserveArrangement(item);
    if (m_reservable) {
        // Its controls go by their names from now on, as in the paths of their texts.
        for (std::size_t index = 0; index < m_names.size(); ++index) {
            if (Control* control = m_form.m_byName.value(m_names[index].toLower()))
                control->m_name = m_names[index];
        }
        standInLabels(item, indents);
        return;
    }
    // Built at once, its controls take their names as they are placed.
    for (const QString& name : m_names)
        m_form.m_byName.remove(name.toLower());
    m_names.clear();
}

QWidget* FoldedPart::foldAway(tmqform& form, Control& control, Control* container)
{
    if (!control.m_options.builtWhenShown || !control.m_options.ShowOnlyIf || control.holdsOwnControls() ||
        control.shape() != Control::Shape::Filling)
        return nullptr;
    // Hidden until it is built, so that what holds it hides while it holds nothing else.
    control.m_visible = false;
    if (control.m_label)
        control.m_label->hide();
    form.place(control, container);
    auto* standIn = new QWidget;
    standIn->hide();
    form.m_folded.push_back(std::make_unique<FoldedPart>(form, control, standIn));
    return standIn;
}

FoldedPart::FoldedPart(tmqform& form, Control& control, QWidget* standIn)
    : m_form(form), m_shownBy(control), m_standIn(standIn)
{
    m_names.push_back(control.name());
}

bool FoldedPart::isDue() const
{
    return m_shownBy.visibleByRule();
}

bool FoldedPart::holds(const QString& name) const
{
    return std::ranges::any_of(m_names,
                               [&](const QString& each) { return each.compare(name, Qt::CaseInsensitive) == 0; });
}

void FoldedPart::build()
{
    if (std::exchange(m_built, true))
        return;
    if (!m_panel)
        return buildControl();
    for (const Control* control : m_standIns)
        m_form.m_window->giveUpRoomOf(*control);
    m_standIns.clear();
    const auto& placed = m_form.m_placed;
    m_placeAt = std::ranges::find(placed, m_panel) - placed.begin() + 1;
    const std::size_t first = m_placeAt;
    {
        const QScopedValueRollback building(m_form.m_building, this);
        // The label column is shared with what lies around the part, as it would have been.
        LayoutBuilder(m_form, nullptr, *m_labels).fillPanel(*m_panel, m_content, m_indents);
    }
    m_content = {};
    const std::vector<Control*> made(placed.begin() + std::ptrdiff_t(first),
                                     placed.begin() + std::ptrdiff_t(m_placeAt));
    m_form.loadprop(made);
    // A refresh that runs meanwhile goes over them once more; else they show now what they would have shown, hidden,
    // had they been built with the form. One that opens is refreshed as it opens.
    if (m_form.m_refreshing)
        m_form.m_refreshAgain = true;
    else if (m_form.m_open)
        refresh(made);
}

void FoldedPart::refresh(const std::vector<Control*>& made)
{
    for (Control* control : made) {
        control->refreshCaption();
        control->refreshEditable();
        control->refreshValue();
    }
    // Backwards, as in the form's refresh, since a group shows only when something in it does.
    for (auto control = made.rbegin(); control != made.rend(); ++control)
        (*control)->refreshVisibility();
    m_form.m_window->alignLabels();
}

/// Its widget takes the place of the one that stood in for it.
void FoldedPart::buildControl()
{
    Control& control = m_shownBy;
    control.m_widget = control.createWidget();
    control.m_widget->setObjectName(control.name());
    m_form.m_window->setOwner(control.m_widget, control);
    control.m_widget->setVisible(false);
    if (QLayout* layout = m_standIn->parentWidget() ? m_standIn->parentWidget()->layout() : nullptr)
        delete layout->replaceWidget(m_standIn, control.m_widget, Qt::FindChildrenRecursively);
    delete std::exchange(m_standIn, nullptr);
    if (m_form.m_refreshing)
        m_form.m_refreshAgain = true;
    else if (m_form.m_open)
        refresh({&control});
}

QString FoldedPart::nextName()
{
    return m_nextName < m_names.size() ? m_names[m_nextName++] : QString();
}

bool FoldedPart::reserveArrangement(const Layout& item)
{
    if (Control* control = item.m_control) {
        if (control->holdsOwnControls())
            return false;
        m_form.describe(*control);
        reserveName(m_form.uniqueName(m_form.stemOf(*control)), control);
        return true;
    }
    return std::ranges::all_of(item.m_items, [this](const Layout& inner) { return reserve(inner); });
}

/// Follows the layout builder: a group, and a layout with conditions or whose panel is asked for, is a panel that is
/// placed before what it holds.
bool FoldedPart::reserve(const Layout& item)
{
    using Kind = Layout::Kind;
    if (item.m_kind == Kind::Nothing || (item.m_control && !item.m_control->m_options.created))
        return true;
    if (item.m_kind == Kind::Place) {
        const auto filled = m_form.m_places.find(item.m_caption);
        return reserve(filled == m_form.m_places.end() ? item.m_items.front() : filled->second);
    }
    // Pages and matrices make controls of their own, which are not named here.
    if (item.m_kind == Kind::Pages || item.m_kind == Kind::Matrix)
        return false;
    if (item.m_kind == Kind::Group || LayoutBuilder::hasConditions(item) || item.m_panel) {
        const QString caption = item.m_kind == Kind::Group ? item.m_caption : QString();
        reserveName(m_form.uniqueName(item.m_name.isEmpty() ? tmqform::nameFromCaption(caption) : item.m_name),
                    nullptr);
    }
    return reserveArrangement(item);
}

void FoldedPart::reserveName(const QString& name, Control* control)
{
    m_names.push_back(name);
    m_form.m_byName.insert(name.toLower(), control);
}

/// Follows the layout builder: the labels that begin the lines of its columns go in the label column, but for those of
/// columns side by side and of layouts within a line, which have columns of their own.
void FoldedPart::standInLabels(const Layout& item, bool indents)
{
    using Kind = Layout::Kind;
    const LayoutBuilder builder(m_form, nullptr, *m_labels);
    switch (item.m_kind) {
    case Kind::Single:
        if (item.m_control->shape() != Control::Shape::Filling)
            standInLabel({&item}, indents);
        break;
    case Kind::Across: standInLabel(builder.present(item, false), indents); break;
    case Kind::Columns:
    case Kind::Buttons:
    case Kind::Matrix:
    case Kind::Pages: break;
    default: standInLabelsOfColumn(builder.present(item, true));
    }
}

void FoldedPart::standInLabelsOfColumn(const std::vector<const Layout*>& items)
{
    const LayoutBuilder builder(m_form, nullptr, *m_labels);
    const bool indents = std::ranges::any_of(items, [&](const Layout* item) { return builder.hasLabel(*item); });
    for (const Layout* item : items)
        standInLabels(*item, indents);
}

void FoldedPart::standInLabel(const std::vector<const Layout*>& line, bool indents)
{
    const Layout& first = *line.front();
    const Control* control = first.m_control;
    if (!control || control->shape() == Control::Shape::Free ||
        !(indents || LayoutBuilder(m_form, nullptr, *m_labels).hasLabel(first)))
        return;
    m_form.m_window->keepRoomFor(*m_labels, *control, [control] { return labelText(*control); });
    m_standIns.push_back(control);
}

/// What the control's label will show, as `Control::refreshCaption` has it; a control that shows its own caption
/// leaves its label empty.
QString FoldedPart::labelText(const Control& control)
{
    if (control.shape() == Control::Shape::Indented)
        return {};
    const QString caption = control.m_options.captionFrom ? control.m_options.captionFrom() : control.m_caption;
    return control.m_options.captionIsValue ? caption : control.captionText(caption);
}

void FoldedPart::retranslate()
{
    for (const Control* control : m_standIns)
        m_form.m_window->keepRoomFor(*m_labels, *control, [control] { return labelText(*control); });
    m_form.m_window->labelsChanged();
}

void FoldedPart::loadprop(const StoredRows& rows)
{
    if (!m_panel || m_built)
        return;
    for (const QString& name : m_names) {
        if (Control* control = m_form.m_byName.value(name.toLower()); control && rows.has(control->path()))
            rows.apply(control->path(), control->properties());
    }
    retranslate();
}

bool FoldedPart::fills(const Layout& item) const
{
    using Kind = Layout::Kind;
    if (item.m_kind == Kind::Nothing || (item.m_control && !item.m_control->m_options.created))
        return false;
    switch (item.m_kind) {
    case Kind::Place: {
        const auto filled = m_form.m_places.find(item.m_caption);
        return fills(filled == m_form.m_places.end() ? item.m_items.front() : filled->second);
    }
    case Kind::Single: return item.m_control->shape() == Control::Shape::Filling;
    case Kind::Across:
    case Kind::Buttons:
    case Kind::Matrix: return false;
    case Kind::Pages: return true;
    default: return std::ranges::any_of(item.m_items, [this](const Layout& inner) { return fills(inner); });
    }
}

} // namespace quendral
