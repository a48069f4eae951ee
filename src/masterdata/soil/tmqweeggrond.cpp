/*
 * Lays out the form of the soil projects and registers it with its search. The base class composes
 * a header, a page for incoming and one for outgoing weighings, and leaves named places that a
 * derived class fills before it asks for the base layout. The settings of the weighing screen
 * decide which parties and info lines appear, so that the form follows what that screen asks for.
 * The documents button depends on an extension and on another form being registered.
 */
#include "masterdata/soil/tmqweeggrond.h"
#include "schema/bestem.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/tarra.h"
#include "schema/transp.h"

#include "lib/files/files.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/soil/soil_places.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "schema/codes/weighing.h"
#include "ui/data_forms.h"
#include "weighing/inputs/kind_inputs.h"

namespace quendral {
namespace {

/// The room for a code, in characters; the same for all keys, so that their descriptions line up.
constexpr int codeWidth = 14;

/// Whether both incoming and outgoing weighings take this party: "K" a customer, "L" a supplier.
bool bothKindsTake(const QString& party)
{
    // Both settings must equal the same letter. With "K" for both kinds of weighing the supplier
    // key disappears from the form, and with "L" the customer key; with "L" for incoming and "K"
    // for outgoing neither test holds, so both keys stay.
    return sysvar.weeg_scherm_N_klantleverancier[Soort::Aanvoer] == party &&
           sysvar.weeg_scherm_N_klantleverancier[Soort::Afvoer] == party;
}

/// The soil projects of the base edition, with the vehicle that usually carries them.
class QernaSoilForm final : public tmqweeggrond {
    Layout layout() override
    {
        // This must come before the call of the base layout, which is where the place is put
        // between the parties and the pages; filled later, the key would miss the layout being
        // built. Input that is not in `Tarra` is allowed, so a project can name a vehicle that has
        // no record there.
        fill(Places::afterParties,
             key("$_term.nrplaat", r.gr_nrplaat, Tarra::lookup).mask(QString(18, u'!')).allowinvalidinput());
        return tmqweeggrond::layout();
    }
};

} // namespace

tmqweeggrond::tmqweeggrond() : tmqdataform("Gronden", Grond::lookup, {.numbering = {.keyNamesFolder = true}}) {}

Layout tmqweeggrond::layout()
{
    // Each party key is left out when the other party serves both kinds of weighing, hence the
    // crossed letters: the customer tests for "L" and the supplier for "K". `pages()` is virtual,
    // so a derived class can add pages without repeating this header.
    return Column{
        Across{masterKey(r.gr_code).mask("99999999"), documentsButton()},
        field(r.gr_oms),
        key(r.gr_transp, Transp::lookup).fills(r.gr_trnam),
        key(sysvar.weeg_scherm_klant, r.gr_klt, Klpx::lookup).fills(r.gr_klnam).onlyIf(!bothKindsTake("L")),
        key(sysvar.weeg_scherm_leverancier, r.gr_lev, Lvpx::lookup).fills(r.gr_lvnam).onlyIf(!bothKindsTake("K")),
        Place{Places::afterParties},
        pages(),
        check(r.gr_touchdisplay),
    };
}

Layout tmqweeggrond::incomingPage()
{
    return Page{"&Aanvoer",
                key("Werf", r.gr_herkomst, Herkomst::lookup)
                    .opzform(forms::herkomst_search)
                    .width(codeWidth)
                    .fills(r.gr_hkwerf),
                key("Produkt", r.gr_praanv, Praanv::lookup).width(codeWidth).fills(r.gr_pravoms),
                infoLines(Soort::Aanvoer, r.gr_prinfoav, r.gr_avinfo1, r.gr_avinfo2)};
}

Layout tmqweeggrond::outgoingPage()
{
    // Mirrors the incoming page with the fields for outgoing weighings, and ends with a place
    // where a derived class can add its own. That place comes after the info lines, so additions
    // appear at the bottom of the page.
    return Page{
        "A&fvoer",
        key("Werf", r.gr_bestem, Bestem::lookup).opzform(forms::bestemming_search).width(codeWidth).fills(r.gr_bswerf),
        key("Produkt", r.gr_prafv, Prafvoer::lookup).width(codeWidth).fills(r.gr_prafoms),
        infoLines(Soort::Afvoer, r.gr_prinfoaf, r.gr_afinfo1, r.gr_afinfo2), Place{Places::outgoing}};
}

/// An info line exists where the weighing screen has one for this kind of weighing, and under the same caption.
Layout tmqweeggrond::infoLines(int soort, QString& productInfo, QString& info1, QString& info2)
{
    // A blank caption in the settings removes the whole field, not just its text. If the first
    // caption for a kind is filled and the second blank, the page shows the product info and one
    // line.
    const auto line = [this](const QString& caption, QString& text) -> Layout {
        return field(caption, text).onlyIf(!isBlank(caption));
    };
    return Column{choice("Produktinfo", productInfo, productInfos).allowInput().width(40).narrowsTo(20),
                  line(sysvar.weeg_scherm_N_info1[soort], info1), line(sysvar.weeg_scherm_N_info2[soort], info2)};
}

Layout tmqweeggrond::documentsButton()
{
    // The documents form receives the project code and the archive folder as its arguments, in
    // that order. The details are read again after `runForm`, so that this form shows what may
    // have changed there.
    const auto openDocuments = [this] {
        runForm(forms::grondrecyclage_documenten, {r.gr_code, document_archief_path});
        requerydetail(true);
    };
    // Two separate conditions apply: without the extension the button is not in the layout at all,
    // whereas with it the button is disabled as long as the table is empty or the documents form
    // is not registered. The second test sits in a function, so it does not depend on the order in
    // which forms are registered before this one opens.
    return button("", openDocuments)
        .named("btnDocumenten")
        .icon("x-office-document")
        .toolTip("Documenten")
        .onlyIf(extension(places::soilProjectDocuments) != nullptr)
        .editableIn(FormStatus::Browse)
        .enabledWhen([this] { return !nvtableempty() && isFormRegistered(forms::grondrecyclage_documenten); });
}

bool tmqweeggrond::initvar()
{
    // The folder is set before `initvar_user()`, so an override of that hook can already use the
    // path.
    document_archief_path = CreateDir(resolvePath("@DocumentArchief"));
    initvar_user();
    return true;
}

void registerSoilProjects()
{
    // Declares the extension place that `documentsButton()` asks for when it builds the layout.
    declarePlace(places::soilProjectDocuments);
    registerForm<QernaSoilForm>(forms::qerna_weeg_grond);
    registerSearch(forms::sergrond, [] {
        return ColumnSearch{.caption = "Opzoeken gronden",
                            .index = Grond::code,
                            .regfrm = "SRGROND",
                            .columns = {column("Grondomschrijving", &Grond::gr_oms).order(Grond::oms).width(26),
                                        column("Code", &Grond::gr_code).order(Grond::code_act).nullleadpos(8),
                                        column("Klant", &Grond::gr_klnam).order(Grond::klnam).width(22),
                                        column("Herkomst", &Grond::gr_hkwerf).order(Grond::hkwerf).width(22),
                                        column("Leverancier", &Grond::gr_lvnam).order(Grond::lvnam).width(18),
                                        column("Bestemming", &Grond::gr_bswerf).order(Grond::bswerf).width(22)}};
    });
}

} // namespace quendral
