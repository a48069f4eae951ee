/*
 * Makes a credit note of a return note by describing the job and handing it to the routine shared
 * by such conversions, which gets the field lists, the questions and a callback that writes the
 * heading lines. A separate routine copies the customer of each order onto its lines.
 */
#include "invoicing/procedures/return_to_credit.h"

#include "invoicing/procedures/invoice_of_note.h"
#include "lib/dates/date_text.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"

namespace quendral {
namespace {

/// What the credit note takes over from the return note's header.
constexpr FieldCopy creditHeader[] = {
    {"klt"},   {"bvw"},   {"mnt"},     {"imp"},  {"omr"},    {"naam"},  {"lvw"},
    {"kkon"},  {"agent"}, {"agcom"},   {"taal"}, {"bh"},     {"stbtw"}, {"stimp"},
    {"stkom"}, {"fisk"},  {"fiskbtw"}, {"pj"},   {"glkort"}, {"trans"}, {"vermind"},
};

/// What a credit-note line takes over from its return line, signs unchanged.
constexpr FieldCopy creditLine[] = {
    {"grc"}, {"art"}, {"vke"}, {"kort"}, {"oms"},    {"aant"}, {"imp"},
    {"mc"},  {"kom"}, {"btw"}, {"vkp"},  {"afddet"}, {"hoev"},
};

} // namespace

QString RetKn(const F_hrpx& returnNote)
{
    // The member pointers tell the shared template which fields of these two record types to use.
    // The callback holds the return note by reference, which is valid because the description is
    // used up before this function returns.
    const InvoiceOfNote<F_hrpx, F_drpx> credit{
        .kind = MadeDocument::CreditNote,
        .number = &F_hrpx::hr_nr,
        .byPiece = &F_drpx::dr_hoev,
        .pieces = &F_drpx::dr_stuks,
        .headerFields = creditHeader,
        .lineFields = creditLine,
        .question = translated("Wenst u zeken een kredietnota aan te maken uit deze retourbon ?"),
        .printQuestion = translated("Wenst u de kredietnota direct af te drukken"),
        .description = "KREDIETNOTA VAN RETOURBON " + withoutLeadingZeros(returnNote.hr_nr),
        .headings = [&returnNote](NewDocument& document) {
            // Only "F", in either case and with spaces around it, gives French headings; any other
            // language, a blank one too, gives Dutch.
            const bool french = returnNote.hr_taal.trimmed().toUpper() == "F";
            const QString date = xDTOC(returnNote.hr_dat);
            writeHeading(document, french ? "Note de retour " + returnNote.hr_nr + " de " + date
                                          : "Retourbon nr " + returnNote.hr_nr + " VAN " + date);
            if (!isBlank(returnNote.hr_ref))
                writeHeading(document, (french ? "Référence client : " : "Referentie klant : ") + returnNote.hr_ref);
            writeHeading(document, QString(42, '-'));
        }};
    return makeInvoiceOfNote(returnNote, credit);
}

void UpdOrdDet()
{
    // One transaction covers all orders, so an exception halfway leaves no line changed. Lines are
    // reached through their order's header, so a line whose header is gone keeps its customer.
    // Running it again gives the same result.
    transaction([] {
        for (const F_hopx& order : Cursor(F_hopx::code).all()) {
            for (F_dopx& line : Cursor(F_dopx::code).range(order.ho_nr).all()) {
                line.do_klt = order.ho_klt;
                update(line);
            }
        }
    });
}

} // namespace quendral
