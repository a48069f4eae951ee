#include "lib/appl/code_lists.h"
#include "lib/translation/translation.h"
#include "masterdata/codes/code_table.h"
#include "masterdata/codes/codes.h"
#include "schema/bwpx.h"
#include "schema/f_ehpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/sector.h"
#include "schema/taal.h"
#include "schema/titels.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

constexpr int codeWidth = 6;

QString checkLanguage(const Record& language)
{
    return language.as<Taal>().tl_taal.isEmpty() ? translated("Code taal invullen aub") : QString();
}

Layout countryFields(ControlFactory& f, Record& r)
{
    return Column{f.field({r, &Ldpx::ld_btwpc}).mask("99.99"),
                  f.key("Reknr buitenlandse btw", {r, &Ldpx::ld_imp}, lookups::rekening),
                  f.field({r, &Ldpx::ld_belcotax_nr}),
                  f.field({r, &Ldpx::ld_oud}),
                  f.memo({r, &Ldpx::ld_eigend}),
                  Group{"Parameters fakturatie fiskale vertegenwoordiging",
                        f.memo("Af te drukken faktuurtekst", {r, &Ldpx::ld_omfak})}};
}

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
    std::vector<CodeTable> tables{
        {"Aanspreektitels",
         lookups::titel,
         {&Titels::ti_omn, &Titels::ti_omf, &Titels::ti_ome, &Titels::ti_omd, &Titels::ti_groetn, &Titels::ti_groetf,
          &Titels::ti_groete, &Titels::ti_groetd}},
        {"Leveringsvoorwaarden", lookups::leveringsvw, {&Lwpx::lw_oms, &Lwpx::lw_omsf, &Lwpx::lw_omse, &Lwpx::lw_omsd}},
        {"Klanttypes", lookups::klanttype, {&Ktpx::kt_oms, &Ktpx::kt_oud}},
        {"Eenheden", lookups::eenheid, {&F_ehpx::eh_omn, &F_ehpx::eh_omf, &F_ehpx::eh_ome, &F_ehpx::eh_omd}},
        {"Leverancierstypes", lookups::levtype, {&Ltpx::lt_oms}},
        {"Landen", lookups::land, {&Ldpx::ld_oms, &Ldpx::ld_btw}, countryFields},
        {"Betalingsvoorwaarden", lookups::betalingsvw, {}, paymentTermFields},
    };
    for (CodeTable& codes : tables)
        codes.hasPages = true;
    return tables;
}

/// A search by description and by code.
void registerCodeSearch(const Lookup& lookup, const QString& caption, const Index& byDescription)
{
    const KeyIndex& byCode = lookup.mainindex;
    registerSearch(lookup.opzform.name(),
                   {.caption = caption,
                    .index = byCode,
                    .columns = {column("Omschrijving", *byDescription.segments.front().field).order(byDescription),
                                column("Code", byCode.codeField()).order(*byCode).nullleadpos(codeWidth)}});
}

} // namespace

void registerReferenceCodes()
{
    registerCodeTables({{"Taal", lookups::taal, {&Taal::tl_oms, &Taal::tl_taal}, nullptr, checkLanguage},
                        {"Regio's", lookups::sector, {&Sector::se_oms}}});
    registerCodeTables(pagedTables());

    registerCodeSearch(lookups::titel, "Opzoeken aanspreektitel", Titels::tioms);
    registerCodeSearch(lookups::leveringsvw, "Opzoeken", Lwpx::lwoms);
    registerCodeSearch(lookups::klanttype, "Opzoeken klanttype", Ktpx::ktoms);
    registerCodeSearch(lookups::levtype, "Opzoeken leverancierstype", Ltpx::ltoms);
    registerCodeSearch(lookups::land, "Opzoeken land", Ldpx::ldoms);
    registerCodeSearch(lookups::betalingsvw, "Opzoeken betalingsvoorwaarde", Bwpx::bwoms);
    registerSearch(lookups::eenheid.opzform.name(),
                   {.index = F_ehpx::ehcode, .columns = {column("Eenheid", &F_ehpx::eh_omn).order(F_ehpx::omn)}});
    registerSearch(
        "basis_munten_search",
        {.caption = "Opzoeken munt", .index = Mntpx::mntcod, .columns = {column(&Mntpx::mt_munt).createindex()}});
}

} // namespace quendral
