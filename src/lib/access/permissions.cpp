#include "lib/access/permissions.h"

#include "lib/appl/appl.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/permis.h"

namespace quendral {

bool PerUser(const QString& user, const QString& module, bool edit)
{
    if (appl.tmq)
        return true;
    const auto rights = find(Permis::code, UT(module), UT(user));
    return !rights || (edit ? rights->per_edit : rights->per_actief);
}

} // namespace quendral
