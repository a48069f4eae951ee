#include "lib/interaction/forms.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <utility>

namespace quendral {
namespace {

FormOpener* current = nullptr;

FormOpener& opener()
{
    if (!current)
        throw Error("Er kunnen hier geen schermen worden geopend");
    return *current;
}

QString formKey(const QString& name)
{
    return name.trimmed().toLower();
}

FormArguments argumentsFor(const FormTarget& target)
{
    if (isBlank(target.code))
        return {};
    FormArguments arguments = isBlank(target.documentKind)
                                  ? FormArguments{target.code, target.modal, target.print}
                                  : FormArguments{target.documentKind, target.code, target.print};
    if (target.close)
        arguments << true;
    if (target.close && target.edit)
        arguments << true;
    return arguments;
}

} // namespace

void openForm(const QString& name, const FormArguments& arguments)
{
    opener().open(formKey(name), arguments);
}

Value runForm(const QString& name, const FormArguments& arguments)
{
    return opener().run(formKey(name), arguments);
}

bool activateForm(const QString& name)
{
    return opener().activate(formKey(name));
}

void DoForm(const QString& name, const FormTarget& target)
{
    if (!activateForm(name))
        return openForm(name, argumentsFor(target));
    if (isBlank(target.code))
        return;
    if (isBlank(target.documentKind))
        opener().goTo(formKey(name), target.code, target.edit);
    else if (opener().closeIfBrowsing(formKey(name)))
        openForm(name, argumentsFor(target));
}

FormOpener* setFormOpener(FormOpener* opener)
{
    return std::exchange(current, opener);
}

} // namespace quendral
