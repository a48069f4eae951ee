#include "devices/centre/device_names.h"

#include "lib/settings/device_tables.h"
#include "lib/translation/translation.h"

namespace quendral {

QString bridgeName(int n)
{
    const QString name = tSlave[n].name.trimmed();
    return name.isEmpty() ? translated("Weegbrug %1").arg(n) : name;
}

QString badgeReaderName(int k)
{
    const char* kind = tBadge[k].prot == BadgeProtocol::Tcp ? "Badge TCP"
                       : tBadge[k].ParRec.bp_controle       ? "Badge toegangscontrole"
                                                            : "Badge";
    return QString("%1 [%2]").arg(translated(kind), tBadge[k].name.trimmed());
}

QString touchDisplayName(int t)
{
    return QString("%1 [%2]").arg(translated("TouchDisplay"), tSlaveTS[t].name.trimmed());
}

} // namespace quendral
