#pragma once

#include "platform/db/schema/index.h"

namespace quendral {

// The document tables are reached by name; one that the dossier lacks raises DbError.

/// The next free eight-digit number of MAG, LVB, FAK, ORD, OFT, IVF or TBH, cleared of leftover lines.
/// Empty for any other counter.
QString NewDoc(const QString& counter);

/// Deletes the lines that remain under a document number. Kinds: "L" delivery note, "F" invoice, "K" credit note,
/// "O" order, "R", "T" and "TB". A department narrows down the lines of invoices and credit notes.
void CleanDoc(const QString& kind, const QString& number, const QString& department = {});

/// The next six-digit line code under a header: 000020, 000040 and so on, leaving room in between.
/// The line code is the last segment of the index, and `header` holds those before it.
QString newDetail(const Index& index, const Key& header);

/// Numbers the lines of `f_rgpx` anew in steps of 20, day by day.
void NrRGPX();

} // namespace quendral
