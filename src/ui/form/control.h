#pragma once

#include "ui/form/binding.h"
#include "ui/form/form_status.h"
#include "ui/form/hooks.h"

#include <QColor>
#include <QObject>

#include <optional>
#include <vector>

class QKeyEvent;
class QLabel;
class QWidget;

namespace quendral {

class Layout;
class tmqform;

/// How the user leaves a control.
enum class LeftBy { Enter, Tab, Backtab, Mouse, Action };

/// A property that a site can give another value; the name is in upper case.
struct StoredProperty {
    QString name;
    Binding value;
};

/// A part of a form: it owns a widget, follows the form's status, and shows and edits a value.
/// Make one with a builder of `ControlFactory`; derive from `FluentControl` to add a kind.
class Control : public QObject {
public:
    /// Where a layout puts the caption and how much room it gives.
    enum class Shape {
        Labelled, ///< a label in the label column, then the widget
        Indented, ///< shows its own caption, in line with the fields around it
        Free,     ///< shows its own caption, from the left margin
        Filling,  ///< takes all the room that is left; a caption goes above it
    };

    ~Control() override;

    tmqform& form() const { return *m_form; }
    /// The group, page or composite control that holds it; null at the top.
    Control* container() const { return m_container; }
    /// The name given, else that of the bound field or setting, else one made from the caption.
    const QString& name() const { return m_name; }
    /// "FORM.NAME": the key of its stored properties and of a site's translation.
    QString path() const;
    /// The caption as shown.
    const QString& caption() const { return m_shownCaption; }
    /// Gives it another Dutch caption or "$code".
    void setCaption(const QString& caption);

    const Binding& source() const { return m_source; }
    /// Binds it to another place.
    void rebind(Binding source);
    /// The value of the bound place; what is being typed is not in it yet.
    Value value() const;
    /// Stores and shows a value, dropping what was being typed. Runs no hook.
    void setValue(const Value& value);
    /// Whether the mandatory-field check finds it unfilled.
    virtual bool isEmpty() const;

    /// As decided at the last refresh.
    bool isEditable() const { return m_editable; }
    bool isVisible() const { return m_visible; }
    bool canTakeFocus() const;
    /// Whether the Tab key can reach it now.
    bool isTabStop() const;
    /// Gives it the focus, bringing its page to the front. Does nothing when it cannot have it.
    void setFocus();
    /// Whether it is the control of its form that takes the keys.
    bool isActive() const;
    /// Null for a control that the layout left out.
    QWidget* widget() const { return m_widget; }
    /// The widget that takes the keys; null for a control that takes none.
    virtual QWidget* focusWidget() const { return m_widget; }
    /// The label that names it on the form; null when it has none.
    QLabel* label() const { return m_label; }
    virtual Shape shape() const { return Shape::Labelled; }
    /// True for a kind that lays out controls of its own inside its widget, as a key with its description does.
    virtual bool holdsOwnControls() const { return false; }

    /// True for a key that it must get even though the form has a use for it.
    virtual bool claimsKey(const QKeyEvent&) const { return false; }

    /// Applies the status rule and shows the bound value.
    void refresh();
    /// Stores what was typed and runs the checks; false when they refuse it.
    bool leave(LeftBy how);
    /// Marks it with a colour (the compare marks of a filter); an invalid colour takes that away.
    void setTint(const QColor& colour);

    /// What the property editor offers and stored rows can set.
    virtual std::vector<StoredProperty> properties();

    /// The user properties: used, locked, editable only in a new record, and mandatory.
    bool _gebruikt = true;
    bool _niet_wijzigbaar = false;
    bool _niet_wijzigbaar_edit = false;
    bool _verplicht = false;

protected:
    explicit Control(QString caption = {}, Binding source = {});

