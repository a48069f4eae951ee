/*
 * Registers forms for four small description tables and searches for three information tables;
 * Info2 is the one that gets both.
 */
#include "masterdata/codes/code_table.h"
#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "platform/db/lookup.h"
#include "schema/info1.h"
#include "schema/info2.h"
#include "schema/info4.h"
#include "schema/info_bestand1.h"
#include "schema/info_bestand2.h"
#include "schema/verwerker.h"

namespace quendral {

void registerInfoFiles()
{
    // Each entry gives a title, the table's lookup and the list of its description fields.
    registerCodeTables({
        {"Infobestand 2", Info2::lookup, {&Info2::nf2_oms}},
        {"Weeginfo 1", Info_bestand1::lookup, {&Info_bestand1::ib1_omschrijving}},
        {"Weeginfo 2", Info_bestand2::lookup, {&Info_bestand2::ib2_omschrijving}},
        {"Verwerkers", Verwerker::lookup, {&Verwerker::vw_naam}},
    });
    // Each search is handed over as a function that builds it, with the sort order it uses as last
    // argument.
    registerSearch(forms::serinfo, [] { return codeFirstSearch("Opzoeken infobestand 1", "SRIF1", Info1::info); });
    registerSearch(forms::serinfo2, [] { return codeFirstSearch("Opzoeken infobestand 2", "SRIF2", Info2::oms); });
    registerSearch(forms::serinfo4, [] { return codeFirstSearch("Opzoeken infobestand 4", "SRIF4", Info4::oms); });
}

} // namespace quendral
