#pragma once

#include "weighing/rules/job.h"

#include <vector>

namespace quendral {

struct Ticket;
struct Weeg;

// A print setting (`prttkt`) says per kind of weighing which tickets are printed where. An unknown one does nothing.

/// The prints that a setting has for each kind.
inline constexpr int printsPerKind = 4;

/// The name of a field of `prttkt` for kind 1 to 4: `printSettingField(Soort::Afvoer, "prt", 2)` is "pt_afprt2".
QString printSettingField(int soort, const QString& role, int number);

/// Gives the weighing the printer, layout, copies and type flags of the setting's first print, for its own kind unless
/// another is given, and the setting's firm and m3 flag if it has those.
void setPrt(const QString& setting, Weeg& wg, int soort = 0);
/// The same without the firm and the m3 flag.
void setPrt2(const QString& setting, Weeg& wg);

/// Takes the print setting from a product, where products decide. Where print settings are not in use it takes the
/// product's printer, layout and copies, and says whether that changed any.
bool setPrinterProd(const QString& product, Weeg& wg);

struct TicketOptions {
    int indicator = 0; ///< see Ticket
    int type = 0;      ///< 1 to 3 prints as if the weighing were of that type
    QString pdfFile{};
    bool preview = false;
    /// For a tick: where the operator is to be asked before each ticket, that happens after the call has returned.
    bool unattended = false;
    /// The row keeps its layout, printer and copies.
    bool reprint = false;
};

/// Prints what a setting prescribes for a weighing, after its commit; see printticket(). The weighing gets the layout,
/// printer and copies of the last print, and the setting's first-weighing number if it has none. These four are also
/// written to its row, so the caller need not store it again.
Job prtTickets(const QString& setting, Weeg& wg, const TicketOptions& options = {});

/// The prints that a setting prescribes for the weighing as it is, without asking or printing anything.
std::vector<Ticket> ticketsDue(const QString& setting, const Weeg& wg);
/// Whether the operator is asked before each ticket, and the question itself.
bool askBeforePrinting();
bool agreesToPrint(const Weeg& wg);
/// What prtTickets() does to the weighing before it prints: layout, printer and copies, and the setting's
/// first-weighing number if it has none, in the weighing and in its row.
void notePrint(const Ticket& print, const QString& setting, Weeg& wg);

} // namespace quendral