    /// Makes the widget, once, after all options were set.
    virtual QWidget* createWidget() = 0;
    /// Shows the value of the source.
    virtual void display() {}
    /// True when `display()` shows the value and nothing else, so that a refresh need not show an unchanged value
    /// again.
    virtual bool showsOnlyItsValue() const { return false; }
    /// True when `display()` changes nothing but what the widget shows, so that on a page behind others it can wait
    /// until that page comes to the front. A control that `showsOnlyItsValue()` waits so too.
    virtual bool canShowLater() const { return false; }
    /// What its kind makes of `showsOnlyItsValue() || canShowLater()` for as long as it lives: never, always, or to be
    /// asked at each refresh. Asked once, where the form places it.
    enum class ShowsLater : unsigned char { Never, Always, Asked };
    virtual ShowsLater showsLater() const { return ShowsLater::Asked; }
    /// True where a status of its own keeps it editable while a record is looked at only so that it can be walked, as a
    /// list of lines: behind a page it can wait for that page all the same, editable as it would be in front.
    virtual bool editableOnlyInSight() const { return false; }
    /// True while `display()` shows a value that waited for its page to come to the front: one that the record had
    /// while it was only looked at.
    bool showsLate() const { return m_valueDue; }
    /// Shows `caption()`, for controls that are not `Shape::Labelled`.
    virtual void showCaption() {}
    /// Shows whether it can be edited; disables the widget by default.
    virtual void showEditable(bool editable);
    /// False where `showEditable()` leaves the widget as it is, so that the focus need not be held for it.
    virtual bool showsEditable() const { return true; }
    virtual void showVisible(bool visible);
    /// Hands the focus that its focus widget holds to another widget, while it changes so that it cannot keep it.
    virtual void loseFocusTo(QWidget* next);
    /// Whether it is visible, given what the status rule says. It may also ask `holdsVisible()` and whether the form
    /// is in `KeyEntry`, and nothing else: a refresh that finds those and the rule's own inputs as they were leaves
    /// it as it is.
    virtual bool decideVisible(bool byRule) const { return byRule; }
    /// Lets a composite control hold back the editing of what it holds.
    virtual bool allowsEditing() const { return true; }
    /// A part of its own, right inside it, such as the buttons of a list of lines, that `allowsEditing()` does not hold
    /// back.
    virtual bool exempts(const Control&) const { return false; }
    /// Brings the part that holds a control inside it to the front.
    virtual void reveal(Control&) {}
    /// The form's refresh of all controls that runs now, or 0.
    unsigned refreshPass() const;
    /// Whether anything that it holds is visible, as decided at the last refresh.
    bool holdsVisible() const { return m_visibleInside > 0; }
    /// False for a part, such as a page behind others, whose contents cannot be seen now.
    virtual bool showsContents() const { return true; }
    /// For a grid: the control in which one of its cells is being edited, and the move to the next cell.
    virtual Control* cellEditor() const { return nullptr; }
    virtual void confirmCell() {}

    /// Moves what was typed into the source; false, after a message, when it is no valid value.
    virtual bool storeInput() { return true; }
    /// The control's own check of the stored value, before the form's `valid`; it may correct it.
    virtual bool validate(LeftBy) { return true; }
    /// The value was accepted and differs from `oldvalue()`; runs the form's `changed` hooks.
    virtual bool Change();
    /// It got the focus.
    virtual void entered() {}
    /// Sees a key after the form and before the widget; true when it has dealt with it.
    virtual bool keyPressed(const QKeyEvent&) { return false; }
    /// True for a key that would move the focus but that the widget itself must get.
    virtual bool keepsKey(const QKeyEvent&) const { return false; }
    /// True when it has dealt with the click.
    virtual bool doubleClicked() { return false; }
    /// Opens the property editor or the translation editor, as the application's mode says.
    virtual bool rightClicked();
    /// True for a control, such as a cancel button, that a refused value must not block.
    virtual bool skipsValidation() const { return false; }

    /// The value when it got the focus, or when a change was last accepted.
    const Value& oldvalue() const { return m_oldvalue; }
    /// Whether the user typed something that is not stored yet; a refresh leaves that alone.
    bool hasInput() const { return m_hasInput; }
    void setHasInput(bool on = true)
    {
        m_hasInput = on;
        m_shownFresh &= !on;
    }
    /// Writes into the source without showing it.
    void store(const Value& value);
    /// Takes a value that the user picked with one gesture: stores it and runs the checks at once.
    void choose(const Value& value);
    /// Leaves it as Enter does.
    void moveOn();
    /// Makes the widget of a layout that lies inside this control.
    QWidget* embed(const Layout& layout);
    /// The tint, else the mandatory colour, else an invalid colour.
    QColor background() const;
    /// The Dutch text or "$code" of a part (".Option1") in the form's language.
    QString captionText(const QString& text, const QString& part = {}) const;
    /// Opens the translation editor on a part, when the mode allows; true when it did.
    bool editTranslation(const QString& text, const QString& part = {});

