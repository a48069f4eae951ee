// The weighing screen: what it holds.

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "schema/chauffeur.h"
#include "schema/containers.h"
#include "schema/klpx.h"
#include "schema/order_beton.h"
#include "schema/praanv.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "schema/transp.h"
#include "ui/style/style.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/passage/checks.h"
#include "weighing/screen/dialogs/container_dialogs.h"
#include "weighing/screen/dialogs/product_lines.h"
#include "weighing/screen/tmqweeg.h"
#include "weighing/screen/weight_panel.h"

namespace quendral {
namespace {

// The widths that the key inputs share through alignedKey, so that their codes and descriptions
// line up.
constexpr int codeWidth = 10;
constexpr int infoWidth = 16;
/// A customer's whole name fits; longer descriptions, of products or transporters, show their start. On a screen
/// too narrow for that beside the dock, such as 1024x768, they show less of it.
constexpr int descriptionWidth = 30;
// How far the description of a key may shrink on a narrow screen, from 30 down to 20.
constexpr int leastDescription = 20;
// How far a vehicle code may shrink, from codeWidth's 10 down to 8.
constexpr int leastVehicleCode = 8;
// Room for five digits before the point and two after it, so 99999.99 is the largest amount.
constexpr auto priceMask = "99999.99";

} // namespace

// Builds the screen from the parts below: the head, then the inputs beside the weights and pages,
// then the buttons. Building the parts also fills the control pointers (`as`) that the other
// methods use, so those methods must not run before this one. Conditions given as lambdas follow
// the record while the screen is open; those given to onlyIf are plain values, fixed when the
// layout is made.
Layout tmqweeg::layout()
{
    // Made before the layout that holds it, as custom() takes the pointer. showWeights, which the
    // timer and each refresh call, is there to fill it.
    m_weights = new WeightPanel;
    // What was checked is what is stored: the inputs rest while the weight is awaited.
    const auto isIdle = [this] { return !isReading(); };
    const Layout inputs = Column{vehicleInputs(), loadInputs(), infoLines()}.enabledWhen(isIdle);
    // On a desk too low for all of it, the weight stays in sight above the buttons, and the inputs and pages scroll.
    const Layout weights =
        Layout(custom(m_weights).named("weights").stretch().onRefresh([this] { showWeights(); })).keptInSight();
    // A pick-up has no weight, price or delivery to show. The weights lie outside the part that
    // rests, so the panel stays live during a reading while the pages are closed.
    const Layout weighings =
        Column{weights, Pages{weighingsPage(), extraPage()}.named("frameExtra").enabledWhen(isIdle)}.visibleWhen(
            [this] { return !afhaling_produkten; });
    // Until a kind is chosen the operator sees the head and the buttons, because the lookups and
    // captions of the inputs depend on the kind.
    const Layout screen = Column{
        Column{head()}.enabledWhen(isIdle),
        Columns{inputs, Column{badPayerWarning(), weighings}}.visibleWhen([this] { return isKind(record.wg_soort); }),
        buttons()};
    // A screen that only collects products has neither.
    if (afhaling_produkten) {
        // These come after the parts are built, because `as` in head() and vehicleInputs() has set
        // both pointers by then. startsPlate tests the plate key for null, so a pointer left
        // standing would send typed keys to a control that the screen does not show.
        optionWeegsoort = nullptr;
        keyNummerplaat = nullptr;
    }
    return screen;
}

Layout tmqweeg::badPayerWarning()
{
    // The text is set at each refresh, and the banner shows while hasBadPayer holds for the
    // record. klant_melding refreshes the form before it shows its message, and so counts on this
    // banner being up to date behind it.
    QLabel* banner = warningBanner();
    return custom(banner)
        .named("lblInfo")
        .stretch()
        .visibleWhen([this] { return hasBadPayer(record); })
        .onRefresh([banner] { banner->setText(KiesTaal("_SYSTEEM.SLECHTE BETALER")); });
}

Layout tmqweeg::head()
{
    // The buttons write through set_weegsoort and not straight into wg_soort. That method compares
    // the new kind with the one in the record; if the record held the new kind already, the inputs
    // of the old kind would not be emptied and the edition's hook would not run.
    const Binding kind([this] { return Value(record.wg_soort); },
                       [this](const Value& soort) { set_weegsoort(soort.integer()); });
    // The print setting and the number stand above each other beside the kind buttons, so that the head leaves the
    // inputs below it their width in either language; on a screen too narrow for that, below them.
    return Column{Columns{options({}, kind, {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden"})
                              .named("optionWeegsoort")
                              .as(optionWeegsoort)
                              .asButtons()
                              .tabStop(false)
                              .onlyIf(!afhaling_produkten),
                          Column{choice("$_term.print", record.wg_instprt, rowsOf("prttkt", "pt_code", "pt_naam"))
                                     .named("cboAfdrukInst")
                                     .as(cboAfdrukInst)
                                     .norequery()
                                     .width(17)
                                     .tabStop(false)
                                     .valid([this] { return printSettingLeft(), QString(); }),
                                 field(record.wg_nr).named("txtWeegnummer").readOnly().large(13)}},

                  custom(horizontalRule()).named("rule").stretch()};
}

tmqkeyinput& tmqweeg::alignedKey(const QString& caption, QString& code, const Lookup& lookup)
{
    // The code gets a width of 10, and the description 30, or down to 20 where the screen is
    // narrow.
    return key(caption, code, lookup).width(codeWidth).descriptionWidth(descriptionWidth, leastDescription);
}

tmqkeyinput& tmqweeg::alignedKey(QString& code, const Lookup& lookup)
{
    // The same measures without a caption; keep both in step, or the keys no longer line up.
    return key(code, lookup).width(codeWidth).descriptionWidth(descriptionWidth, leastDescription);
}

// Builds on alignedKey for the plate, trailer, driver and container. Codes run to 18 characters. A
// code that is not on file is accepted unless nrplaatstrict is on, and the inputs are closed while
// the record has wg_opvolging set.
tmqkeyinput& tmqweeg::vehicleKey(const QString& caption, QString& code, const Lookup& lookup)
{
    // A plate reads whole in the least room, as does a container's or trailer's code.
    return alignedKey(caption, code, lookup)
        .narrowsTo(leastVehicleCode)
        .mask(QString(18, '!'))
        .allowinvalidinput(!sysvar.nrplaatstrict)
        .enabledWhen([this] { return !record.wg_opvolging; });
}

Layout tmqweeg::vehicleInputs()
{
    // The later allowinvalidinput() replaces the choice made in vehicleKey, so an unknown
    // container is accepted even when nrplaatstrict is on. With qerna_containers_ingeven this
    // input is left out, and buttons() offers the "Containers" button instead.
    tmqkeyinput& container = vehicleKey("$_term.container", record.wg_container1, Containers::lookup)
                                 .named("keycontainer")
                                 .allowinvalidinput()
                                 .onlyIf(!sysvar.qerna_containers_ingeven);
    // Where the site has its own properties, it is for the administrator to switch this one on.
    container._gebruikt = !(windowing.LoadProperties && appl.loadproperties);
    // The plate comes first and fills much of the rest through plateChanged: the vehicle's
    // defaults, its tare and, if chosen, its last weighing. The trailer and driver can be left out
    // by an edition, through members that its constructor must set, as they are read here once.
    return Column{
        Across{vehicleKey("$_term.nrplaat", record.wg_nrplaat, Tarra::lookup)
                   .named("keyNummerplaat")
                   .as(keyNummerplaat)
                   .large(14)
                   .onlyIf(!afhaling_produkten)
                   .changed([this] { plateChanged(); }),
               choice("$_term.taal", record.wg_taal, lists::talen).named("keyTaal").width(9).tabStop(false).stretch()},
        Place{Places::afterPlate},
        vehicleKey("$_term.oplegger", record.wg_nrplaat_oplegger, Tarra_oplegger::lookup)
            .named("keyOplegger")
            .onlyIf(showsTrailer)
            .changed([this] { trailerChanged(); }),
        vehicleKey("$_term.chauffeur", record.wg_chauffeur, Chauffeur::lookup)
            .named("keyChauffeur")
            .onlyIf(showsDriver),
        container};
}

Layout tmqweeg::loadInputs()
{
    // The party key has no caption here, and Klpx is just its starting lookup:
    // set_weegsoort_klantleverancier points it at the party of the kind. acceptsParty can refuse
    // an entry, while partyChanged shows the note and works out the price. In the transporter key
    // F9 takes over the customer, next to switching the prices for the whole form. The product key
    // is hidden in a pick-up, whose products are edited from the buttons.
    return Column{Place{Places::soil},
                  alignedKey(record.wg_klt, Klpx::lookup)
                      .named("keyKlantLeverancier")
                      .as(keyKlantLeverancier)
                      .mask("!!!!!!")
                      .endcheck([this](const Record& party) { return acceptsParty(party); })
                      .changed([this] { partyChanged(); }),
                  Place{Places::site},
                  Place{Places::afterParty},
                  alignedKey("$_term.transporteur", record.wg_trsp, Transp::lookup)
                      .named("keyTransporteur")
                      .as(keyTransporteur)
                      .onKey(Qt::Key_F9, [this] { takeCustomerAsTransporter(); }),
                  alignedKey(productCaption, record.wg_prod, Praanv::lookup)
                      .named("keyProdukt")
                      .as(keyProdukt)
                      .fills(record.wg_prnam)
                      .visibleWhen([this] { return !afhaling_produkten; })
                      .changed([this] { productChanged(); }),
                  choice("$_term.produktinfo", record.wg_info4, productInfos)
                      .named("cbxProduktInfo")
                      .norequery()
                      .allowInput()
                      .stretch(),
                  Place{Places::processor},
                  Place{Places::afterProduct}};
}

/// The site names these per kind of weighing; one without a name is not asked.
Layout tmqweeg::infoLines()
{
    // Gives the control its name and leaves its caption to the kind in wg_soort, so one input can
    // be called differently for supply and for removal.
    const auto perKind = [this](auto& input, const QString& name, const KindCaptions& captions) -> Control& {
        return captionedPerKind(input.named(name), captions, record.wg_soort);
    };
    // A plain line: number 3 gives the control txtInfo3. The names are built from the number, so
    // changing a number renames the control.
    const auto line = [&](int number, QString& text, const KindCaptions& captions) -> Control& {
        return perKind(field({}, text).width(infoWidth).stretch(), QString("txtInfo%1").arg(number), captions);
    };
    // A line of free text with a list beside it, each stored in a field of its own. Number 5 gives
    // txtInfo5 and cbxInfo5b, filled from info_bestand5b. The list also takes text that is not in
    // it.
    const auto lineWithList = [&](int number, QString& text, QString& chosen, const KindCaptions& captions) {
        // The table's name comes from the number too, so a new number needs a table to match.
        const QString offered = QString("info_bestand%1b").arg(number);
        return Across{
            perKind(field({}, text).maxLength(30).width(infoWidth), QString("txtInfo%1").arg(number), captions),
            choice({}, chosen, rowsOf(offered, "ib_omschrijving", "ib_omschrijving"))
                .named(QString("cbxInfo%1b").arg(number))
                .norequery()
                .allowInput()
                .width(codeWidth)
                .stretch()
                .visibleWhen(isNamed(captions, record.wg_soort))};
    };
    // Number 4 is not among these lines, since wg_info4 holds the product information asked for in
    // loadInputs. The last two are keys into info files, with the measures of the other keys.
    return Column{line(1, record.wg_info1, sysvar.weeg_scherm_N_info1),
                  line(2, record.wg_info2, sysvar.weeg_scherm_N_info2),
                  line(3, record.wg_info3, sysvar.weeg_scherm_N_info3),
                  lineWithList(5, record.wg_info5, record.wg_info5b, sysvar.weeg_scherm_N_info5),
                  line(6, record.wg_info6, sysvar.weeg_scherm_N_info6),
                  lineWithList(7, record.wg_info7, record.wg_info7b, sysvar.weeg_scherm_N_info7),
                  perKind(alignedKey({}, record.wg_info_code1, infoFile1()), "keyInfobestand1",
                          sysvar.weeg_scherm_N_infobestand1),
                  perKind(alignedKey({}, record.wg_info_code2, infoFile2()), "keyInfobestand2",
                          sysvar.weeg_scherm_N_infobestand2),
                  Place{Places::afterInfo}};
}

Layout tmqweeg::weighingsPage()
{
    // The order inputs show only for a weighing in m3. m3Changed clears the order when that is
    // switched off, so no hidden order stays in the record.
    const auto inM3 = [this] { return record.wg_wgm3; };
    return Page{
        "$_term.wegingen",
        priceInputs(),
        check("$_term.geleverd", record.wg_geleverd).named("cbxGeleverd").tabStop(false).changed([this] {
            // This works out the price again, so the price inputs above can change when the box is
            // ticked or cleared.
            deliveredChanged();
        }),
        check("$_term.opvolgweging", record.wg_opvolg).named("cbxOpvolgweging").tabStop(false),
        check("$_term.weging in m3", record.wg_wgm3).named("cbxM3").tabStop(false).changed([this] { m3Changed(); }),
        Across{key(record.wg_order, Order_beton::lookup)
                   .named("keyOrder")
                   .mask("99999999")
                   .withoutDescription()
                   .visibleWhen(inM3)
                   .changed([this] { set_order(); }),
               button("Orders", [this] { chooseOrder(); }).named("buttonOrders").visibleWhen(inM3)},
        label([this] { return m_orderStatus; }).named("lblOrderStatus").bold().align(Qt::AlignRight).visibleWhen(inM3),
        Place{Places::weighings}};
}

Layout tmqweeg::priceInputs()
{
    // Every amount goes through here, the received one included, so that F9 hides them together.
    // Hiding leaves the values in the record as they are.
    const auto amount = [this](const QString& name, const QString& caption, Decimal& value) -> Control& {
        return field(caption, value).named(name).mask(priceMask).visibleWhen([this] { return prijs_tonen; });
    };
    // Beside a price it reads "per"; alone, as its field declares.
    const auto unit = [this](const QString& name, QString Weeg::*code) -> Control& {
        // The unit is passed as a pointer to a member, because it serves twice: to reach the field
        // in this record and to find the caption that the field declares. The unit stays on view
        // when the prices are hidden.
        return choice({}, record.*code, lists::tArtikelPrijsEenheid)
            .named(name)
            .width(6)
            .captionFrom([this, alone = fieldOf(code).caption] { return prijs_tonen ? "per" : alone; });
    };
    // showsUnitPrice takes away the unit price together with its unit; the transport price and the
    // amount received remain.
    return Column{
        Across{amount("txtPrijs", "$_term.eenheidsprijs", record.wg_prijs), unit("cboPrijsEenheid", &Weeg::wg_eh)}
            .onlyIf(showsUnitPrice),
        Across{amount("txtTransportPrijs", "$_term.transportprijs", record.wg_prijs_transport),
               unit("cbxTransportEenheid", &Weeg::wg_transport_eh)},
        amount("txtBedragOntvangen", "$_term.ontvangen", record.wg_bedrag_ontvangen),
        field(record.wg_factinfo).named("txtFactInfo").width(infoWidth).stretch()};
}

Layout tmqweeg::extraPage()
{
    // The language here is the same field as the one beside the plate, so a change in either place
    // counts for both. The "chkOvernemen" box shows the choice that plateChanged may switch on,
    // and the operator can overrule it before the next plate.
    return Page{
        "$_term.extra",
        Group{"Weigering", check("$_term.weging weigeren", record.wg_geweigerd).named("chkWeigeren").changed([this] {
                  // Refusing the weighing also ticks "no ticket", and withdrawing the refusal
                  // clears it. The operator can still change that box by hand, and the choice
                  // holds until the refusal itself changes.
                  sel_weigering_geenticket = record.wg_geweigerd;
              }),
              label("Reden van weigering"), memo({}, record.wg_weigerinfo).lines(2),
              check("Geen weegticket afdrukken", sel_weigering_geenticket).named("chkGeenTicket")},
        Group{"$_term.diverse", check("$_term.opnametarra", record.wg_opntar),
              check("$_term.laatste weging overnemen", sel_laatste_weging_overnemen).named("chkOvernemen")},
        choice("$_term.taal", record.wg_taal, lists::talen).named("Taal").width(codeWidth), Place{Places::extra}};
}

// The weigh button doubles as the save button of a pick-up, with PgDn for both. It is not closed
// during a reading, unlike the containers button, whose data is part of what was checked.
// weighingHeld closes the weigh and close buttons while an edition is busy; cancelling stays
// possible, and its button shows even before a kind is chosen.
Layout tmqweeg::buttons()
{
    const auto hasKind = [this] { return isKind(record.wg_soort); };
    // For buttons that make sense only with a weight: a pick-up has neither the partial weighings
    // nor the close button, and ends by saving or cancelling.
    const auto weighs = [this, hasKind] { return hasKind() && !afhaling_produkten; };
    // For the buttons beside the main one. They are skipped by the Tab key, so that Tab leads from
    // the inputs to the weigh button.
    const auto aside = [this](const QString& name, const QString& caption, const Action& action) -> tmqbutton& {
        return button(caption, action).named(name).large().tabStop(false);
    };
    // The keys on two lines, each whole: on a narrow screen the buttons go onto a line of their own rather than
    // squeeze the hint.
    return Buttons{label([this, hasKind] {
                       // The hint names PgDn after what the button does at that moment, so it must
                       // follow the same condition as the caption of btnWeeg. Without a kind there
                       // is no weigh button, and the hint asks for a kind instead.
                       return hasKind() ? translated("F2: Opzoeken") + u'\n' +
                                              translated("PgDn: %1")
                                                  .arg(afhaling_produkten ? KiesTaal("_term.bewaren")
                                                                          : KiesTaal("_term.weeg"))
                                        : KiesTaal("weeg.Kies eerst een soort weging");
                   })
                       .named("lblHint")
                       .tone(Tone::Muted),
                   Place{Places::buttons},
                   button("Wijzig produkten", [this] { editProductLines(record); })
                       .named("buttonProdukten")
                       .large()
                       .visibleWhen([this] { return afhaling_produkten && sysvar.weeg_produkten; }),
                   aside("buttonContainers", "Containers", [this] { chooseContainers(record); })
                       .onlyIf(sysvar.qerna_containers_ingeven)
                       .visibleWhen(hasKind)
                       .enabledWhen([this] { return !isReading(); }),
                   aside("btnDeelweeg1", "$_term.weging1", [this] { deelweeg(Deel::First); })
                       .onlyIf(sysvar.deelweeg)
                       .visibleWhen(weighs),
                   aside("btnDeelweeg2", "$_term.weging2", [this] { deelweeg(Deel::Second); })
                       .onlyIf(sysvar.deelweeg)
                       .visibleWhen(weighs),
                   button({}, [this] { weeg(); })
                       .named("btnWeeg")
                       .as(btnWeeg)
                       .captionFrom([this] { return afhaling_produkten ? "$_term.bewaren" : "$_term.weeg"; })
                       .shortcut(Qt::Key_PageDown)
                       .primary()
                       .large()
                       .visibleWhen(hasKind)
                       .enabledWhen([this] { return !weighingHeld; }),
                   aside("btnAfsluiten", "$_term.afsluiten", [this] { afsluiten(); })
                       .icon("document-close")
                       .visibleWhen(weighs)
                       .enabledWhen([this] { return !weighingHeld; }),
                   aside("btnAnnuleren", "$_term.annuleren", [this] { annuleren(); }).icon("dialog-cancel").cancels()};
}

} // namespace quendral
