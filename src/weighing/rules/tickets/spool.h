#pragma once

#include "weighing/rules/job.h"
#include "weighing/rules/tickets/ticket.h"

#include <vector>

namespace quendral {

struct Tktspool;
struct Weeg;

// The tickets that a weighing owes are written into the dossier in the transaction that stores it, so that a kill or a
// power cut loses none. After the commit they print from there, and each is marked printed once its printer has taken
// the last byte. What is still due when the program starts again prints then, in order, unless it has been due longer
// than `sysvar.ticket_minuten_geldig`: then the truck has gone, and the ticket waits on the office's list of tickets
// that were not printed.

/// `ts_status`.
namespace SpoolState {
inline constexpr int Due = 0;
inline constexpr int Printed = 1;
inline constexpr int Declined = 2;  ///< the operator said no
inline constexpr int Unprinted = 3; ///< on the office's list
} // namespace SpoolState

/// How the tickets of one weighing print.
struct SpoolOptions {
    int indicator = 0; ///< see Ticket
    QString setting{}; ///< the print setting whose first-weighing counter is drawn at printing
    bool ask = false;  ///< the operator is asked before each
};

/// Writes the tickets into the dossier, inside the transaction that stores the weighing.
void spoolTickets(const Weeg& wg, const std::vector<Ticket>& tickets, const SpoolOptions& options);

struct SpooledPrint {
    bool preview = false;
    /// For a tick: a question to the operator is asked after the call has returned.
    bool unattended = false;
    /// The weighing's steps do not try again when this raises, as for a server that is away: the spool prints its
    /// tickets from its next turn on, rather than leaving them to those steps for a while.
    bool isLastTry = false;
    /// Nobody waits at the lane for a ticket to be tried again, and its driver is sent to the office for one that does
    /// not print: one that fails, at once or later, goes on the office's list.
    bool listsFailure = false;
};

/// After the commit: prints what the weighing has due, in order, and gives the job that ends when the printers have
/// it all. The weighing learns what printing writes into it, such as its first-weighing number.
Job printSpooled(Weeg& wg, const SpooledPrint& how = {});

/// The driver has been sent to the office for the tickets of this weighing that have not printed: they go on its list
/// now, whatever their printers still do, and those that a printer has not begun are withdrawn from it.
void listTicketsOfGoneDriver(const QString& code);

/// Prints what this workstation still owes from before, now and every so often, and puts on the list what is too old.
/// A dossier that closes stops it.
void startTicketSpool();
void stopTicketSpool();

/// The office's list: the tickets that were not printed, the newest first.
std::vector<Tktspool> unprintedTickets();
/// Prints one of those again, and takes it off the list once it is printed.
Job reprintUnprinted(const Tktspool& ticket);

/// The tickets of this workstation that wait for a printer, for a station to show.
QString ticketsWaiting(int indicator);

} // namespace quendral
