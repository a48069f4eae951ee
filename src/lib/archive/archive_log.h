#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

/// Registers a printed document in the archive log (archief_log) and returns the id that its PDF is named after.
/// An empty id makes a new row under a new id; a known id has its row rewritten, its relation kind kept; an id
/// that the log does not hold gets its row, since its PDF is about to carry that name.
QString Update_Archief_Log(const QString& documentType, const QString& documentNr, const QString& relatieNr,
                           const Date& documentDatum, const QString& dagboek, const Decimal& bedrag,
                           const QString& id = {}, const QString& dossier = {});

/// "K" for the document types whose relation is a customer, "L" for those of a supplier.
QString relatieSoort(const QString& documentType);

/// Appends a line to the archive's action log, digitaalArchief.txt, in `digitaal_archief_logging_directory` or
/// else the program folder. A folder that cannot be made is said once per call; the line is then lost.
void digitaal_archief_log(const QString& text);

/// The archive's action log when `digitaal_archief_logging` is on: the line, and the same text as a status notice.
void digitaal_archief_logging(const QString& text);

} // namespace quendral
