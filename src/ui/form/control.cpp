#include "ui/form/control.h"

#include "lib/appl/appl.h"
#include "platform/base/log.h"
#include "platform/db/record.h"
#include "platform/expr/expression.h"
#include "ui/form/keys.h"
#include "ui/form/tmqform.h"
#include "ui/layout/layout_builder.h"
#include "ui/style/style.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringBuilder>

namespace quendral {

Control::Control(QString caption, Binding source) : m_source(std::move(source)), m_caption(std::move(caption)) {}

Control::~Control() = default;

QString Control::path() const
{
    return m_form->path() % u'.' % m_name.toUpper();
}

void Control::setCaption(const QString& caption)
{
    m_captionStale |= caption != m_caption;
    m_caption = caption;
}

void Control::rebind(Binding source)
{
    m_source = std::move(source);
    m_form->describe(m_source);
    m_hasInput = false;
    m_shownFresh = false;
}

Value Control::value() const
{
    return m_source ? m_source.get() : m_ownValue;
}

void Control::store(const Value& value)
{
    if (m_source)
        m_source.set(value);
    else
        m_ownValue = value;
}

void Control::setValue(const Value& value)
{
    store(value);
    m_hasInput = false;
    if (m_widget)
        refreshValue();
}

bool Control::isEmpty() const
{
    return value().isEmpty();
}

std::vector<StoredProperty> Control::properties()
{
    const Binding caption([this] { return Value(m_caption); }, [this](const Value& text) { setCaption(text.text()); });
    std::vector<StoredProperty> all{{"CAPTION", caption},
                                    {"TOOLTIPTEXT", m_options.toolTip},
                                    {"_GEBRUIKT", _gebruikt},
                                    {"SHOWONLYIF", m_siteShowOnlyIf},
                                    {"EDITONLYIF", m_siteEditOnlyIf}};
    if (m_source.isWritable()) {
        all.insert(all.end(), {{"TABSTOP", m_options.tabStop},
                               {"_NIET_WIJZIGBAAR", _niet_wijzigbaar},
                               {"_NIET_WIJZIGBAAR_EDIT", _niet_wijzigbaar_edit},
                               {"_VERPLICHT", _verplicht}});
    }
    return all;
}

// The status rule

inline const Control::Inside* Control::insideNow() const
{
    const unsigned pass = m_form->m_refreshPass;
    return pass && m_inside.pass == pass ? &m_inside : nullptr;
}

/// An expression that fails is reported and dropped, so that the form still opens and it can be mended.
bool Control::evaluateSiteCondition(QString& expression) const
{
    Scope scope;
    for (const Record* record : m_form->records())
        scope.addRecord(record->table().name(), *record);
    bool holds = true;
    if (!guarded([&] { holds = Expression::parse(expression).holds(scope); }))
        expression.clear();
    return holds;
}

bool Control::statusMatches() const
{
    if (!m_options.status)
        return m_form->status() == FormStatus::Plain || m_form->status() == FormStatus::Edit;
    return m_options.status == FormStatus::Plain || m_options.status == m_form->status();
}

bool Control::editableByRule() const
{
    if (m_form->setfilter() && m_source)
        return m_form->isFormField(*this);
    // The status first: while a record is only looked at, it settles most controls.
    if (!statusMatches() || heldBackByContainers() || !siteConditionHolds(m_siteEditOnlyIf))
        return false;
    const bool unlocked = !_niet_wijzigbaar && (!_niet_wijzigbaar_edit || m_form->creatie());
    if (m_options.EditOnlyIf)
        return (unlocked || !m_options.lockedDespiteCondition) && m_options.EditOnlyIf();
    return unlocked;
}

/// In a refresh of the whole form each container has answered once for all that it holds.
bool Control::heldBackByContainers() const
{
    if (!m_container)
        return false;
    if (const Inside* in = m_container->insideNow()) {
        if (in->editable)
            return false;
        if (in->allows || !m_container->exempts(*this))
            return true;
        // A part of its own is held back only by what holds its container.
        const Control* above = m_container->m_container;
        if (!above)
            return false;
        if (const Inside* outer = above->insideNow())
            return !outer->editable;
    }
    for (const Control* outer = m_container; outer; outer = outer->m_container) {
        if (!outer->allowsEditing() && !(outer == m_container && outer->exempts(*this)))
            return true;
    }
    return false;
}

bool Control::visibleByRule() const
{
    const bool showsInKeyEntry = m_options.status == FormStatus::Plain || m_options.status == FormStatus::KeyEntry;
    return _gebruikt && (showsInKeyEntry || m_form->status() != FormStatus::KeyEntry) &&
           (!m_options.ShowOnlyIf || m_options.ShowOnlyIf()) && siteConditionHolds(m_siteShowOnlyIf);
}

// Refreshing

void Control::refresh()
{
    if (!m_widget)
        return;
    refreshCaption();
    refreshEditable();
    refreshValue();
    refreshVisibility();
}

void Control::refreshCaption()
{
    if (m_options.captionFrom)
        setCaption(m_options.captionFrom());
    if (!std::exchange(m_captionStale, false))
        return;
    m_shownCaption = m_options.captionIsValue ? m_caption : captionText(m_caption);
    if (m_label && shape() != Shape::Indented) {
        m_label->setText(m_shownCaption);
        m_form->m_window->labelsChanged();
    }
    if (m_unitLabel)
        m_unitLabel->setText(captionText(m_options.unit, ".Unit"));
    const bool showsToolTips = appl.tooltips || m_form->status() == FormStatus::Plain; // The switch is for data forms.
    if (!m_options.toolTip.isEmpty())
        m_widget->setToolTip(showsToolTips ? captionText(m_options.toolTip, ".ToolTipText") : QString());
    // A name that stays as it was is not told again: each change is an event for the accessibility layer.
    if (m_widget->accessibleName() != m_shownCaption)
        m_widget->setAccessibleName(m_shownCaption);
    showCaption();
}

unsigned Control::refreshPass() const
{
    return m_form->m_refreshPass;
}

bool Control::isBehindPage() const
{
    if (const Inside* in = m_container ? m_container->insideNow() : nullptr)
        return in->hidden;
    for (const Control* outer = m_container; outer; outer = outer->m_container) {
        if (!outer->showsContents())
            return true;
    }
    return false;
}

/// A refresh of the whole form asks each control, so what holds it answers once for all that it holds, as soon as it
/// has been refreshed itself. A page that comes to the front meanwhile refreshes the form once more.
void Control::workOutInside()
{
    const Inside* outer = m_container ? m_container->insideNow() : nullptr;
    const auto outerAllows = [this] {
        for (const Control* each = m_container; each; each = each->m_container) {
            if (!each->allowsEditing())
                return false;
        }
        return true;
    };
    const bool allows = allowsEditing();
    m_inside = {.pass = m_form->m_refreshPass,
                .hidden = (outer ? outer->hidden : isBehindPage()) || !showsContents(),
                .allows = allows,
                .editable = allows && (outer ? outer->editable : outerAllows())};
}

void Control::refreshEditable()
{
    const bool editable = editableByRule();
    if (!m_lookStale && editable == m_editable)
        return;
    m_editable = editable;
    m_hasInput &= editable;
    // A page that is not in front is refreshed when it comes to the front.
    m_lookStale = isBehindPage();
    if (!m_lookStale && showsEditable())
        keepingFocus([&] { showEditable(editable); });
}

void Control::showPendingLook()
{
    for (Control* control = this; control; control = control->m_container) {
        if (std::exchange(control->m_lookStale, false) && control->showsEditable())
            control->keepingFocus([&] { control->showEditable(control->m_editable); });
    }
}

void Control::refreshValue()
{
    // What is being typed or checked stays, unless the program has put another value in its place.
    if (m_hasInput && (m_leaving || value() == m_shownValue))
        return;
    m_hasInput = false;
    // While a record is only looked at, what cannot be seen is shown when its page comes to the front, which refreshes
    // the form. A save ends on such a refresh, and most of a form lies on pages behind the one in front.
    // Its value before editing is taken then too: it cannot be edited before it shows.
    if (!m_editable && m_form->status() == FormStatus::Browse && isBehindPage() &&
        (showsOnlyItsValue() || canShowLater())) {
        m_valueDue = true;
        m_oldvalueShown = false;
        return;
    }
    // Most controls show nothing but their value: one that has not changed since it was shown, nor been typed over,
    // is left as it is, so that a refresh after a save costs only what the save changed.
    if (!m_shownFresh || !showsOnlyItsValue() || value() != m_shownValue) {
        display();
        // A control that shows more than its value shows it at every refresh; the value taken before editing stands
        // while that stays the same.
        if (Value shown = value(); !m_shownFresh || shown != m_shownValue) {
            m_shownValue = std::move(shown);
            m_oldvalueShown = false;
        }
        m_shownFresh = true;
    }
    m_valueDue = false;
    if (!m_leaving && !std::exchange(m_oldvalueShown, true))
        m_oldvalue = m_shownValue;
}

bool Control::refreshVisibility()
{
    // The same inputs give the same answer, and what was done with it stands. A condition of the form's or of the
    // site's may read anything, so it is asked at every refresh.
    const bool inKeyEntry = m_form->status() == FormStatus::KeyEntry;
    if (sightStands(inKeyEntry))
        return false;
    m_sightFrom = sightInputs(inKeyEntry);
    const bool visible = decideVisible(visibleByRule());
    m_hasInput &= visible;
    // What hides while a new key is typed keeps its room, so that the key stays where it was.
    if ((m_visible || !inKeyEntry) && m_keepsRoom != inKeyEntry)
        keepRoomWhenHidden(inKeyEntry);
    if (std::exchange(m_visible, visible) == visible)
        return false;
    if (m_counted)
        m_container->m_visibleInside += visible ? 1 : -1;
    keepingFocus([&] { showVisible(visible); });
    return visible;
}

void Control::keepRoomWhenHidden(bool keep)
{
    if (std::exchange(m_keepsRoom, keep) == keep)
        return;
    for (QWidget* part : std::initializer_list<QWidget*>{m_label, m_widget, m_unitLabel}) {
        if (!part)
            continue;
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(keep);
        part->setSizePolicy(policy);
    }
}

void Control::showEditable(bool editable)
{
    m_widget->setEnabled(editable);
}

void Control::showVisible(bool visible)
{
    for (QWidget* part : std::initializer_list<QWidget*>{m_label, m_widget, m_unitLabel}) {
        if (part)
            part->setVisible(visible);
    }
}

void Control::loseFocusTo(QWidget* next)
{
    next->setFocus();
}

/// Qt hands the focus of a widget that is disabled or hidden to the next one; the form holds it instead.
void Control::keepingFocus(const Action& change)
{
    QWidget* window = m_form->window();
    QWidget* focused = window->focusWidget();
    const bool hadFocus = focused && (focused == m_widget || m_widget->isAncestorOf(focused));
    if (hadFocus)
        focused == focusWidget() ? loseFocusTo(window) : window->setFocus();
    change();
    if (!hadFocus)
        return;
    if (m_form->m_active && m_form->m_active->canTakeFocus())
        focused->setFocus();
    else
        m_form->m_active = nullptr;
}

void Control::setTint(const QColor& colour)
{
    m_lookStale |= std::exchange(m_tint, colour) != colour;
    if (m_widget)
        refreshEditable();
}

QColor Control::background() const
{
    if (m_tint.isValid() || !_verplicht || !m_editable || m_form->setfilter())
        return m_tint;
    return pale(storedColour(appl.verplichtcolor));
}

// Focus and input

bool Control::canTakeFocus() const
{
    for (const Control* control = this; control; control = control->m_container) {
        if (!control->m_widget || !control->m_visible)
            return false;
    }
    const QWidget* target = focusWidget();
    return target && target->isEnabled() && target->focusPolicy() != Qt::NoFocus;
}

bool Control::isTabStop() const
{
    return m_options.tabStop && canTakeFocus() && focusWidget()->isVisibleTo(m_form->window());
}

bool Control::isActive() const
{
    return m_form->m_active == (editsCell() ? m_container : this);
}

void Control::moveOn()
{
    if (editsCell())
        m_container->confirmCell();
    else
        m_form->moveFocus(LeftBy::Enter);
}

void Control::setFocus()
{
    if (editsCell())
        return m_container->setFocus();
    m_form->refreshform();
    takeFocus();
}

void Control::takeFocus()
{
    if (editsCell())
        return m_container->setFocus();
    showPendingLook();
    Control* active = m_form->m_active;
    if (!canTakeFocus() || (active && active != this && active->m_hasInput && !active->leave(LeftBy::Action)))
        return;
    for (Control* inner = this; inner->m_container; inner = inner->m_container)
        inner->m_container->reveal(*inner);
    m_form->enter(this);
}

bool Control::leave(LeftBy how)
{
    if (!m_editable || m_leaving)
        return true;
    if (!m_hasInput) {
        m_oldvalue = value();
        m_oldvalueShown = false;
    }
    {
        const QScopedValueRollback leaving(m_leaving, true);
        // The bound place never keeps a value that was refused, or whose check failed.
        auto takeBack = qScopeGuard([this] {
            if (m_hasInput)
                store(m_oldvalue);
        });
        if (!accept(how))
            return false;
        takeBack.dismiss();
    }
    m_hasInput = false;
    refreshValue();
    return true;
}

bool Control::accept(LeftBy how)
{
    if (m_hasInput && !storeInput())
        return false;
    if (m_form->setfilter())
        return true;
    return validate(how) && std::ranges::all_of(m_options.checks, [](const Check& check) { return passes(check()); }) &&
           (value() == m_oldvalue || Change());
}

bool Control::Change()
{
    return std::ranges::all_of(m_options.changeHooks, [](const Hook& hook) { return hook(); });
}

void Control::choose(const Value& chosen)
{
    // The widget shows the pick already, whether or not it is stored.
    m_shownFresh = false;
    m_form->perform([&] {
        if (!isActive() && !m_form->writebuffer())
            return;
        const Value before = value();
        const QScopedValueRollback leaving(m_leaving, true);
        auto takeBack = qScopeGuard([&] { store(before); });
        m_oldvalue = before;
        m_oldvalueShown = false;
        m_hasInput = false;
        store(chosen);
        if (accept(LeftBy::Action))
            takeBack.dismiss();
    });
}

bool Control::runKey(const QKeyEvent& key)
{
    return runKeyAction(m_options.keys, key) || keyPressed(key);
}

// Editors and parts

bool Control::rightClicked()
{
    return m_form->editProperties(path(), properties()) || editTranslation(m_caption);
}

QString Control::captionText(const QString& text, const QString& part) const
{
    return m_form->captionText(text, path() + part);
}

bool Control::editTranslation(const QString& text, const QString& part)
{
    return m_form->editTranslation(text, path() + part);
}

QWidget* Control::embed(const Layout& layout)
{
    auto* widget = new QWidget;
    LayoutBuilder(*m_form, this).fill(widget, layout, 0);
    return widget;
}

} // namespace quendral
