/*
 * Copies a customer's standing terms onto the header of a delivery note or an order, and derives
 * from the customer the VAT code and the firm of a document. Both copies go through the same
 * mapping from VAT kind to VAT code. The headers are changed in memory only; saving them is left
 * to the caller.
 */
#include "invoicing/rules/customer_terms.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"

namespace quendral {

QString vatCodeOfKind(const QString& kind)
{
    if (kind == "B" || kind == "P" || kind == "V")
        return ms_btw;
    if (kind == "U")
        return "E";
    if (kind == "N")
        return "N";
    return {};
}

void takeCustomerTerms(F_hlpx& note, const Klpx& customer)
{
    note.hl_naam = customer.kl_opv;
    note.hl_taal = customer.kl_t;
    note.hl_bvw = customer.kl_bvw;
    note.hl_lvw = customer.kl_lvw;
    note.hl_mnt = customer.kl_mnt;
    // Without the commission setting the note keeps the agent and commission that it had.
    if (ms_kommissie) {
        note.hl_agent = customer.kl_agt;
        note.hl_stkom = customer.kl_kom;
    }
    note.hl_kkon = customer.kl_kkon;
    note.hl_regie = customer.kl_regie;
    note.hl_srt = customer.kl_srt;
    note.hl_glkort = customer.kl_kort;
    // A blank standard address clears the note's; a code that is not among the customer's
    // addresses leaves the note's as it was.
    if (isBlank(customer.kl_rvc6))
        note.hl_levad.clear();
    else if (exists(F_kapx::adres, customer.kl_cod, customer.kl_rvc6))
        note.hl_levad = customer.kl_rvc6;
    if (const QString vat = vatCodeOfKind(customer.kl_srt); !vat.isEmpty())
        note.hl_stbtw = vat;
}

void takeCustomerTerms(F_hopx& order, const Klpx& customer)
{
    order.ho_naam = customer.kl_opv;
    order.ho_taal = customer.kl_t;
    order.ho_bvw = customer.kl_bvw;
    order.ho_lvw = customer.kl_lvw;
    order.ho_mnt = customer.kl_mnt;
    order.ho_agent = customer.kl_agt;
    order.ho_stkom = customer.kl_kom;
    order.ho_kkon = customer.kl_kkon;
    order.ho_glkort = customer.kl_kort;
    order.ho_srt = customer.kl_srt;
    order.ho_levad = customer.kl_rvc6;
    if (const QString vat = vatCodeOfKind(customer.kl_srt); !vat.isEmpty())
        order.ho_stbtw = vat;
}

int documentFirm(const Klpx& customer)
{
    if (appl.firma_count == 0)
        return 0;
    // The number is compared with that of the firm found, so a firm that the dossier does not
    // define falls through to the line below.
    if (customer.kl_firma != 0 && appl.firm(customer.kl_firma).number == customer.kl_firma)
        return customer.kl_firma;
    return appl.firma_count == 1 ? appl.tFirma.first().number : 0;
}

int documentFirm(const QString& customerCode)
{
    return documentFirm(find(Klpx::code, customerCode).value_or(Klpx()));
}

} // namespace quendral
