/*
 * Registers the maintenance forms of the small code tables that products refer to, and two search
 * windows. registerProductCodes() hands over one entry per table: a caption, its lookup, the
 * fields to show below the code and, where a plain list of fields is not enough, a function that
 * builds further controls. Those functions sit in the anonymous namespace and receive the control
 * factory and the record being edited. The searches are registered as functions, which build their
 * description when called.
 */
#include "masterdata/codes/code_table.h"
#include "masterdata/form_names.h"
#include "masterdata/products/products.h"
#include "schema/codes/products.h"
#include "schema/factuur_toeslagen.h"
#include "schema/produkt_berekening.h"
#include "schema/produkt_categorie.h"
#include "schema/produkt_recept.h"
#include "schema/produkt_selecties.h"
#include "schema/produkt_voorwaarden.h"
#include "schema/produktie.h"
#include "schema/stroom.h"
#include "schema/weeg_toeslag.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

Layout selectionFields(ControlFactory& f, Record& r)
{
    Column lines;
    // Fields are found by name here, so the numbering is part of the contract with the schema: n =
    // 3 gives `ps_selectie3_oms` and `ps_selectie3_default`. The compiler notices no renamed
    // field.
    for (int n = 1; n <= 5; ++n) {
        const Field& caption = r.table().field(QString("ps_selectie%1_oms").arg(n));
        lines.add(Across{f.field(caption.caption, {r, caption.name}),
                         f.check("Standaard aangevinkt", {r, QString("ps_selectie%1_default").arg(n)})});
    }
    return lines;
}

Layout invoiceSurchargeFields(ControlFactory& f, Record& r)
{
    // The lambda refers to the record instead of copying the type, so each evaluation sees the
    // current choice. With MinimumAmount the "Minder dan" field is disabled, but nothing here
    // clears its value.
    const auto isForSmallQuantity = [&r] { return r.as<Factuur_toeslagen>().ft_type == SurchargeType::SmallQuantity; };
    return Column{f.choice({r, &Factuur_toeslagen::ft_type}, {{SurchargeType::SmallQuantity, "Kleine hoeveelheid"},
                                                              {SurchargeType::MinimumAmount, "Minimumbedrag"}}),
                  f.field("Minder dan", {r, &Factuur_toeslagen::ft_aantal}).enabledWhen(isForSmallQuantity),
                  f.field({r, &Factuur_toeslagen::ft_bedrag})};
}

Layout weighingSurchargeFields(ControlFactory& f, Record& r)
{
    // The slash and the choice without a caption read as one price, such as an amount "/ TON". The
    // unit may stay empty.
    return Across{f.field({r, &Weeg_toeslag::wt_bedrag}).unit("/"),
                  f.choice("", {r, &Weeg_toeslag::wt_eenheid},
                           {{PriceUnit::Tonne, "TON"}, {PriceUnit::Load, "Vracht"}, {PriceUnit::CubicMetre, "M3"}})
                      .allowEmpty()};
}

} // namespace

void registerProductCodes()
{
    registerCodeTables({
        {"Produktstroom", Stroom::lookup, {&Stroom::st_oms}},
        {"Produkt categorie", Produkt_categorie::lookup, {&Produkt_categorie::pc_omschrijving}},
        {"Produktselecties", Produkt_selecties::lookup, {}, selectionFields},
        {"Recepten", Produkt_recept::lookup, {&Produkt_recept::pr_recept}},
        {"Produktvoorwaarden",
         Produkt_voorwaarden::lookup,
         {&Produkt_voorwaarden::pv_omschrijving, &Produkt_voorwaarden::pv_voorwaarden}},
        {"Nettoberekeningen",
         Produkt_berekening::lookup,
         {&Produkt_berekening::pb_omschrijving, &Produkt_berekening::pb_formule}},
        {"Factuurtoeslagen", Factuur_toeslagen::lookup, {&Factuur_toeslagen::ft_omschrijving}, invoiceSurchargeFields},
        {"Weegtoeslagen",
         Weeg_toeslag::lookup,
         {&Weeg_toeslag::wt_omschrijving, &Weeg_toeslag::wt_startkost},
         weighingSurchargeFields},
    });
    registerSearch(forms::serstroom, [] { return codeFirstSearch("Opzoeken produktstroom", "SRSTR", Stroom::oms); });
    // The list starts in the order of `Produktie::code`; of its columns, only the product one
    // brings an index of its own to sort by.
    registerSearch(forms::produktie_search, [] {
        return ColumnSearch{.caption = "Opzoeken produktie",
                            .index = Produktie::code,
                            .regfrm = "SRPRCAT",
                            .columns = {column("$_term.datum", &Produktie::pd_datum),
                                        column("$_term.produkt", &Produktie::pd_produkt).order(Produktie::produkt),
                                        column("$_term.omschrijving", &Produktie::pd_omschrijving)}};
    });
}

} // namespace quendral