    /// What the fluent options of `FluentControl` set.
    struct Options {
        std::optional<FormStatus> status;
        Predicate ShowOnlyIf;
        Predicate EditOnlyIf;
        std::function<QString()> captionFrom;
        /// The caption is a value, such as a name from the data, and is shown as it is.
        bool captionIsValue = false;
        std::vector<Check> checks;
        std::vector<Hook> changeHooks;
        std::vector<std::pair<QKeyCombination, Action>> keys;
        Action onEnter;
        QString unit;
        QString toolTip;
        bool lockedDespiteCondition = false; ///< a site's lock holds also where `EditOnlyIf` does
        bool created = true;
        bool tabStop = true;
        /// Takes the focus also where it cannot be edited, as a number that the form draws.
        bool focusWhenReadOnly = false;
        bool stretches = false;
        /// Its widget is made when its condition first shows it: see `FluentControl::builtWhenShown`.
        bool builtWhenShown = false;
    };
    Options m_options;
    QString m_name;

private:
    /// `setFocus` once the form has just been refreshed.
    void takeFocus();
    friend class CellEditor;
    friend class ControlFactory;
    friend class FocusController;
    friend class FoldedPart;
    friend class LayoutBuilder;
    friend class tmqform;

    bool editsCell() const { return m_container && m_container->cellEditor() == this; }
    /// Whether an expression that a site stored holds; most controls have none.
    bool siteConditionHolds(QString& expression) const
    {
        return expression.isEmpty() || evaluateSiteCondition(expression);
    }
    bool evaluateSiteCondition(QString& expression) const;
    bool statusMatches() const;
    bool editableByRule() const;
    bool heldBackByContainers() const;
    bool visibleByRule() const;
    /// What its visibility is decided on, where it has no condition of its own; 0 where it has one.
    unsigned sightInputs(bool inKeyEntry) const
    {
        if (m_options.ShowOnlyIf || !m_siteShowOnlyIf.isEmpty())
            return 0;
        const bool showsInKeyEntry = m_options.status == FormStatus::Plain || m_options.status == FormStatus::KeyEntry;
        return 1U | unsigned(_gebruikt) << 1U | unsigned(showsInKeyEntry) << 2U | unsigned(inKeyEntry) << 3U |
               unsigned(holdsVisible()) << 4U;
    }
    /// Whether its visibility was decided on the inputs that it has now, and so stands as it is.
    bool sightStands(bool inKeyEntry) const
    {
        const unsigned inputs = sightInputs(inKeyEntry);
        return inputs && inputs == m_sightFrom;
    }
    void refreshCaption();
    /// Whether, in a refresh of the whole form while a record is only looked at, it waits behind a page with nothing
    /// to ask: a fixed caption, no status of its own that holds now, and a value that can wait for its page.
    bool waitsBehindPage(unsigned pass) const
    {
        if (m_waits == ShowsLater::Never)
            return false;
        const Inside& in = m_container->m_inside;
        return in.pass == pass && in.hidden && !m_hasInput && !m_captionStale &&
               (m_waits == ShowsLater::Always || showsOnlyItsValue() || canShowLater());
    }
    /// What `refreshEditable()` and `refreshValue()` make of such a control: not editable, and its look and value
    /// shown once its page comes to the front.
    void waitForPage()
    {
        if (m_editableWhileWaiting)
            refreshEditable();
        else
            m_lookStale |= std::exchange(m_editable, false);
        m_valueDue = true;
        m_oldvalueShown = false;
    }
    /// True when it came into sight.
    bool refreshVisibility();
    void keepRoomWhenHidden(bool keep);
    bool isBehindPage() const;
    void refreshEditable();
    /// Shows whether it and what holds it are editable, where a page behind others held that back.
    void showPendingLook();
    void refreshValue();
    void keepingFocus(const Action& change);
    bool accept(LeftBy how);
    bool runKey(const QKeyEvent& key);

