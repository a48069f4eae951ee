#pragma once

#include <QString>

namespace quendral {

/// What one run of the routine "TIRVESK" did with the files of the plant's control system.
struct TirveskRun {
    int released = 0; ///< badges that a silo result let go on to their second weighing
    int products = 0; ///< outgoing products that a recipe added or changed
    int kept = 0;     ///< files left for the next run, because a row was in use elsewhere
};

/// Reads the silo result files ("*.txt") of the folder, each releasing the one badge that waits for its order, and
/// then the recipe files ("*.xml"), which keep the concrete plant's products up to date. A result file is set aside
/// with the extension "bak", a recipe file deleted, each after its own transaction; a file whose row is in use
/// elsewhere stores nothing and stays, and is logged.
TirveskRun import_tirvesk(const QString& folder);

/// One recipe file: the products that it added or changed. Raises LockedError, and stores nothing, when one of its
/// products is in use elsewhere.
int import_tirvesk_recepten(const QString& path);

} // namespace quendral
