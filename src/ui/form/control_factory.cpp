/*
 * Builds the controls of a form and hands each to the form that owns it. A builder with a caption
 * goes through `make`, which constructs the control, passes it to `adopt` and returns a plain
 * reference to it. An overload without a caption calls the one with a caption, giving it an empty
 * string, and then has `declaredCaption` mark the result. The factory keeps no controls itself:
 * its one piece of state is the form, so several factories on one form add to the same list, in
 * the order of their calls.
 */
#include "ui/form/control_factory.h"

#include "ui/forms.h"

namespace quendral {

// The pointer must not be null, as it is dereferenced before it is stored. Moving it into the list
// leaves the control where it is in memory, so the reference that `make` took beforehand stays
// good.
void ControlFactory::adopt(std::unique_ptr<Control> control)
{
    control->m_form = &m_owner;
    m_owner.describe(control->m_source);
    m_owner.m_controls.push_back(std::move(control));
}

// Runs after `adopt`, since the control is built as the argument of `withDeclaredCaption`; its
// form is therefore set by now. The flag goes up before `describe` is given the control, so that
// it is there to be read.
Control& ControlFactory::declaredCaption(Control& control)
{
    control.m_captionDeclared = true;
    m_owner.describe(control);
    return control;
}

tmqtextbox& ControlFactory::field(Binding source)
{
    // The choice rests on the type that the value has now, while the form is being built; a later
    // change of type does not swap the control. A date comes back as a tmqdatum behind a
    // tmqtextbox reference.
    if (source.get().type() == ValueType::Date)
        return dateField(std::move(source));
    // The leading `{}` picks the overload with a caption. Without it this builder would call
    // itself without end, and so would its likes below.
    return withDeclaredCaption(field({}, std::move(source)));
}

tmqdatum& ControlFactory::dateField(Binding source)
{
    return withDeclaredCaption(dateField({}, std::move(source)));
}

tmquur& ControlFactory::timeField(Binding source)
{
    return withDeclaredCaption(timeField({}, std::move(source)));
}

tmqweek& ControlFactory::weekField(Binding source)
{
    return withDeclaredCaption(weekField({}, std::move(source)));
}

tmqtermijn& ControlFactory::termField(Binding source)
{
    return withDeclaredCaption(termField({}, std::move(source)));
}

tmqhyperlink& ControlFactory::linkField(Binding source)
{
    return withDeclaredCaption(linkField({}, std::move(source)));
}

tmqspinner& ControlFactory::spinner(Binding source, Decimal lowest, Decimal highest)
{
    return withDeclaredCaption(spinner({}, std::move(source), lowest, highest));
}

tmqedit& ControlFactory::memo(Binding source)
{
    return withDeclaredCaption(memo({}, std::move(source)));
}

tmqcheckbox& ControlFactory::check(Binding source)
{
    return withDeclaredCaption(check({}, std::move(source)));
}

tmqcombo& ControlFactory::choice(Binding source, ChoiceSource choices)
{
    return withDeclaredCaption(choice({}, std::move(source), std::move(choices)));
}

tmqoptiongroup& ControlFactory::options(Binding source, ChoiceSource choices)
{
    return withDeclaredCaption(options({}, std::move(source), std::move(choices)));
}

tmqlist& ControlFactory::listBox(Binding source, ChoiceSource choices)
{
    return withDeclaredCaption(listBox({}, std::move(source), std::move(choices)));
}

tmqtextbox& ControlFactory::field(const QString& caption, Binding source)
{
    if (source.get().type() == ValueType::Date)
        return dateField(caption, std::move(source));
    return make<tmqtextbox>(caption, std::move(source));
}

tmqtextbox& ControlFactory::shown(const QString& caption, std::function<Value()> value)
{
    // The function is wrapped in a Binding, so this takes the same road through `make` as a bound
    // field.
    return make<tmqtextbox>(caption, Binding(std::move(value))).readOnly();
}

tmqdatum& ControlFactory::dateField(const QString& caption, Binding source)
{
    return make<tmqdatum>(caption, std::move(source));
}

tmquur& ControlFactory::timeField(const QString& caption, Binding source)
{
    return make<tmquur>(caption, std::move(source));
}

tmqweek& ControlFactory::weekField(const QString& caption, Binding source)
{
    return make<tmqweek>(caption, std::move(source));
}

tmqtermijn& ControlFactory::termField(const QString& caption, Binding source)
{
    return make<tmqtermijn>(caption, std::move(source));
}

tmqhyperlink& ControlFactory::linkField(const QString& caption, Binding source)
{
    return make<tmqhyperlink>(caption, std::move(source));
}

tmqspinner& ControlFactory::spinner(const QString& caption, Binding source, Decimal lowest, Decimal highest)
{
    // The bounds go on as given; their order is not checked here.
    return make<tmqspinner>(caption, std::move(source), lowest, highest);
}

tmqedit& ControlFactory::memo(const QString& caption, Binding source)
{
    return make<tmqedit>(caption, std::move(source));
}

tmqcheckbox& ControlFactory::check(const QString& caption, Binding source)
{
    return make<tmqcheckbox>(caption, std::move(source));
}

tmqcombo& ControlFactory::choice(const QString& caption, Binding source, ChoiceSource choices)
{
    return make<tmqcombo>(caption, std::move(source), std::move(choices));
}

tmqoptiongroup& ControlFactory::options(const QString& caption, Binding source, ChoiceSource choices)
{
    return make<tmqoptiongroup>(caption, std::move(source), std::move(choices));
}

tmqlist& ControlFactory::listBox(const QString& caption, Binding source, ChoiceSource choices)
{
    return make<tmqlist>(caption, std::move(source), std::move(choices));
}

tmqmovelist& ControlFactory::moveList(QStringList& available, QStringList& selected)
{
    // `make` forwards both as references to the caller's own lists, without a copy on the way.
    return make<tmqmovelist>(available, selected);
}

TickList& ControlFactory::tickList(const QString& heading, std::vector<Tick>& rows)
{
    return make<TickList>(heading, rows);
}

tmqlabel& ControlFactory::label(const QString& text)
{
    return make<tmqlabel>(text);
}

tmqlabel& ControlFactory::label(std::function<QString()> text)
{
    return make<tmqlabel>(std::move(text));
}

tmqlabel& ControlFactory::heading(const QString& text)
{
    return label(text).bold();
}

tmqled& ControlFactory::lamp(const QString& caption, Predicate lit)
{
    return make<tmqled>(caption, std::move(lit));
}

tmqbutton& ControlFactory::button(const QString& caption, Action action)
{
    return make<tmqbutton>(caption, std::move(action));
}

tmqbuttonmenu& ControlFactory::menuButton(const QString& caption)
{
    return make<tmqbuttonmenu>(caption);
}

tmqbutton& ControlFactory::okButton(Hook ok)
{
    // `form` refers to the form itself and not to this factory, so the button still works after a
    // short-lived factory is gone. The hook is copied into the lambda.
    const auto accept = [&form = m_owner, ok] {
        if (ok())
            form.accept();
    };
    return button("&OK", accept).named("btOk").always().primary();
}

tmqbutton& ControlFactory::cancelButton(Hook cancel)
{
    const auto close = [&form = m_owner, cancel] {
        // When the hook returns false, `nvexit` is not called.
        if (cancel())
            form.nvexit();
    };
    return button("&Annuleren", close).named("btCancel").always().cancels();
}

Buttons ControlFactory::okCancel(Hook ok, Hook cancel)
{
    // Braces evaluate from left to right, so OK joins the form's controls before Cancel. As
    // arguments of an ordinary call, the two could be made in either order.
    return {okButton(std::move(ok)), cancelButton(std::move(cancel))};
}

WidgetControl& ControlFactory::custom(QWidget* widget, const QString& caption)
{
    return make<WidgetControl>(widget, caption);
}

} // namespace quendral