    tmqform* m_form = nullptr;
    Control* m_container = nullptr;
    Binding m_source;
    Value m_ownValue;
    Value m_oldvalue;
    Value m_shownValue;
    QString m_caption;
    QString m_shownCaption;
    mutable QString m_siteShowOnlyIf; ///< expressions that a site has stored, on top of the form's own conditions
    mutable QString m_siteEditOnlyIf;
    QColor m_tint;
    QWidget* m_widget = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_unitLabel = nullptr;
    bool m_captionStale = true;
    bool m_captionDeclared = false; ///< made without a caption, so it shows that of its field
    bool m_lookStale = true;
    std::optional<bool> m_keepsRoom;
    bool m_editable = true;
    bool m_visible = true;
    bool m_hasInput = false;
    bool m_leaving = false;
    bool m_shownFresh = false;    ///< the widget shows `m_shownValue` as `display()` left it
    bool m_oldvalueShown = false; ///< `m_oldvalue` was taken from `m_shownValue`, which has not changed since
    bool m_counted = false;       ///< its visibility counts in that of its container
    bool m_valueDue = false;      ///< its value waits for its page to come to the front
    /// Whether it can wait behind a page, decided where it is placed: it lies inside another, its caption is fixed, no
    /// status of its own makes it editable while a record is looked at (unless only to be walked), and its kind can
    /// show later.
    ShowsLater m_waits = ShowsLater::Never;
    /// It waits so although its status keeps it editable while a record is looked at: see `editableOnlyInSight()`.
    bool m_editableWhileWaiting = false;
    unsigned m_sightFrom = 0; ///< `sightInputs()` when its visibility was last decided
    /// What a container answers for all that it holds, worked out once in a refresh of the whole form.
    struct Inside {
        unsigned pass = 0;    ///< the form's refresh for which it was worked out; 0 for none
        bool hidden = false;  ///< what it holds cannot be seen now
        bool allows = true;   ///< `allowsEditing()`
        bool editable = true; ///< it and all that holds it allow editing
    };
    /// Null where the refresh of the whole form that runs has not reached it yet, or none runs.
    const Inside* insideNow() const;
    void workOutInside();
    Inside m_inside;
    bool m_holds = false; ///< other controls lie inside it
    /// How many of the controls that it holds are visible.
    int m_visibleInside = 0;
};

/// The options that every control has, each returning the control as its own kind.
template <class Self, class Base = Control>
class FluentControl : public Base {
public:
    /// Its name in paths and tests, where the bound field's name will not do.
    Self& named(const QString& name) { return set(this->m_name, name); }
    /// The form status in which it is editable. Unless told: `Edit`, and always on a plain form.
    Self& editableIn(FormStatus status) { return set(this->m_options.status, status); }
    /// Editable in every status.
    Self& always() { return editableIn(FormStatus::Plain); }
    Self& readOnly() { return editableIn(FormStatus::Closing); }
    /// Editable only while a new record is created.
    Self& editOnCreate() { return set(this->_niet_wijzigbaar_edit, true); }
    Self& mandatory(bool on = true) { return set(this->_verplicht, on); }
    /// Editable only while its status matches and the condition holds.
    Self& enabledWhen(Predicate condition) { return set(this->m_options.EditOnlyIf, condition); }
    Self& visibleWhen(Predicate condition) { return set(this->m_options.ShowOnlyIf, condition); }
    /// Left out of the form altogether unless the condition holds now.
    Self& onlyIf(bool condition) { return set(this->m_options.created, condition); }
    Self& tabStop(bool stops) { return set(this->m_options.tabStop, stops); }
    /// Takes the focus also where it cannot be edited, so that Enter on it goes on to the next control.
    Self& focusWhenReadOnly() { return set(this->m_options.focusWhenReadOnly, true); }
    /// A caption (Dutch or "$code") that is asked for at every refresh.
    Self& captionFrom(std::function<QString()> get) { return set(this->m_options.captionFrom, get); }
    /// A caption that is a value, such as a name from the data: asked for at every refresh and not translated.
    Self& captionValue(std::function<QString()> get)
    {
        this->m_options.captionIsValue = true;
        return captionFrom(std::move(get));
    }
    /// A word after the control: "kg", "sec".
    Self& unit(const QString& text) { return set(this->m_options.unit, text); }
    Self& toolTip(const QString& text) { return set(this->m_options.toolTip, text); }
    /// Takes the rest of its line.
    Self& stretch() { return set(this->m_options.stretches, true); }
    /// For one that fills the room that is left (a log, a list) and shows only under its condition, as a window's part
    /// that is folded away: its widget is made when the condition first shows it, or when anything asks for it.
    Self& builtWhenShown() { return set(this->m_options.builtWhenShown, true); }

    /// Checked whenever the user leaves it, with the new value already in the bound place.
    Self& valid(Check check) { return append(this->m_options.checks, check); }
    /// Runs when the user has changed it; returning false keeps the focus there.
    Self& changed(Hook hook) { return append(this->m_options.changeHooks, hook); }
    /// Runs when it gets the focus.
    Self& onFocus(Action action) { return set(this->m_options.onEnter, action); }
    /// A key of its own: `.onKey(Qt::Key_F9, ...)`.
    Self& onKey(QKeyCombination key, Action action) { return append(this->m_options.keys, std::pair{key, action}); }
    /// Keeps its address, for the few controls that a form must reach later.
    Self& as(Self*& pointer) { return set(pointer, static_cast<Self*>(this)); }

protected:
    using Base::Base;

    template <class Member, class T>
    Self& set(Member& member, const T& value)
    {
        member = value;
        return static_cast<Self&>(*this);
    }
    template <class List, class T>
    Self& append(List& list, const T& value)
    {
        list.push_back(value);
        return static_cast<Self&>(*this);
    }
};

} // namespace quendral
