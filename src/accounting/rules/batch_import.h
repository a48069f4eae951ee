#pragma once

#include "platform/base/date.h"

#include <QString>
#include <QStringList>

namespace quendral {

// The files that another system leaves in the dossier's folder `Import`: customers, sales documents for the
// bookkeeping's journal, and the re-invoicing to France. Each file is taken in whole, in one transaction, or not at
// all.

/// A date of these files, day, month and year; a year of two digits lies within fifty years of today.
Date importedDate(const QString& text);

/// The fields of a line: split at ";", each without trailing blanks and a pair of double quotes around it.
QStringList importedFields(const QByteArray& line);

/// `klanten.txt`: makes or updates a customer per line.
void import_klanten();
/// `facturen.txt`: the journal lines and headers of sales documents; the file is kept in `Import/hist`.
void import_facturen();
/// `facturen_france1.txt` becomes one open invoice of the re-invoicing to France; `facturen_france2.txt` journal lines.
void import_facturen_france();

/// All three, in that order.
void importBatchFiles();

} // namespace quendral
