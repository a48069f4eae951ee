/*
 * Makes an invoice from a delivery note by describing the conversion and leaving the work to
 * makeInvoiceOfNote(). The description holds the fields to copy, the questions for the user and
 * the headings that open the way back to the note.
 */
#include "invoicing/procedures/note_to_invoice.h"

#include "invoicing/procedures/invoice_of_note.h"
#include "lib/dates/date_text.h"
#include "lib/translation/translation.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"

namespace quendral {
namespace {

/// What the invoice takes over from the note's header. The VAT kind is copied too, or the invoice would tax the
/// freight of a customer abroad.
constexpr FieldCopy invoiceHeader[] = {
    {"klt"},   {"bvw"},    {"levad"}, {"mnt"},  {"imp"},   {"omr"},   {"naam"},  {"lvw"},  {"kkon"},
    {"agent"}, {"agcom"},  {"taal"},  {"bh"},   {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"}, {"fiskbtw"},
    {"pj"},    {"glkort"}, {"trans"}, {"port"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},  {"srt"},
};

/// What an invoice line takes over from its note line.
constexpr FieldCopy invoiceLine[] = {
    {"grc"},  {"art"},    {"vke"},    {"kort"}, {"oms"},     {"aant"},      {"imp"},         {"mc"},   {"kom"},
    {"btw"},  {"vkp"},    {"afddet"}, {"hoev"}, {"maat1"},   {"maat2"},     {"maat3"},       {"afm1"}, {"afm2"},
    {"afm3"}, {"inhoud"}, {"eenh"},   {"verm"}, {"recupel"}, {"transport"}, {"produkttype"},
};

} // namespace

// Returns what makeInvoiceOfNote() returns and passes `madeInvoice` on to it untouched. The
// headings callback refers to `note` itself, so `invoice` must not outlive this call.
QString LevFakt(const F_hlpx& note, const std::function<void()>& madeInvoice)
{
    const InvoiceOfNote<F_hlpx, F_dlpx> invoice{
        .kind = MadeDocument::Invoice,
        .number = &F_hlpx::hl_nrl,
        .byPiece = &F_dlpx::dl_hoev,
        .pieces = &F_dlpx::dl_stuks,
        .headerFields = invoiceHeader,
        .lineFields = invoiceLine,
        .question = translated("Wenst u zeken een factuur aan te maken uit deze leveringsbon ?"),
        .printQuestion = translated("Wenst u de factuur direct af te drukken"),
        .description = "FACTUUR VAN LEVERINGSNOTA " + withoutLeadingZeros(note.hl_nrl),
        .headings = [&note](NewDocument& document) {
            // The headings follow the note's language, while the invoice's description is always
            // Dutch. Note 00000123 shows its zeros in the heading but appears as 123 in the
            // description.
            const QString taal = note.hl_taal;
            // writeHeading() takes the VAT code from the invoice's header, which is one reason why
            // `stbtw` is among the header fields copied.
            writeHeading(document, KiesTaal(taal, "VZN").toUpper() + " : " + note.hl_nrl + " - " + xDTOC(note.hl_dat));
            writeHeading(document, KiesTaal(taal, "UREF") + " : " + note.hl_ref);
            writeHeading(document, QString(42, '-'));
        }};
    return makeInvoiceOfNote(note, invoice, madeInvoice);
}

} // namespace quendral
