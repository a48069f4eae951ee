#pragma once

namespace quendral {

/// Reads `appl.tIntresses` from the dossier's intresses.txt, a name per line; part of sysvar.load().
void loadInterests();

/// Writes the file when a name has changed; part of sysvar.save().
void saveInterests();

} // namespace quendral
