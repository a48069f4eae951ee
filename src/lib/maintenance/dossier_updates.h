#pragma once

#include <QStringList>

namespace quendral {

/// What became of a dossier when all were updated.
struct DossierStatus {
    QString dossier;
    QString status; ///< in the user's language
    QString reason; ///< why it could not be updated
};

/// Brings a dossier that nobody has open to this program's version. A failure leaves it as it was, and is in the
/// status.
DossierStatus updateDossier(const QString& name);

/// What the dossier's tables lack of their declarations; empty when they are in step. Raises what Database raises.
QStringList differencesOf(const QString& name);

} // namespace quendral
