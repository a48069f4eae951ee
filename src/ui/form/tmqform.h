#pragma once

#include "lib/interaction/forms.h"
#include "ui/form/control.h"
#include "ui/form/control_factory.h"

#include <QHash>
#include <QSize>

#include <chrono>
#include <exception>
#include <map>

namespace quendral {

class FoldedPart;
class FormWindow;
class Timer;

/// How a form's window behaves.
struct FormWindowing {
    /// The caller waits until it closes.
    bool modal = false;
    /// The window's close box works.
    bool closable = true;
    /// The window has its minimise, maximise and close buttons; without them its title bar holds only its caption, as
    /// on a touch terminal, where a driver must not put the window away.
    bool controlbox = true;
    /// Its title bar is half as high: that of a window without control box, which draws its own.
    bool halfheightcaption = false;
    /// It is worked by a finger on a touch screen, such as a keyboard or a page of large buttons: it shows all of its
    /// keys at once and never scrolls, over the whole screen, the stations' dock included, where the desk is too small.
    bool touch = false;
    /// The program does not shut down while it is open.
    bool closetoexit = false;
    /// It opens minimised, as a window that keeps working out of the way.
    bool minimised = false;
    /// It can be resized, and its size is remembered per workstation.
    bool borderstyle_sizeable = false;
    /// Stored properties apply to it.
    bool LoadProperties = true;
    /// The size that it opens with, where that is more than its contents need.
    QSize preferredSize = {};
    /// It grows and shrinks with what it shows, such as inputs that a choice brings or takes away, and is not resized
    /// by hand. It keeps within its desk, where boxes that can make do with less room give it up.
    bool followsContents = false;
    /// A second name by which it is found while open, shared by the editions' versions of one form: "Wegen".
    QString windowName = {};
    /// The widest that a label beside its field may be, in characters: a longer caption wraps onto a second line, so
    /// that a form that is full to the edge is not widened by its longest caption in one language. 0 keeps each label
    /// on one line.
    int captionWidth = 0;
};

/// What may be done on a form.
struct FormAccess {
    /// The user group's rights apply.
    bool permissions = true;
    /// Rights of a data form; the user group's rights only ever turn them off.
    bool allowedit = true;
    bool allowdelete = true;
    bool allowadd = true;
};

/// The options of a form, set with designated initializers where it is made:
///
///     OverloadForm() : tmqform("Overladen", {.windowing = {.modal = true, .closable = false}}) {}
struct FormOptions {
    FormWindowing windowing = {};
    FormAccess rights = {};
};

/// The base of every window: start-up, status, rights, translation and error handling.
/// It is no widget itself but owns one, `window()`. A subclass sets its traits in its constructor,
/// describes itself in `layout()` and is opened through form_registry.h.
class tmqform : public ControlFactory {
public:
    /// The caption is Dutch text or "$code".
    explicit tmqform(QString caption = "Form", FormOptions options = {});
    virtual ~tmqform();
    tmqform(const tmqform&) = delete;
    tmqform& operator=(const tmqform&) = delete;

    /// The name under which it is registered; in upper case it begins every path.
    const QString& name() const { return m_name; }
    FormStatus status() const { return m_status; }
    /// The positional arguments that it was opened with.
    const FormArguments& parameters() const { return m_parameters; }
    /// What `DoForm` returns when a modal form closes.
    const Value& result() const { return m_result; }
    /// The language of its captions (taal: language); the user's when empty. See `retranslate`.
    QString taal;

    // Its options, from the constructor; a form may still change them while it runs, and stored properties too.

    FormWindowing windowing;
    FormAccess rights;

    /// A new record is being created (creatie: creation).
    bool creatie() const { return m_creatie; }
    /// A filter is being entered in the form's own fields; nothing is validated then.
    bool setfilter() const { return m_setfilter; }

    /// Argument `number`, counted from 1; null when it was not given.
    Value parameter(int number) const;
    QString path() const;
    /// The translated caption, without what `setTitle` added.
    const QString& oldcaption() const { return m_oldcaption; }
    /// Gives it another Dutch caption or "$code".
    void setCaption(const QString& caption);
    /// The text in the title bar, as it stands.
    QString title() const;
    void setTitle(const QString& title);
    /// Translates all captions anew, after `taal` or a translation has changed.
    void retranslate();

