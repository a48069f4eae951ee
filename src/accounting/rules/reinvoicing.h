#pragma once

#include "accounting/rules/periods.h"

#include "platform/base/decimal.h"

#include <QList>
#include <QString>

namespace quendral {

struct F_hfpx;
struct Klpx;

/// Passes on to the other firms of the installation what the printed invoices from `from` to `to` (8 digits) sold
/// of their articles: a record per line in `vznotas.txt` in the import folder of that firm's dossier. An invoice is
/// marked once all its records are written, and is not passed on again. Says which invoices it could not pass on, and
/// why.
QList<std::pair<QString, QString>> reinvoice(const QString& from, const QString& to);

/// The record of a line, as the other firm's invoicing reads it.
QByteArray reinvoiceRecord(int ourCustomerNumber, const QString& group, const QString& article,
                           const QString& description, Decimal quantity, Decimal purchasePrice, const QString& account,
                           const QString& vatCode);

/// Writes the intrastat records of a document of a customer within the European Union. Part of the posting.
void writeIntrastat(const F_hfpx& header, const Klpx& customer, const BookPeriod& period);

} // namespace quendral
