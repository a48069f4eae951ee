#include "lib/settings/edition.h"

#include "lib/settings/sysvar.h"
#include "platform/base/text.h"

namespace quendral {

bool hasEdition()
{
    return !isEdition("-") && !isEdition("");
}

bool isEdition(const QString& name)
{
    // Only the setting is trimmed here, not the name it is compared with.
    return sameName(sysvar.weeg_versie.trimmed(), name);
}

QString editionForm(const QString& role)
{
    // Edition "abc" with role "_weeg_fiche" gives "abc_weeg_fiche".
    return hasEdition() ? sysvar.weeg_versie.trimmed() + role : QString();
}

} // namespace quendral
