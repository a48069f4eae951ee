#pragma once

#include "platform/base/decimal.h"

#include <QString>

#include <QStringList>

namespace quendral {

struct Weeg;

/// "Weighing surcharge": the amount of a code of `weeg_toeslag` for this weighing; 0 for an empty or unknown code.
Decimal WeegToeslag(const QString& code, const Weeg& wg);

/// A line of a generated document, whatever table it goes to: invoice lines (`f_dfpx`) or delivery-note lines
/// (`f_dlpx`).
struct DocumentLine {
    int produkttype = 0; ///< 1 praanv, 2 prafvoer, 3 produkt; 0 a line without a product
    QString art{};
    QString oms{};
    Decimal aant{};
    QString vke{};
    Decimal vkp{};
    Decimal kort{}; ///< percent
    Decimal transport{};
    QString btw{};
    QString imp{};
};

/// Where the lines of a generated document go, each under the next line number.
class LineWriter {
public:
    virtual ~LineWriter() = default;
    /// The line written last: what a line keeps that does not set a field itself.
    virtual const DocumentLine& last() const = 0;
    virtual void write(const DocumentLine& line) = 0;
};

/// "Invoicing surcharge detail": the total of a weighing's surcharges. With a writer, each that is above 0 also
/// becomes a line, which takes the VAT code and account of the line before it but not its transport amount.
Decimal facturatie_toeslag_detail(const QString& weighingCode, const QStringList& surchargeCodes,
                                  LineWriter* lines = nullptr);

/// "Invoicing surcharge": writes what the product adds to `decidedOn` for a small quantity or up to a minimum, and
/// returns it; 0 when nothing is due.
Decimal facturatie_toeslag(int soort, const QString& product, const DocumentLine& decidedOn, LineWriter& lines);

} // namespace quendral