    QWidget* window() const;
    /// The widget with the title bar, by which a form on screen is moved or resized.
    QWidget* outerWindow() const;
    /// Moves a form of its own window to `at` on the screen, or as near as lets it show whole.
    void placeAt(QPoint at);
    void setBackground(const QColor& colour);
    /// The controls in the order of the layout, groups and pages included; those of folded-away parts too, which are
    /// built for it.
    const std::vector<Control*>& controls() const;
    /// The control of that name, in any case; null when there is none.
    Control* control(const QString& controlName) const;
    /// The control that has the focus, or had it when the form was last active.
    Control* activeControl() const { return m_active; }
    /// How the user left the control before the active one.
    LeftBy enteredBy() const { return m_enteredBy; }
    /// Gives the focus to the first control that can be edited.
    void focusFirst();
    /// Gives the focus to the control of a record's field; raises when the form has none.
    void focusOn(const Field& field);
    /// Leaves the active control as a key would and goes to the next; false when it refuses.
    bool moveFocus(LeftBy how = LeftBy::Enter);

    /// Changes the status and refreshes.
    void setStatus(FormStatus newStatus);
    /// Re-evaluates every condition and shows every value. Runs by itself after each user action.
    void refreshform();
    /// Shows what this program changed meanwhile of what the form shows, as after a command from the menu.
    virtual void followChanges() { refreshform(); }
    /// Stores and checks what is being typed; false when that is refused.
    bool writebuffer();
    /// Drops what is being typed.
    void discardInput();
    /// The first mandatory control that is empty, or null.
    Control* firstEmptyMandatory() const;

    /// Closes it; the object lives until the running action has ended.
    void nvexit();
    /// Closes it as confirmed, with a result.
    void accept(const Value& answer);
    void accept();
    bool isAccepted() const { return m_accepted; }
    bool isOpen() const { return m_open; }
    /// Brings it forward and gives it the keyboard.
    void activate();
    /// It opened minimised and has shown only its title bar since: what it holds is made once its user brings it back
    /// (`Layout::visibleWhen` with `builtWhenShown`).
    bool onlyItsTitleBarShown() const { return windowing.minimised && !m_broughtIntoSight; }

    /// Runs a user action: a failure is shown and logged, and the form is refreshed.
    /// False when it failed.
    bool perform(const Action& action);
    /// The same without the refresh.
    bool attempt(const Action& action);
    /// Runs an action at an interval for as long as the form is open, and refreshes. A failure gives a notice.
    void every(std::chrono::milliseconds interval, Action action);
    /// A key of the whole form: `onKey(Qt::Key_F8, ...)`. It goes no further.
    void onKey(QKeyCombination key, Action action);

    /// A blank record that the form owns, whose members controls can be bound to.
    template <class R>
    R& bind()
    {
        auto record = std::make_shared<R>();
        m_ownRecords.push_back(record);
        bind(*record);
        return *record;
    }
    /// Makes a record that lives elsewhere known, so that its declaration reaches the controls.
    void bind(Record& record);
    /// The records in the order in which they were bound.
    const std::vector<Record*>& records() const { return m_records; }
    /// Fills a `Place` of the layout. Call it before the base class's `layout()` has returned.
    void fill(PlaceName place, Layout content);

    /// Moves a form that is open to the record that `DoForm` names. A plain form has none.
    virtual void goTo(const QString& /*code*/, bool /*edit*/) {}
    /// Closes it to make way for another of its kind, saving what is being edited. False when it stays open.
    virtual bool saveAndClose();
    /// Whether a control takes part in entering a filter.
    virtual bool isFormField(const Control& control) const;

protected:
    /// What the form holds. Called once, after the arguments are known.
    virtual Layout layout() = 0;
    /// Lets a base class put its own parts around what the subclass holds.
    virtual Layout frame(Layout content) { return content; }
    /// The start: rights, controls, then `initvar`. False keeps the form closed.
    virtual bool Init();
    /// The subclass's set-up, when the controls exist. False keeps the form closed.
    virtual bool initvar() { return true; }
    /// Its window has just come on screen.
    virtual void presented() {}
    /// It became the active form.
    virtual void activated() {}
    /// All controls were refreshed.
    virtual void refreshed() {}
    /// Sees every key before the controls; true when it has dealt with it.
    virtual bool keyPressed(const QKeyEvent& key);
    /// The user wants to close the window: presses the cancel button, or else closes.
    virtual void closeRequested();
    /// What the property editor offers and stored rows can set.
    virtual std::vector<StoredProperty> properties();
    /// It is closing.
    virtual void unload() {}
    /// Answers a failure of one of its actions: shows and logs it.
    virtual void handleError(const std::exception& error);
    /// The user has been told, with what it means for his action, that the server went away: the form's next read
    /// in the same action meets the same absence, and is not shown again. The next action is told anew.
    void lostConnectionTold() { m_lostConnectionTold = true; }
    /// Runs `show` in the place of the refresh with which the user action that is running ends (`perform`, or a key
    /// or a click that the form deals with), so that what follows in the same action shows with it; at once where
    /// none is running.
    void showWhenDone(Action show);
    /// The records in which an update conflict is looked for.
    virtual std::vector<Record*> editedRecords() const { return m_records; }

