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

QString bridgeCycleName(int n)
{
    return QString("%1 [%2]").arg(translated("Cyclus"), bridgeName(n));
}

QString yardName()
{
    return translated("Badge communicatie");
}

QString weighingScreenName(const QString& user)
{
    const QString screen = translated("Weegscherm");
    return user.trimmed().isEmpty() ? screen : QString("%1 [%2]").arg(screen, user.trimmed());
}

} // namespace quendral
