/*
 * Migrates one dossier to the declared schema, or lists where its tables fall short of it. Both
 * ways check the name through existingLocation and open a Database of their own. updateDossier
 * turns an Error into a status, so that a run over several dossiers can go on; differencesOf lets
 * it through.
 */
#include "lib/maintenance/dossier_updates.h"

#include "lib/dossier/dossier.h"
#include "lib/interaction/errors.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/errors.h"
#include "platform/db/schema/table.h"
#include "platform/db/upkeep/table_upkeep.h"
#include "schema/tables.h"

namespace quendral {
namespace {

DatabaseLocation existingLocation(const QString& name)
{
    if (!hasDatabase(name))
        throw Error(translated("Database niet gevonden"));
    return dossierLocation(name);
}

QString bringUpToDate(const QString& name)
{
    Database database(existingLocation(name), schemaTables());
    // A database that exists but has an empty schema counts as not found, so it does not reach
    // migrate.
    if (database.schemaState() == SchemaState::Empty)
        throw Error(translated("Database niet gevonden"));
    if (database.schemaState() != SchemaState::Outdated)
        return translated("update reeds uitgevoerd");
    // Asked after the schema state, so a dossier that is up to date says so even while others use
    // it.
    if (!database.tryExclusiveUse())
        return translated("database in gebruik");
    database.migrate();
    logInfo("Updated " + name);
    return translated("update uitgevoerd");
}

} // namespace

DossierStatus updateDossier(const QString& name)
{
    try {
        return {name, bringUpToDate(name)};
    } catch (const LockedError&) {
        // A lock met while opening or migrating gives the same status as a refused
        // tryExclusiveUse, and is not logged.
        return {name, translated("database in gebruik")};
    } catch (const Error& error) {
        logError(name + ": " + error.message());
        return {name, translated("update NIET uitgevoerd, probleem Ruza Data"), errorText(error).simplified()};
    }
}

QStringList differencesOf(const QString& name)
{
    Database database(existingLocation(name), schemaTables());
    QStringList differences;
    for (const Table* table : database.schema().tables()) {
        for (const QString& missing : missingParts(database, *table))
            differences << table->name() + ": " + missing;
    }
    return differences;
}

} // namespace quendral