    /// Gives it another name, for a form that is made outside the registry: one of the names that the modules declare.
    void rename(const FormRef& newName) { m_name = newName.name(); }
    void rename(const QString& newName) { m_name = newName; }
    void rename(const char*) = delete;
    /// Changes the status without a refresh, for a base class that refreshes by itself.
    void changeStatus(FormStatus newStatus) { m_status = newStatus; }
    /// Takes other arguments in place of those it was opened with, for a form that reads some of them itself.
    void setParameters(FormArguments arguments) { m_parameters = std::move(arguments); }
    /// What `DoForm` will return, set before the form closes.
    void setResult(const Value& answer) { m_result = answer; }

    /// Set by the data form as it creates a record and as it enters a filter.
    void setCreatie(bool creating) { m_creatie = creating; }
    void setFilterEntry(bool entering) { m_setfilter = entering; }

private:
    friend class Control;
    friend class ControlFactory;
    friend class FocusController;
    friend class FoldedPart;
    friend class FormManager;
    friend class FormWindow;
    friend class LayoutBuilder;
    friend void nameForm(tmqform& form, const QString& name);

    bool start(FormArguments arguments);
    bool applyRights();
    void build();
    void requirePlaces(const Layout& content) const;
    void describe(Binding& source) const;
    /// Takes over the declaration of a control's place, and its caption where the control asks for it.
    void describe(Control& control) const;
    void place(Control& control, Control* container);
    /// The name that a control asks for: the one given, else that of its field, else one made from its caption.
    QString stemOf(const Control& control) const;
    /// The name, or the first of "NAME_2", "NAME_3" ... that no other control has taken.
    QString uniqueName(const QString& stem) const;
    static QString nameFromCaption(QString caption);
    /// Builds the folded-away parts that its conditions show now, or all of them.
    void unfoldDue();
    void unfoldAll() const;
    void refreshControls();
    /// Runs a user action that refreshes the form once it has dealt with it, as a key or a click does: `handler` says
    /// whether it did. A failure is shown and counts as dealt with.
    bool handle(const Predicate& handler);
    /// Spans a user action, `perform` or `handle`, with its refresh and the actions that run inside it: what the user
    /// was told in it lasts until the outermost one ends.
    auto userAction();
    /// The end of a user action: the refresh, or what the action asked to run in its place.
    void showOutcome();
    void enter(Control* control, LeftBy how = LeftBy::Action);
    void loadprop();
    /// Gives controls built after the form their stored properties.
    void loadprop(const std::vector<Control*>& controls);
    QString captionText(const QString& text, const QString& code) const;
    bool editTranslation(const QString& text, const QString& code);
    bool editProperties(const QString& objectPath, const std::vector<StoredProperty>& properties);
    bool rightClicked();

    QString m_name;
    /// `m_name` in upper case, which every caption asks for; made again once the name has changed.
    mutable QString m_path;
    mutable QString m_pathOf;
    FormStatus m_status = FormStatus::Plain;
    FormArguments m_parameters;
    Value m_result;
    QString m_caption;
    QString m_oldcaption;
    std::unique_ptr<FormWindow> m_window;
    std::vector<std::shared_ptr<void>> m_ownRecords;
    std::vector<Record*> m_records;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<Control*> m_placed;
    QHash<QString, Control*> m_byName;
    std::map<QString, Layout> m_places;
    std::vector<std::unique_ptr<FoldedPart>> m_folded;
    /// The folded-away part whose controls are being placed, or null.
    FoldedPart* m_building = nullptr;
    std::vector<std::pair<QKeyCombination, Action>> m_keys;
    std::vector<std::unique_ptr<Timer>> m_timers;
    Control* m_active = nullptr;
    LeftBy m_enteredBy = LeftBy::Action;
    int m_busy = 0;
    bool m_open = false;
    bool m_accepted = false;
    bool m_refreshing = false;
    bool m_lostConnectionTold = false;
    /// The user actions running, one inside another.
    int m_userActions = 0;
    bool m_refreshAgain = false;
    bool m_broughtIntoSight = false;
    bool m_startsInSight = false;
    /// The user actions running that refresh the form once they end, and what one asked to run then instead.
    int m_actionsShowing = 0;
    Action m_whenDone;
    /// Counts the refreshes of all controls; `m_refreshPass` is the one that runs, or 0.
    unsigned m_refreshes = 0;
    unsigned m_refreshPass = 0;
    bool m_creatie = false;
    bool m_setfilter = false;
};

} // namespace quendral
