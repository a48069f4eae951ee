#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace quendral {

/// A printer on the workstation's own list, with its paper. Length and width are in tenths of a millimetre.
struct ListedPrinter {
    QString name;
    QString port;
    int papersize = 0;
    int paperlength = 0;
    int paperwidth = 0;

    bool operator==(const ListedPrinter&) const = default;
};

/// The file tmqprinters.txt, in the user's own folder.
QString printerListFile();

/// Reads the list. Without a file the user first ticks the printers, unless there is only one or `noDialog` is given.
void loadPrinters(bool noDialog = false);

/// The list as it was read last; it is read now if it never was.
const std::vector<ListedPrinter>& tPrinters();

/// Replaces the file. Raises FileError.
void savePrinterList(const std::vector<ListedPrinter>& printers);

/// The installed printers, as they would stand on the list.
std::vector<ListedPrinter> printersToList();

/// The last printer on the list whose name begins with this one.
std::optional<ListedPrinter> listedPrinter(const QString& name);

/// The installed printer's own spelling of a name; empty when it is not installed.
QString isPrinter(const QString& name);

/// The name to print on: the default printer's for a blank one, and for "Kantoor@TS" that of the first installed
/// printer that begins with "Kantoor@", as those of a remote desktop do.
QString resolvePrinterName(const QString& name);

/// The Dutch names of the paper trays (lade) 1 to 14.
extern const QStringList tlades;

} // namespace quendral
