#pragma once

#include "platform/db/database.h"
#include "schema/f_sysvar.h"

namespace quendral {

/// What tmqSysVarDos::load() reads, for anyone: all live stored settings of an embedded dossier, in the order in which
/// it takes those of one user and workstation. The worker that opens the dossier reads them before the log-in names the
/// user (openDossierAhead()).
const OpeningRead& storedSettingsReadAhead();

/// The stored settings of all, of this user and of this workstation, in the order of the index on the user: as they
/// were read ahead, once, while nobody has written to the dossier since, and else as they are read now.
std::vector<F_sysvar> storedSettingsOf(const QString& user, const QString& machine);

} // namespace quendral
