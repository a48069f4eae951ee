#pragma once

#include "weighing/rules/job.h"

namespace quendral {

struct Printers;
struct Ticket;
struct Weeg;

// The four ways to a printer, for printticket(). They raise what is wrong at once, and give the task what goes wrong
// later.

void sendToParallelPort(const QString& port, const QByteArray& bytes, const Job::Task& task);
/// Done when the communication centre has sent its last byte; it keeps it until its port opens.
void sendToSerialPort(int number, const QString& settings, const QByteArray& bytes, int copies, const Job::Task& task);
/// Lets go the serial tickets of withdrawn jobs while no block of their copy has been sent; one on its way still goes.
void withdrawSerialTickets();
/// Through the station, to the printer port of the indicator.
void sendToIndicator(int number, const QByteArray& bytes, int copies, const Job::Task& task);
void sendToDesktopPrinter(const Printers& printer, const QString& report, const Ticket& ticket, const Weeg& wg,
                          const Job::Task& task);

} // namespace quendral
