#pragma once

#include "printing/printers/printer_choice.h"

// A document flow (documentstroom) spreads the copies of a document over paper types. The types are shared; each
// workstation says which of its printers and trays holds them.

namespace quendral {

/// A paper type as this workstation sees it.
struct PaperType {
    QString id; ///< Empty until it is stored.
    QString name;
    QString printer = {}; ///< Empty when this workstation has none for it.
    int lade = 0;

    /// "A4 wit op Laser, lade 2".
    QString text() const;
};

/// In the order in which they were made. Where this workstation has a printer, the name is its own copy.
std::vector<PaperType> paperTypes();
/// The same under their shared names, without printers.
std::vector<PaperType> sharedPaperTypes();
/// Stores these, and removes the types with the ids `removed` for all workstations. Flows keep their entries.
void storePaperTypes(const std::vector<PaperType>& types, const QStringList& removed = {});

struct FlowEntry {
    QString paperType;
    QString name = {}; ///< Empty when the paper type has been removed.
    int copies = 1;
    bool printHeader = false;

    /// "A4 wit (2 copies, hoofd)".
    QString text() const;
};

std::vector<FlowEntry> documentFlow(const QString& bestandscode);
void storeDocumentFlow(const QString& bestandscode, const std::vector<FlowEntry>& flow);

/// Some of the copies, on one of this workstation's printers.
struct FlowPrint {
    PrinterChoice printer;
    bool printHeader = false;
};

/// Hands out at most so many copies. An entry without a printer here takes none.
std::vector<FlowPrint> spreadCopies(const QString& bestandscode, int copies);

} // namespace quendral
