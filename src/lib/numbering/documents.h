#pragma once

#include "platform/db/schema/index.h"

#include <optional>

namespace quendral {

// The document tables are reached by name; one that the dossier lacks raises DbError.

/// The next free eight-digit number of MAG, LVB, FAK, ORD, OFT, IVF or TBH, cleared of leftover lines.
/// Empty for any other counter.
QString NewDoc(const QString& counter);

/// An invoice or credit note that holds a number of its kind.
struct DocumentHolder {
    enum class State { Open, Deleted, Posted };
    QString kind, number;
    State state = State::Open;
    QString firm; ///< the firm whose counter drew it, or for which it was made; empty when none is known
};

/// The document of kind "F" or "K" that holds the number: one posted into the history, an open one, or one deleted
/// and not yet packed. The firms' counters all number in the one series of a kind,
/// so a number that another firm has used cannot be given again.
std::optional<DocumentHolder> documentHolding(const QString& kind, const QString& number);

/// Whether a number of kind "F" or "K" is held, as `documentHolding` says.
bool documentNumberTaken(const QString& kind, const QString& number);

/// The message that refuses a new document whose number from `counter` is held.
QString numberHeldMessage(const DocumentHolder& holder, const QString& counter);

/// Deletes the lines that remain under a document number. Kinds: "L" delivery note, "F" invoice, "K" credit note,
/// "O" order, "R", "T" and "TB". A department narrows down the lines of invoices and credit notes.
void CleanDoc(const QString& kind, const QString& number, const QString& department = {});

/// The next six-digit line code under a header: 000020, 000040 and so on, leaving room in between.
/// The line code is the last segment of the index, and `header` holds those before it.
QString newDetail(const Index& index, const Key& header);

/// Numbers the lines of `f_rgpx` anew in steps of 20, day by day.
void NrRGPX();

} // namespace quendral
