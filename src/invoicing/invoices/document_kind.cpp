/*
 * Holds the kind of document being worked on and gives each kind's counter and caption.
 */
#include "invoicing/invoices/document_kind.h"

namespace quendral {

QString vwpDoc = "F";

DocumentKindInfo documentKindInfo(const QString& kind)
{
    if (kind == "K")
        return {"K", "KDN", "Menu.krediet notas"};
    return {"F", "FAK", "Menu.facturen"};
}

} // namespace quendral
