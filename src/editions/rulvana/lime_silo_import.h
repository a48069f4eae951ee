#pragma once

#include <QString>
#include <QStringList>

namespace quendral {

/// How a workbook of lime-silo missions went.
struct MissionImport {
    int added = 0;
    int updated = 0;
    QStringList refusals; ///< one for each mission that was left out, in the order of the sheet
    QString failure;      ///< why the workbook could not be read; nothing was stored then
};

/// Turns each mission of the sheet "Afhalingen" into a badge for an outgoing weighing of its silo's product, for the
/// customer given: a new one, or the one badge that has the mission already. A mission whose silo or quantity is
/// missing, or whose badge is in use elsewhere, is reported and left out.
MissionImport importLimeMissions(const QString& workbook, const QString& customer);

} // namespace quendral
