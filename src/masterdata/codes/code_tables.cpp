/*
 * Describes the reference code tables, such as titles, countries and payment terms, and registers
 * their data forms and searches. Most of it is data: a CodeTable lists the plain fields, and a
 * function adds controls or a check where these do not suffice. registerReferenceCodes passes the
 * descriptions to registerCodeTables and then registers the searches under the names that the
 * lookups declare, except for currencies, whose name comes from form_names.h.
 */
#include "lib/appl/code_lists.h"
#include "lib/translation/translation.h"
#include "masterdata/codes/code_table.h"
#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "schema/bwpx.h"
#include "schema/f_ehpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/rtpx.h"
#include "schema/sector.h"
#include "schema/taal.h"
#include "schema/titels.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

constexpr int codeWidth = 6;

// Follows the convention of controledata: an empty result accepts the record, a text refuses it.
// Only presence is checked, not whether the letter is a known language.
QString checkLanguage(const Record& language)
{
    return language.as<Taal>().tl_taal.isEmpty() ? translated("Code taal invullen aub") : QString();
}

// A plain function rather than a form's method, so it makes its controls through the factory it is
// given. They follow the name and ld_btw, which the table lists as plain fields.
Layout countryFields(ControlFactory& f, Record& r)
{
    return Column{f.field({r, &Ldpx::ld_btwpc}).mask("99.99"),
                  f.key("Reknr buitenlandse btw", {r, &Ldpx::ld_imp}, Rkpx::lookup),
                  f.field({r, &Ldpx::ld_belcotax_nr}),
                  f.field({r, &Ldpx::ld_oud}),
                  f.memo({r, &Ldpx::ld_eigend}),
                  Group{"Parameters fakturatie fiskale vertegenwoordiging",
                        f.memo("Af te drukken faktuurtekst", {r, &Ldpx::ld_omfak})}};
}

// The table lists no plain fields of its own, so this makes everything below the code. The four
// descriptions come first, each as a memo of two lines, which a plain field would not give.
Layout paymentTermFields(ControlFactory& f, Record& r)
{
    return Column{f.memo({r, &Bwpx::bw_oms}).lines(2),
                  f.memo({r, &Bwpx::bw_omsf}).lines(2),
                  f.memo({r, &Bwpx::bw_omse}).lines(2),
                  f.memo({r, &Bwpx::bw_omsd}).lines(2),
                  f.choice({r, &Bwpx::bw_periode}, lists::betaling),
                  f.spinner({r, &Bwpx::bw_dagen}, 0, 999),
                  f.spinner({r, &Bwpx::bw_rvn1}, 0, 999),
                  f.field({r, &Bwpx::bw_oud}),
                  f.check("Betaling op ONS initiatief", {r, &Bwpx::bw_niet_op_rappel}),
                  f.label("(Klanten met deze betalingsvoorwaarde NIET opnemen bij de rappels)").tone(Tone::Muted)};
}

std::vector<CodeTable> pagedTables()
{
    // The values are matched by position: caption, lookup, plain fields, then the function for
    // further controls. An empty list must therefore stay in place for the payment terms, or their
    // function would land in the wrong member.
    std::vector<CodeTable> tables{
        {"Aanspreektitels",
         Titels::lookup,
         {&Titels::ti_omn, &Titels::ti_omf, &Titels::ti_ome, &Titels::ti_omd, &Titels::ti_groetn, &Titels::ti_groetf,
          &Titels::ti_groete, &Titels::ti_groetd}},
        {"Leveringsvoorwaarden", Lwpx::lookup, {&Lwpx::lw_oms, &Lwpx::lw_omsf, &Lwpx::lw_omse, &Lwpx::lw_omsd}},
        {"Klanttypes", Ktpx::lookup, {&Ktpx::kt_oms, &Ktpx::kt_oud}},
        {"Eenheden", F_ehpx::lookup, {&F_ehpx::eh_omn, &F_ehpx::eh_omf, &F_ehpx::eh_ome, &F_ehpx::eh_omd}},
        {"Leverancierstypes", Ltpx::lookup, {&Ltpx::lt_oms}},
        {"Landen", Ldpx::lookup, {&Ldpx::ld_oms, &Ldpx::ld_btw}, countryFields},
        {"Betalingsvoorwaarden", Bwpx::lookup, {}, paymentTermFields},
    };
    // Set afterwards for the whole list, so that a table added above gets its pages without naming
    // every member before hasPages.
    for (CodeTable& codes : tables)
        codes.hasPages = true;
    return tables;
}

/// A search by description and by code.
template <class T>
void registerCodeSearch(DeclaredLookupOf lookup, const QString& caption, IndexOf<T> byDescription)
{
    // The arguments are captured by value because the search is made later, when this call has
    // long returned. The lookup's main index is read only then.
    registerSearch(lookup.opzform(), [lookup, caption, byDescription] {
        const KeyIndex& byCode = lookup->mainindex;
        // The first column shows the field that leads the description index, so what is displayed
        // and what it is sorted by agree. The search itself starts from the index on the code.
        return ColumnSearch{
            .caption = caption,
            .index = byCode,
            .columns = {column("Omschrijving", *byDescription->segments.front().field).order(byDescription),
                        column("Code", byCode.codeField()).order(*byCode).nullleadpos(codeWidth)}};
    });
}

} // namespace

void registerReferenceCodes()
{
    // The nullptr fills the place of the extra controls, so that checkLanguage becomes the check
    // of the record. These three tables keep hasPages false and show their fields directly under
    // the code.
    registerCodeTables({{"Taal", Taal::lookup, {&Taal::tl_oms, &Taal::tl_taal}, nullptr, checkLanguage},
                        {"Regio's", Sector::lookup, {&Sector::se_oms}},
                        {"Routing", Rtpx::lookup, {&Rtpx::rt_oms}}});
    registerCodeTables(pagedTables());

    // The index on the description must belong to the same table as the lookup; the template does
    // not tie the two together, as the lookup's type does not name the table.
    registerCodeSearch(Titels::lookup, "Opzoeken aanspreektitel", Titels::tioms);
    registerCodeSearch(Lwpx::lookup, "Opzoeken", Lwpx::lwoms);
    registerCodeSearch(Ktpx::lookup, "Opzoeken klanttype", Ktpx::ktoms);
    registerCodeSearch(Ltpx::lookup, "Opzoeken leverancierstype", Ltpx::ltoms);
    registerCodeSearch(Ldpx::lookup, "Opzoeken land", Ldpx::ldoms);
    registerCodeSearch(Bwpx::lookup, "Opzoeken betalingsvoorwaarde", Bwpx::bwoms);
    // Units are searched by their Dutch name alone, without a column for the code, so the general
    // two-column search does not fit.
    registerSearch(F_ehpx::lookup.opzform(), [] {
        return ColumnSearch{.index = F_ehpx::ehcode,
                            .columns = {column("Eenheid", &F_ehpx::eh_omn).order(F_ehpx::omn)}};
    });
    // Only a search is registered for currencies here, no data form.
    registerSearch(forms::basis_munten_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken munt", .index = Mntpx::mntcod, .columns = {column(&Mntpx::mt_munt).createindex()}};
    });
}

} // namespace quendral
