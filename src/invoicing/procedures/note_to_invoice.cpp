#include "invoicing/procedures/note_to_invoice.h"

#include "invoicing/form_names.h"
#include "invoicing/procedures/document_fields.h"
#include "invoicing/procedures/new_document.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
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

QString LevFakt(const F_hlpx& note, const std::function<void()>& madeInvoice)
{
    const std::vector<F_dlpx> seen = Cursor(F_dlpx::code).range(note.hl_nrl).all();
    if (!confirm(translated("Wenst u zeken een factuur aan te maken uit deze leveringsbon ?")))
        return {};

    const QString number = transaction([&] {
        claimCounters();
        recheckSource(note);
        recheckSource(seen, Cursor(F_dlpx::code).range(note.hl_nrl).all());

        NewDocument invoice(MadeDocument::Invoice);
        copyFields(note, invoice.header(), invoiceHeader);
        invoice.madeFrom(note.hl_nrl, "FACTUUR VAN LEVERINGSNOTA " + withoutLeadingZeros(note.hl_nrl));
        invoice.writeHeader();

        const QString taal = note.hl_taal;
        writeHeading(invoice, KiesTaal(taal, "VZN").toUpper() + " : " + note.hl_nrl + " - " + xDTOC(note.hl_dat));
        writeHeading(invoice, KiesTaal(taal, "UREF") + " : " + note.hl_ref);
        writeHeading(invoice, QString(42, '-'));

        for (const F_dlpx& line : seen) {
            F_dfpx written = invoice.newLine(line).as<F_dfpx>();
            copyFields(line, written, invoiceLine);
            if (line.dl_hoev)
                written.df_stuks = line.dl_stuks;
            invoice.addLine(written);
        }
        invoice.writeLines();
        F_hlpx converted = note;
        remove(converted);
        return invoice.number();
    });

    if (madeInvoice)
        madeInvoice();
    const bool print = confirm(translated("Wenst u de factuur direct af te drukken"));
    DoForm(forms::factuur, {.code = number, .documentKind = "F", .print = print});
    return number;
}

} // namespace quendral
