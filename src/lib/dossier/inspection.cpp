/*
 * Looks up a field by table name or alias, and runs a script line when debugging.
 */
#include "lib/dossier/inspection.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/areas/work_areas.h"
#include "platform/expr/script.h"

namespace quendral {

bool CheckFieldExist(const QString& table, const QString& field)
{
    // When both names are blank, the message is about the table.
    if (isBlank(table) || isBlank(field)) {
        inform(isBlank(table) ? translated("Geen file") : translated("Geen veld"));
        return false;
    }
    return tableOfAlias(table.trimmed()).findField(field.trimmed()) != nullptr;
}

void DBCmd(const QString& command)
{
    // Outside debug mode the command is dropped without a message.
    if (appl.debug)
        Script().run(command, "DBCmd");
}

} // namespace quendral
