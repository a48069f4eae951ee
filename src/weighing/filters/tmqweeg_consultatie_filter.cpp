#include "weighing/filters/tmqweeg_consultatie_filter.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/chauffeur.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/orders.h"
#include "schema/produkt_categorie.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "schema/verwerker.h"
#include "stations/form_names.h"
#include "weighing/filters/filter_terms.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/products/product.h"

namespace quendral {
namespace {

QString codeCaption(const QString& word)
{
    return word.trimmed() + " code";
}

QString productAttribute(ProdInfo attribute)
{
    return QString("prodInfo(%1, wg_soort, wg_prod)").arg(static_cast<int>(attribute));
}

} // namespace

Layout tmqweeg_consultatie_filter::layout()
{
    return dialog(Pages{generalPage(),
                        Page{"Selectie weegvelden", Columns{partyInputs(), Column{loadInputs(), editionInputs()}}},
                        Page{"Instellingen", check("Datum van selectie bewaren en volgende keer opnieuw voorstellen",
                                                   sysvar.__consultatie_wegingen_datum_bewaren)}});
}

Layout tmqweeg_consultatie_filter::generalPage()
{
    return Page{
        "Algemene selecties", periodInputs("$_term.periode"),
        options("Selectie op", sel_datum_type, {"Datum 1st weging", "Datum 2de weging"}).named("sel_datum_type"),
        stateChoices(either("Status \"Gefactureerd\"", "selectie_gefactureerd", selectie_gefactureerd,
                            "Enkel gefactureerd wegingen", "Enkel niet gefactureerde wegingen"),
                     either("Vedizizu", "selectie_vedizizu", selectie_vedizizu,
                            "Enkel niet doorgestuurde fostplus wegingen", "Enkel fosplus wegingen")
                         .onlyIf(sysvar.vedizizu))};
}

Layout tmqweeg_consultatie_filter::partyInputs()
{
    const auto text = [this](const QString& caption, Operand field, const Lookup& lookup, Operand returned) -> auto& {
        return searchInput(caption, tag(field, containsTerm), lookup, returned);
    };
    return Column{firmInput(),
                  text("$_term.nrplaat", &Weeg::wg_nrplaat, Tarra::lookup, &Tarra::tar_nrplaat),
                  text("$_term.oplegger", &Weeg::wg_nrplaat_oplegger, Tarra::lookup, &Tarra::tar_nrplaat),
                  field(sysvar.weeg_veld_fostpluscode, selectie_fostpluscode)
                      .named("selectie_fostpluscode")
                      .mask(QString(20, '!'))
                      .width(inputWidth)
                      .stretch(),
                  codeInput("$_term.chauffeur", &Weeg::wg_chauffeur, Chauffeur::lookup).allowinvalidinput(),
                  codeInput("$_term.badgecode", &Weeg::wg_badge, Badges::lookup).dataform(forms::badgekaart),
                  codeInput(codeCaption(sysvar.weeg_scherm_klant), &Weeg::wg_klt, Klpx::lookup),
                  codeInput(codeCaption(sysvar.weeg_scherm_leverancier), &Weeg::wg_lev, Lvpx::lookup),
                  text(sysvar.weeg_scherm_klant, &Weeg::wg_klnam, Klpx::lookup, &Klpx::kl_nam),
                  text(sysvar.weeg_scherm_leverancier, &Weeg::wg_lvnam, Lvpx::lookup, &Lvpx::lv_nam),
                  codeInput("$_term.order", &Weeg::wg_order, Orders::lookup).free().nullleadpos(8),
                  codeInput("$_term.transporteurcode", &Weeg::wg_trsp, Transp::lookup),
                  text("$_term.transporteur", &Weeg::wg_trnam, Transp::lookup, &Transp::tr_naam)};
}

Layout tmqweeg_consultatie_filter::loadInputs()
{
    const auto line = [this](Operand field, const KindCaptions& captions) -> Control& {
        return captionedPerKind(textInput({}, tag(field, containsTerm)), captions, selectie_soort);
    };
    const auto file = [this](Operand field, const Lookup& lookup, const KindCaptions& captions) -> Control& {
        return captionedPerKind(codeInput({}, field, lookup), captions, selectie_soort);
    };
    return Column{line(&Weeg::wg_info1, sysvar.weeg_scherm_N_info1),
                  line(&Weeg::wg_info2, sysvar.weeg_scherm_N_info2),
                  listInput("$_term.produktinfo", tag(&Weeg::wg_info4, containsTerm), productInfos),
                  printSettingInput(tag(&Weeg::wg_instprt, equalTerm).value),
                  codeInput("$_term.silo", &Weeg::wg_silo, Silo::lookup),
                  file(&Weeg::wg_info_code1, infoFile1(), sysvar.weeg_scherm_N_infobestand1),
                  file(&Weeg::wg_info_code2, infoFile2(), sysvar.weeg_scherm_N_infobestand2),
                  choice("$_term.produktsoort", selectie_categorie,
                         rowsOf(&Produkt_categorie::pc_code, &Produkt_categorie::pc_omschrijving))
                      .named("selectie_categorie")
                      .norequery()
                      .allowEmpty()
                      .width(inputWidth)
                      .stretch(),
                  densityInputs(),
                  check("ADR Certificaat", sel_adr_ingevuld).named("sel_adr_ingevuld"),
                  Across{productInput("$_term.produktcode", sel_produkt1).named("sel_produkt1").width(10),
                         field("tot", sel_produkt2).named("sel_produkt2").maxLength(20).width(10)}};
}

bool tmqweeg_consultatie_filter::initvar()
{
    if (sysvar.__consultatie_wegingen_datum_bewaren && !appl.consultatie_filter_van.isEmpty()) {
        selectie_vandatum = appl.consultatie_filter_van;
        selectie_totdatum = appl.consultatie_filter_tot;
    }
    initvar_user();
    return true;
}

void tmqweeg_consultatie_filter::refreshed()
{
    if (std::exchange(m_kindShown, selectie_soort) != selectie_soort)
        set_weegsoort_user(selectie_soort);
}

QString tmqweeg_consultatie_filter::make_query()
{
    const QString standard = joinedTerms({make_query_1(), taggedTerms()});
    const QString extended = make_query_user(standard);
    return extended.isEmpty() ? standard : extended;
}

/// The terms that are not those of a tagged input.
QString tmqweeg_consultatie_filter::make_query_1() const
{
    const QString packagingWaste = "isVediZizuWeeg(wg_code)";
    return joinedTerms(
        {periodTerm(sel_datum_type == 1 ? &Weeg::wg_wg1adat : &Weeg::wg_wg2adat, selectie_vandatum, selectie_totdatum),
         sel_adr_ingevuld ? "AdrIngevuld(wg_nrplaat, wg_nrplaat_oplegger, wg_chauffeur)" : "", stateTerms(),
         termOf(selectie_vedizizu, packagingWaste + " AND EMPTY(wg_livcolbonnr)", packagingWaste),
         productTerm(sel_produkt1, sel_produkt2), densityTerm(), firmTerm(),
         equalTerm(productAttribute(ProdInfo::Category), selectie_categorie),
         equalTerm(productAttribute(ProdInfo::PackagingWasteCode), selectie_fostpluscode)});
}

void tmqweeg_consultatie_filter::confirmed()
{
    appl.consultatie_filter_van = selectie_vandatum;
    appl.consultatie_filter_tot = selectie_totdatum;
    const bool isRange = !isBlank(sel_produkt1) && !isBlank(sel_produkt2);
    appl.consultatie_filter_produkt1 = isRange ? sel_produkt1 : QString();
    appl.consultatie_filter_produkt2 = isRange ? sel_produkt2 : QString();
}

Layout tmqweeg_consultatie_filter_qerna::editionInputs()
{
    const QString origin = sysvar.weeg_scherm_herkomst.trimmed(), destination = sysvar.weeg_scherm_bestemming.trimmed();
    const auto only = [this](const QString& caption, const QString& name, bool& value) -> Control& {
        return check(caption, value).named(name).tabStop(false);
    };
    return Column{
        codeInput("Grondcode", &Weeg::wg_grond, Grond::lookup).allowinvalidinput(),
        searchInput(origin, tag(&Weeg::wg_hkwerf, containsTerm), Herkomst::lookup, &Herkomst::hk_werf)
            .opzform(forms::herkomst_search)
            .upper(),
        searchInput(destination, tag(&Weeg::wg_bswerf, containsTerm), Bestem::lookup, &Bestem::bs_werf)
            .opzform(forms::bestemming_search)
            .upper(),
        only("Enkel qerna gekeurde produkten", "sel_qerna_gekeurd", sel_qerna_gekeurd),
        only("Enkel wegingen met grondcode", "sel_grondcode_ingevuld", sel_grondcode_ingevuld),
        codeInput(codeCaption(origin), &Weeg::wg_herkomst, Herkomst::lookup).opzform(forms::herkomst_search),
        codeInput(codeCaption(destination), &Weeg::wg_bestem, Bestem::lookup).opzform(forms::bestemming_search),
        only("Infocode1 ingevuld", "sel_infocode1_ingevuld", sel_infocode1_ingevuld),
        codeInput(sysvar.weeg_veld_verwerker, sel_verwerker, Verwerker::lookup)
            .named("sel_verwerker")
            .onlyIf(!isBlank(sysvar.weeg_veld_verwerker))};
}

QString tmqweeg_consultatie_filter_qerna::make_query_user(const QString& expression)
{
    return joinedTerms({expression, sel_qerna_gekeurd ? certifiedTerm : "", sel_grondcode_ingevuld ? soilTerm : "",
                        sel_infocode1_ingevuld ? "NOT EMPTY(wg_info_code1)" : "",
                        equalTerm("wg_verwerker", sel_verwerker)});
}

} // namespace quendral
