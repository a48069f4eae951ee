#pragma once

#include <QString>

// The purchase-order files that the site's ordering system drops into a folder, one order line per text line.

namespace quendral::sardok {

/// What became of one file.
enum class FileOutcome {
    Imported, ///< every line was stored: the file is now ".ok"
    Refused,  ///< a line, or the whole file, is of another plant or could not be stored: ".err"
    Kept,     ///< nothing was stored, since a row was in use or the file could not be set aside: read it again
};

/// Stores the lines of one file of the plant in one transaction and then gives it its new name. A row that another
/// user holds stores nothing and keeps the file, raising LockedError; so does a file that cannot be set aside.
FileOutcome importPurchaseOrderFile(const QString& path, const QString& plant);

/// One run over the folder of the settings: every `*.dat` file in it, in the order of their names. A file that
/// fails is reported, and the next one is read.
void importPurchaseOrders();

/// Starts the timer of the runs, when the settings ask for it and the site's menu is active.
void startPurchaseOrderTimer();
void stopPurchaseOrderTimer();

} // namespace quendral::sardok
