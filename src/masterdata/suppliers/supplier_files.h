#pragma once

#include <QString>

namespace quendral {

/// The folder with a supplier's files (bestanden), which is made when it is missing.
QString bestand_path(const QString& supplier);

/// Copies a file into that folder, with the date and time in its name, and writes a line for it in the supplier's log.
/// A saved e-mail (.eml) is logged as one, with its subject, sender, recipients and date.
void storeSupplierFile(const QString& supplier, const QString& path);

} // namespace quendral
