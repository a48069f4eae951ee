#pragma once

#include "ui/form/binding.h"
#include "ui/form/hooks.h"
#include "ui/layout/layout.h"

#include <memory>

class QWidget;

namespace quendral {

class ChoiceSource;
class Control;
class GridColumn;
class GridSource;
struct Lookup;
struct Tick;
class TickList;
class tmqbrowse;
class tmqbutton;
class tmqbuttonmenu;
class tmqcheckbox;
class tmqcombo;
class tmqdatum;
class tmqedit;
class tmqform;
class tmqhyperlink;
class tmqdatadetail;
class tmqkeyinput;
class tmqpagecontrol;
class tmqlabel;
class tmqlastnumber;
class tmqled;
class tmqlist;
class tmqmovelist;
class tmqoptiongroup;
struct tmqpostnr;
class tmqspinner;
class tmqtermijn;
class tmqtextbox;
class tmquur;
class tmqweek;
class WidgetControl;

/// The builders with which a layout is written. Each makes a control that the form owns.
/// A caption is Dutch text or "$code"; "" gives none. A builder of a bound control without a caption
/// takes that of the field's declaration: `field(r.tar_gewicht)` is "Gewicht". Every form has these
/// builders; a piece of a form that lives in its own file derives from this class and is given the form.
class ControlFactory {
public:
    explicit ControlFactory(tmqform& form) : m_owner(form) {}

    /// A text, number, date or moment; width, decimals and case come from the declaration.
    tmqtextbox& field(const QString& caption, Binding source);
    tmqtextbox& field(Binding source);
    /// A value that is only shown, asked for at every refresh.
    tmqtextbox& shown(const QString& caption, std::function<Value()> value);
    /// A date, which can show its weekday. `field` on a date gives the same control.
    tmqdatum& dateField(const QString& caption, Binding source);
    tmqdatum& dateField(Binding source);
    /// A time of day as the text hh:mm or hh:mm:ss.
    tmquur& timeField(const QString& caption, Binding source);
    tmquur& timeField(Binding source);
    /// A week as the text ww/yyyy.
    tmqweek& weekField(const QString& caption, Binding source);
    tmqweek& weekField(Binding source);
    /// A term as the text yyyy/ww/d or yyyy/mm.
    tmqtermijn& termField(const QString& caption, Binding source);
    tmqtermijn& termField(Binding source);
    /// A web or mail address that Ctrl+click follows.
    tmqhyperlink& linkField(const QString& caption, Binding source);
    tmqhyperlink& linkField(Binding source);
    /// A whole number with arrows.
    tmqspinner& spinner(const QString& caption, Binding source, Decimal lowest, Decimal highest);
    tmqspinner& spinner(Binding source, Decimal lowest, Decimal highest);
    /// A text of several lines.
    tmqedit& memo(const QString& caption, Binding source);
    tmqedit& memo(Binding source);
    /// A check box on a logical, or on a number that is 0 or 1.
    tmqcheckbox& check(const QString& caption, Binding source);
    tmqcheckbox& check(Binding source);
    /// A drop-down list: `{"ASCII", "RTU"}` (1, 2), `{{"T", "Trekker"}, ...}` or a function.
    tmqcombo& choice(const QString& caption, Binding source, ChoiceSource choices);
    tmqcombo& choice(Binding source, ChoiceSource choices);
    /// Radio buttons.
    tmqoptiongroup& options(const QString& caption, Binding source, ChoiceSource choices);
    tmqoptiongroup& options(Binding source, ChoiceSource choices);
    tmqlist& listBox(const QString& caption, Binding source, ChoiceSource choices);
    tmqlist& listBox(Binding source, ChoiceSource choices);
    /// Two lists between which the user moves items.
    tmqmovelist& moveList(QStringList& available, QStringList& selected);
    /// Rows to tick, under a heading.
    TickList& tickList(const QString& heading, std::vector<Tick>& rows);

    /// A code of another table: `key("Klant", r.tar_klt, Klpx::lookup)`.
    tmqkeyinput& key(const QString& caption, Binding source, const Lookup& lookup);
    tmqkeyinput& key(Binding source, const Lookup& lookup);
    /// The post code and municipality of an address.
    tmqpostnr postnr(const QString& caption, Binding postCode, Binding municipality);
    /// The last number of a counter, which the user can set.
    tmqlastnumber& lastNumberField(const QString& caption, std::function<QString()> bestandscode);
    /// A grid over a cursor, a function that gives one, or a list.
    tmqbrowse& grid(GridSource source, std::vector<GridColumn> columns);
    /// The lines of a record, in a grid with the fields of the current one.
    tmqdatadetail& detail(tmqpagecontrol& lines, std::vector<GridColumn> columns, const Layout& fields = {});

    /// A fixed text.
    tmqlabel& label(const QString& text);
    /// A text that is asked for at every refresh and is not translated.
    tmqlabel& label(std::function<QString()> text);
    /// A fixed text in bold.
    tmqlabel& heading(const QString& text);
    /// A signal lamp with a caption.
    tmqled& lamp(const QString& caption, Predicate lit);

    /// A button. What is being typed is stored and checked before the action runs.
    tmqbutton& button(const QString& caption, Action action);
    /// A button that opens a menu.
    tmqbuttonmenu& menuButton(const QString& caption);
    /// The OK button, "btOk": accepts the form unless the hook returns false.
    tmqbutton& okButton(Hook ok = {});
    /// The cancel button, "btCancel", which also answers Esc and the window's close box.
    tmqbutton& cancelButton(Hook cancel = {});
    /// Both, at the bottom right.
    Buttons okCancel(Hook ok = {}, Hook cancel = {});

    /// Any widget. The form takes it over.
    WidgetControl& custom(QWidget* widget, const QString& caption = {});

    /// Makes a control of any kind.
    template <class Kind, class... Arguments>
    Kind& make(Arguments&&... arguments)
    {
        auto control = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
        Kind& made = *control;
        adopt(std::move(control));
        return made;
    }

protected:
    /// Has a control that was made without a caption show that of its field.
    Control& declaredCaption(Control& control);
    template <class Kind>
    Kind& withDeclaredCaption(Kind& control)
    {
        return static_cast<Kind&>(declaredCaption(control));
    }

private:
    void adopt(std::unique_ptr<Control> control);

    tmqform& m_owner;
};

} // namespace quendral
