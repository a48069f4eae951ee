#pragma once

#include <QString>

namespace quendral {

/// "Export_CSV_<merge project>_Lot <storage place>_<date>_<time>.csv", without the characters a file name cannot hold.
QString storageExportName(const QString& prefix, const QString& mergeProject, const QString& storagePlace,
                          const QString& suffix);

/// The weighings of a storage place, one line each: first weighing's date, site, info 4, street, town, customer,
/// info 1 and the net weight in tonnes, separated by ";", each line ending with CR LF.
QByteArray storageCsv(const QString& mergeProject, const QString& storagePlace);

} // namespace quendral
