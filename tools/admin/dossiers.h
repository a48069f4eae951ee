#pragma once

#include "admin/history.h"
#include "platform/db/database.h"

#include <QString>

#include <functional>
#include <optional>

namespace quendral {

/// What a new dossier is to hold.
struct NewDossier {
    QString name;
    bool demo = false;  ///< the invented site, whose user DEMO takes the place of a first user
    bool yard = false;  ///< that site's yard of one gate, in place of its bridges and gate (with `demo`)
    bool tanks = false; ///< that site as one that fills trucks from tanks (with `demo`)
    DemoVolume volume;  ///< that site after some years (with `demo`)
    QString firstUser;
    std::function<QString()> askPassword;
    std::optional<DatabaseLocation> server; ///< an empty database
};

/// Makes NAME.DOS in the program folder, whole or not at all, and never over an existing one.
void createDossier(const NewDossier& request);

/// Takes away what a `create` that was killed left in the program folder, and nothing of one that still runs.
void clearAbandonedWorkshops(const QString& programFolder);

/// Copies an embedded dossier into an empty database and switches it over once every table compares equal.
void moveDossier(const QString& name, const DatabaseLocation& server);

/// Tells a dossier that is on a server where its database now is.
void redirectDossier(const QString& name, const DatabaseLocation& server);

} // namespace quendral
