#include "invoicing/procedures/return_to_credit.h"

#include "invoicing/form_names.h"
#include "invoicing/procedures/document_fields.h"
#include "invoicing/procedures/new_document.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_dfpx.h"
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
    const std::vector<F_drpx> seen = Cursor(F_drpx::code).range(returnNote.hr_nr).all();
    if (!confirm(translated("Wenst u zeken een kredietnota aan te maken uit deze retourbon ?")))
        return {};

    const QString number = transaction([&] {
        claimCounters();
        recheckSource(returnNote);
        recheckSource(seen, Cursor(F_drpx::code).range(returnNote.hr_nr).all());

        NewDocument credit(MadeDocument::CreditNote);
        copyFields(returnNote, credit.header(), creditHeader);
        credit.madeFrom(returnNote.hr_nr, "KREDIETNOTA VAN RETOURBON " + withoutLeadingZeros(returnNote.hr_nr));
        credit.writeHeader();

        const bool french = returnNote.hr_taal.trimmed().toUpper() == "F";
        const QString date = xDTOC(returnNote.hr_dat);
        writeHeading(credit, french ? "Note de retour " + returnNote.hr_nr + " de " + date
                                    : "Retourbon nr " + returnNote.hr_nr + " VAN " + date);
        if (!isBlank(returnNote.hr_ref))
            writeHeading(credit, (french ? "Référence client : " : "Referentie klant : ") + returnNote.hr_ref);
        writeHeading(credit, QString(42, '-'));

        for (const F_drpx& line : seen) {
            F_dfpx written = credit.newLine(line).as<F_dfpx>();
            copyFields(line, written, creditLine);
            if (line.dr_hoev)
                written.df_stuks = line.dr_stuks;
            credit.addLine(written);
        }
        credit.writeLines();
        F_hrpx converted = returnNote;
        remove(converted);
        return credit.number();
    });

    const bool print = confirm(translated("Wenst u de kredietnota direct af te drukken"));
    DoForm(forms::factuur, {.code = number, .documentKind = "K", .print = print});
    return number;
}

void UpdOrdDet()
{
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
