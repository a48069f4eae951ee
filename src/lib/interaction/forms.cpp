/*
 * Opens and steers forms by name through one installed FormOpener, so callers need not know the
 * form framework. DoForm() first brings the form to its target, by opening, moving or reopening
 * it, and then sets the focus.
 */
#include "lib/interaction/forms.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <utility>

namespace quendral {
namespace {

// Not owned. While it is null, the functions that open or steer forms throw from opener().
FormOpener* current = nullptr;

FormOpener& opener()
{
    if (!current)
        throw Error("Er kunnen hier geen schermen worden geopend");
    return *current;
}

FormArguments argumentsFor(const FormTarget& target)
{
    // Without a code the form starts with no arguments at all, and the flags are dropped.
    if (isBlank(target.code))
        return {};
    FormArguments arguments = isBlank(target.documentKind)
                                  ? FormArguments{target.code, target.modal, target.print}
                                  : FormArguments{target.documentKind, target.code, target.print};
    // Arguments go by position, so `edit` can only follow `close`: code "12" with both set gives
    // "12", false, false, true, true.
    if (target.close)
        arguments << true;
    if (target.close && target.edit)
        arguments << true;
    return arguments;
}

} // namespace

void openForm(const FormRef& name, const FormArguments& arguments)
{
    opener().open(name, arguments);
}

Value runForm(const FormRef& name, const FormArguments& arguments)
{
    return opener().run(name, arguments);
}

bool activateForm(const FormRef& name)
{
    return opener().activate(name);
}

namespace {

void showTarget(const FormRef& name, const FormTarget& target)
{
    if (!activateForm(name))
        return openForm(name, argumentsFor(target));
    if (isBlank(target.code))
        return;
    // A plain record form can move to another code. A document form is closed and opened anew with
    // fresh arguments, and stays as it is when it refuses to close.
    if (isBlank(target.documentKind))
        opener().goTo(name, target.code, target.edit);
    else if (opener().closeIfBrowsing(name))
        openForm(name, argumentsFor(target));
}

} // namespace

void DoForm(const FormRef& name, const FormTarget& target)
{
    showTarget(name, target);
    if (target.focus.field)
        opener().focus(name, target.code, *target.focus.field, target.edit);
}

FormOpener* setFormOpener(FormOpener* opener)
{
    return std::exchange(current, opener);
}

} // namespace quendral
