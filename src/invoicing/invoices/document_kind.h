#pragma once

#include <QString>

namespace quendral {

/// "vwpDoc": the kind of document that the invoice form shows and its print prints, "F" or "K".
extern QString vwpDoc;

/// What differs between invoices and credit notes.
struct DocumentKindInfo {
    QString kind;
    QString counter; ///< FAK or KDN
    QString captionCode;
};

/// Of "K" the credit notes, of anything else the invoices.
DocumentKindInfo documentKindInfo(const QString& kind);

} // namespace quendral
