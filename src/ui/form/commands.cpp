/*
 * Resolves the action text of a menu entry: what precedes the bracket, trimmed and in lower case,
 * is looked up among the registered commands and otherwise taken as a form's name.
 */
#include "ui/form/commands.h"

#include "platform/expr/expression.h"
#include "ui/form/form_registry.h"
#include "ui/form/tmqform.h"

namespace quendral {
namespace {

QHash<QString, Action> commands;

QString nameIn(const QString& action)
{
    return action.section(u'(', 0, 0).trimmed().toLower();
}

FormArguments argumentsIn(const QString& action)
{
    FormArguments arguments;
    // For `commcent(1, 2)` the two sections leave `1, 2`, so two values result; text without a
    // bracket gives none.
    for (const QString& text : action.section(u'(', 1).section(u')', 0, -2).split(u',', Qt::SkipEmptyParts))
        arguments << Expression::parse(text).evaluate();
    return arguments;
}

} // namespace

void registerCommand(const QString& name, Action command)
{
    commands.insert(nameIn(name), std::move(command));
}

bool isKnownAction(const QString& action)
{
    return commands.contains(nameIn(action)) || isFormRegistered(FormRef::fromData(nameIn(action)));
}

void runAction(const QString& action)
{
    const QString name = nameIn(action);
    // An unknown name yields an empty action and falls through to the forms; a command goes before
    // a form of the same name, and its arguments are not evaluated.
    if (const Action command = commands.value(name)) {
        command();
        // A procedure may have changed what the open forms show.
        for (tmqform* form : openForms())
            form->followChanges();
    } else if (const FormArguments arguments = argumentsIn(action); !arguments.isEmpty())
        openForm(FormRef::fromData(name), arguments);
    else
        DoForm(FormRef::fromData(name));
}

} // namespace quendral
