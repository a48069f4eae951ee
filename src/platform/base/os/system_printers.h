#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Qt's printing library brings the print service's libraries along, which every start of the program would load,
// while only a print, a list of the printers or the system's print dialog needs them. They are loaded with a library of
// our own at the first of these; it uses nothing of ours but these declarations, so that a program that links the
// modules in whole does not load a second copy of one with it.

namespace quendral {

/// A printer as the system's print service knows it.
struct SystemPrinter {
    QString name;
    QString location;
    QSizeF paper;      ///< Its default paper, in millimetres; A4 when it says none.
    int paperCode = 0; ///< The paper size code of that paper (9 is A4); 0 when it has none.
    bool isDefault = false;
};

/// What the library of the print service offers.
struct SystemPrintService {
    std::vector<SystemPrinter> (*printers)();
    QStringList (*names)();
    QString (*defaultName)(); ///< Empty when the service names none.
    /// The system's print dialog, then its page set-up: false when the first is cancelled. The paper source counts
    /// from 0, in the order of the tray numbers.
    bool (*ask)(QString& printer, int& paperSource);
};

/// Loaded at the first call, on whatever thread. Raises Error when the library is not installed.
const SystemPrintService& systemPrintService();

} // namespace quendral
