#include "lib/appl/appl.h"

#include "lib/appl/services.h"
#include "platform/base/paths.h"

namespace quendral {

tmqApplicatieDos appl;
ApplServices applServices;

QString tmqApplicatieDos::path(const QString& name) const
{
    return resolvePath(name, progdir.isEmpty() ? programFolder() : progdir);
}

Firm tmqApplicatieDos::firm(int number) const
{
    const auto found = std::ranges::find(tFirma, number, &Firm::number);
    return found == tFirma.end() ? Firm{} : *found;
}

} // namespace quendral
