#pragma once

#include "platform/db/record.h"

#include <QString>

#include <vector>

namespace quendral {

// What the ticket spool could not tell the dossier when a ticket ended, as the server was away: that it was printed, or
// that the office has it. Until the dossier knows, each is a small file in the dossier's folder, so that a stop or a
// kill forgets none: the next copy of the program that serves this workstation's tickets from that folder, on this
// computer or on another that shares it, tells the dossier before it prints any.

/// The state that a ticket of `tktspool` is owed.
struct OwedMark {
    RowId id = 0;
    QString code{};   ///< its weighing, which tells the row from one that took its place
    int state = 0;    ///< SpoolState
    QString reason{}; ///< why it goes on the office's list
};

/// False, without raising, when it could not be written.
bool keepOwedMark(const OwedMark& mark);
/// Once the dossier knows. Raises nothing.
void forgetOwedMark(RowId id);
/// What this workstation owes the dossier, as it was kept.
std::vector<OwedMark> owedMarks();

} // namespace quendral
