#pragma once

#include <QString>

// Passing on a weighing of the unattended cycle. Both steps are called in the transaction that stores it in `weeg2`,
// and leave files and the outside database until after its commit.

namespace quendral {

struct Weeg;

/// Before the row is stored: copies a complete weighing into `weeg` if the site wants that at once, which may give it
/// another code or number, and tells the outside database. `identification` is the badge's.
void cyclus_save_export(Weeg& wg, const QString& identification);

struct HandOver {
    QString badge;
    bool fromKiosk = false;
    /// The weighing was not stored: only the passage is logged.
    bool noExport = false;
};

/// After the row is stored: the export files and the log of passages.
void cyclus_save_after(const Weeg& wg, const HandOver& how);

} // namespace quendral
