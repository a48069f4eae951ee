#include "weighing/filters/fltweegqerna.h"

#include "lib/text/text.h"
#include "platform/expr/expression.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/info1.h"
#include "schema/info4.h"
#include "schema/klpx.h"
#include "schema/locaties.h"
#include "schema/lvpx.h"
#include "schema/orders.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "stations/form_names.h"
#include "weighing/filters/filter_terms.h"
#include "weighing/inputs/kind_inputs.h"

namespace quendral {
namespace {

QStringList infoLines6()
{
    QStringList texts;
    for (const Info4& info : Cursor<Info4>().orderBy({upper(&Info4::nf4_oms)}))
        texts << UT(info.nf4_oms);
    return texts;
}

} // namespace

Layout fltweegqerna::layout()
{
    const Layout others = Column{firmInput(),
                                 printSettingInput(selectie_afdruk),
                                 codeInput("Silo", selectie_silo, Silo::lookup).named("selectie_silo"),
                                 field("Batch", batch).named("batch").mask("999999").blankWhenZero(),
                                 densityInputs(),
                                 m_isMostal ? Layout() : codeInputs()};
    return dialog(Pages{Page{"Algemene selecties", periodInputs("Periode (van - tot)"), stateChoices()},
                        Page{"Selectie weegvelden", Columns{textInputs(), others}}});
}

Layout fltweegqerna::invertible(Control& input, Tagged& tagged)
{
    return Across{input,
                  check("Inverse", tagged.inverse).named(tagged.field + "_inverse").tabStop(false).onlyIf(m_isMostal)};
}

Layout fltweegqerna::textInputs()
{
    // An empty caption is the one that the field declares.
    const auto captionOf = [](const QString& caption, Operand field) {
        return caption.isEmpty() ? field.field->caption : caption;
    };
    const auto text = [this, captionOf](const QString& caption, Operand field) {
        Tagged& tagged = tag(field, patternTerm);
        return invertible(textInput(captionOf(caption, field), tagged), tagged);
    };
    const auto code = [this, captionOf](const QString& caption, Operand field, const Lookup& lookup) {
        Tagged& tagged = tag(field, patternTerm);
        return invertible(searchInput(captionOf(caption, field), tagged, lookup, lookup.mainindex.codeField()), tagged);
    };
    const auto name = [this](const QString& caption, Operand field, const Lookup& lookup) {
        Tagged& tagged = tag(field, patternTerm);
        return invertible(searchInput(caption, tagged, lookup, *lookup.updatefield.field), tagged);
    };
    const auto list = [this](const QString& caption, Operand field, QStringList (*texts)()) {
        Tagged& tagged = tag(field, patternTerm);
        return invertible(listInput(caption, tagged, texts), tagged);
    };
    const auto product = [this, captionOf](const QString& caption, Operand field, bool byName) -> Layout {
        return productInput(captionOf(caption, field), tag(field, patternTerm).value, byName).named(field.field->name);
    };
    Tagged* mixed = m_isMostal ? &tag(&Weeg::wg_prod, mixedProductTerm) : nullptr;
    return Column{m_isMostal ? text({}, &Weeg::wg_nrplaat) : code({}, &Weeg::wg_nrplaat, Tarra::lookup),
                  code(m_isMostal ? "Grond" : "Grondcode", &Weeg::wg_grond, Grond::lookup),
                  name("Klant", &Weeg::wg_klnam, Klpx::lookup),
                  name("Transporteur", &Weeg::wg_trnam, Transp::lookup),
                  name("Leverancier", &Weeg::wg_lvnam, Lvpx::lookup),
                  m_isMostal ? Layout() : product({}, &Weeg::wg_prnam, true),
                  list("ProduktInfo", &Weeg::wg_info4, productInfos),
                  name("Herkomst", &Weeg::wg_hkwerf, Herkomst::lookup),
                  name("Bestemming", &Weeg::wg_bswerf, Bestem::lookup),
                  text("Infolijn 1", &Weeg::wg_info1),
                  text("Infolijn 2", &Weeg::wg_info2),
                  list("Infolijn 6", &Weeg::wg_info6, infoLines6),
                  code({}, &Weeg::wg_order, Orders::lookup),
                  code("Afdeling", &Weeg::wg_infocod3, Info1::lookup),
                  mixed ? invertible(textInput("Produktcode", *mixed), *mixed)
                        : product("Produktcode", &Weeg::wg_prod, false),
                  searchInput("Locatie", tag(&Weeg::wg_locatie, patternTerm), Locaties::lookup,
                              Locaties::lookup->mainindex.codeField())
                      .upper()};
}

Layout fltweegqerna::codeInputs()
{
    return Column{
        codeInput("Klantcode", sel_klantcode, Klpx::lookup).named("sel_klantcode"),
        codeInput("Leveranciercode", sel_leveranciercode, Lvpx::lookup).named("sel_leveranciercode"),
        codeInput("Herkomstcode", sel_herkomstcode, Herkomst::lookup).named("sel_herkomstcode"),
        codeInput("Bestemmingscode", sel_bestemmingscode, Bestem::lookup).named("sel_bestemmingscode"),
        codeInput("Transporteurcode", sel_transporteurcode, Transp::lookup).named("sel_transporteurcode"),
        codeInput("Badgecode", sel_badgecode, Badges::lookup).named("sel_badgecode").dataform(forms::badgekaart),
        check("Enkel qerna gekeurde produkten", sel_qerna_gekeurd).named("sel_qerna_gekeurd"),
        check("Enkel wegingen met grondcode", sel_grondcode_ingevuld).named("sel_grondcode_ingevuld")};
}

QString fltweegqerna::make_query()
{
    return joinedTerms({periodTerm(&Weeg::wg_wg1adat, selectie_vandatum, selectie_totdatum),
                        sel_qerna_gekeurd ? certifiedTerm : "", sel_grondcode_ingevuld ? soilTerm : "",
                        equalTerm("wg_trsp", sel_transporteurcode), equalTerm("wg_klt", sel_klantcode),
                        equalTerm("wg_lev", sel_leveranciercode), equalTerm("wg_bestem", sel_bestemmingscode),
                        equalTerm("wg_herkomst", sel_herkomstcode), equalTerm("wg_badge", sel_badgecode),
                        beginsTerm("wg_instprt", selectie_afdruk), firmTerm(), stateTerms(), densityTerm(),
                        batch != 0 ? "(wg_batch = " + literal(batch) + ')' : QString(),
                        beginsTerm("wg_silo", selectie_silo), taggedTerms()});
}

} // namespace quendral
