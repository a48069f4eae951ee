#pragma once

#include "platform/report/definition/definition.h"
#include "platform/report/output/printer.h"

namespace quendral {

/// The paper size code of A4.
inline constexpr int paperA4 = 9;

/// A printer's page set-up, stored as lines of KEY=value. Lines that mean nothing here are kept as they are.
class PrinterEnvironment {
public:
    static constexpr auto device = "DEVICE", tray = "DEFAULTSOURCE", orientation = "ORIENTATION",
                          paperSize = "PAPERSIZE", paperLength = "PAPERLENGTH", paperWidth = "PAPERWIDTH",
                          collate = "COLLATE", duplex = "DUPLEX";
    static constexpr int portrait = 0, landscape = 1, oneSided = 1, twoSided = 2;

    explicit PrinterEnvironment(const QString& text = {});

    QString text() const;
    std::optional<int> number(const QString& key) const;
    void set(const QString& key, const QString& value);
    /// Nothing takes the line out.
    void set(const QString& key, std::optional<int> number);

private:
    qsizetype lineOf(const QString& key) const;

    QStringList m_lines;
};

/// Where and how something is printed.
struct PrinterChoice {
    QString printer = {}; ///< Blank for the default printer.
    int lade = 0;         ///< The paper tray; 0 leaves it to the printer.
    int copies = 1;
    /// The text of a PrinterEnvironment. Without one, the paper is `papersize`, or else that on the printer list.
    QString environment = {};
    int papersize = 0;

    bool operator==(const PrinterChoice&) const = default;
};

/// What this workstation keeps for a document code (bestandscode) such as "WEG" or "FAK". Its printer and copies can be
/// blank; without a row it is one copy on the default printer.
PrinterChoice storedPrinterChoice(const QString& bestandscode);
/// The same for a form that edits the row: a workstation without one gets it now, blank, so with 0 copies.
PrinterChoice workstationPrinterChoice(const QString& bestandscode);
void storePrinterChoice(const QString& bestandscode, const PrinterChoice& choice);

/// A choice as the report engine takes it. Where there is no paper or orientation, the report's own holds.
struct ReadiedPrinter {
    PrintJob job;
    std::optional<QSizeF> paper;
    std::optional<PageOrientation> orientation;
};

/// Readies a printer from its environment when it has one, else from the workstation's printer list.
ReadiedPrinter RapSetPRT(const PrinterChoice& choice);

/// An environment with a dialog's own paper and orientation in place of those that it holds. A4 and portrait, which
/// every dialog starts with, change nothing.
QString withReportPaper(const QString& environment, int papersize, int orientation);

} // namespace quendral
