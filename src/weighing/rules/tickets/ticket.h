#pragma once

#include "weighing/rules/job.h"

namespace quendral {

struct Weeg;

/// One print of a weighing.
struct Ticket {
    QString layout;  ///< a code of `tickets`
    QString printer; ///< a code of `printers`
    int type = 0;    ///< see WeegType
    int copies = 1;
    int indicator = 0;    ///< for a printer on "GSE" without a number; 0 is indicator 1
    QString pdfFile{};    ///< a report goes into this file instead, before the call returns
    bool preview = false; ///< a report is shown instead, as when the operator's last key was F8
};

/// Prints a ticket of the weighing as it is now. It never raises, and without a PDF file or preview it never waits, so
/// a tick may call it: tickets queue per printer, and what goes wrong is reported and noted in the job. A ticket
/// without layout, printer, type or contents prints nothing and is done. Several tickets can share a `job`.
Job printticket(const Ticket& ticket, const Weeg& wg, Job job = {});

/// What a layout holds for one type of weighing.
struct DecodedTicket {
    bool isReport = false;
    QString text; ///< the report's name, or the template expanded for the printer's driver
};

/// Raises Error for an unknown layout, type or printer.
DecodedTicket DecodeTicket(const Ticket& ticket, const Weeg& wg);

} // namespace quendral
