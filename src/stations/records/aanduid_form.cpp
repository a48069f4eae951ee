/*
 * Builds the form in which an indicator's record is edited, and registers it together with its
 * search window. layout() puts the key and type above seven pages, and each page method ties its
 * controls directly to fields of the one record r, so no code here copies values between screen
 * and record. The small helpers wire() and indicator() give coil numbers, register numbers and
 * references to other indicators the same look on all pages. controledata() holds the one check
 * that spans two fields.
 */
#include "devices/frames/modbus.h"
#include "lib/appl/appl.h"
#include "schema/aanduid.h"
#include "schema/klpx.h"
#include "schema/outputs.h"
#include "schema/printers.h"
#include "schema/tickets.h"
#include "stations/form_names.h"
#include "stations/records/device_choices.h"
#include "stations/records/records.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The kinds of indicator: which coil and register is which, and how their unattended cycle behaves.
class AanduidForm final : public tmqdataform {
public:
    AanduidForm() : tmqdataform("Gegevens aanduider", Aanduid::lookup, {.actions = {.allowcopy = true}}) {}

private:
    // The controls hold on to the fields of this record, which is why the helpers below take int&
    // and not a value. A helper that took a copy would show the number but lose what the user
    // enters.
    Aanduid& r = bind<Aanduid>();

    // The order of the page methods here is the order of the tabs. A new field needs a place in
    // one of those methods, or it cannot be edited in this form.
    Layout layout() override
    {
        // The type's description is shown a little narrower than its field; beside the dock of a screen of 1366
        // pixels the check goes below them.
        return Column{
            Columns{Column{Across{masterKey("Aanduider", r.ad_code), field("Type aanduider", r.ad_type).width(32)}},
                    Column{check("Controle weegbrug, geen weging uitvoeren", r.ad_controlewb)}},
            Pages{settingsPage(), coilsPage(), registersPage(), keypadPage(), cyclePage(), terminalPage(),
                  outputsPage()}};
    }

    /// A coil or register number; 0 means that it is not wired.
    tmqtextbox& wire(const QString& caption, int& number) { return field(caption, number).blankWhenZero().width(5); }
    // For fields whose caption is not given here. Width and blank zero must stay the same as in
    // the variant with a caption, since both kinds stand below each other in the same columns.
    tmqtextbox& wire(int& number) { return field(number).blankWhenZero().width(5); }

    // A reference to an indicator, picked from the list and not typed. It may be left empty,
    // because not every installation has a second indicator to refer to. The caption is empty
    // where a check in front of it already tells what it is for.
    tmqcombo& indicator(const QString& caption, int& number)
    {
        return choice(caption, number, indicatorChoices).allowEmpty().width(16);
    }

    Layout settingsPage()
    {
        // The mask leaves room for five digits, so the zero weight goes up to 99999 KG. The last
        // check, ad_volgdisplay, decides which of the two blocks below it is visible.
        const Columns general{
            Column{field("Pollingseenheid", r.ad_polling).unit("milliseconden"), field(r.ad_schaal).unit("KG")},
            Column{field(r.ad_nulgewicht).mask("99999").unit("KG"),
                   field("Time-out licht uit", r.ad_timeoutuit).unit("sec")},
            check(r.ad_volgdisplay)};
        // The two conditions are each other's opposite, so either the lane settings or the
        // master's coil and address are visible, and not both. They read r when they are called,
        // not when the page is built. Whoever changes one condition must change the other with it.
        return Page{"&Instellingen", general, laneSettings().visibleWhen([this] { return !r.ad_volgdisplay; }),
                    Group{"Coils & adressen zetten vanuit master GSE", wire("Coil overload", r.ad_osloverload),
                          wire("Adres gewicht", r.ad_adslgew)}
                        .visibleWhen([this] { return r.ad_volgdisplay; })};
    }

    // What belongs to the lane itself: buttons, barriers, lights and photocells. These controls
    // switch a function on; the coil numbers for barriers, lights and photocells are on
    // coilsPage().
    Layout laneSettings()
    {
        // Each row is one push button, with the barrier it opens and the indicator on which it
        // starts an input. The fields of the first row end in 1 and those of the second in 2. The
        // empty list leaves the matrix without headings.
        const Group buttons{"Instellingen",
                            Matrix{QStringList(),
                                   Across{check("Drukknop 1", r.ad_pushb1), check("Open slagboom 1", r.ad_bar1),
                                          check("Start input op GSE", r.ad_ipgsedk1), indicator("", r.ad_ipgse1)},
                                   Across{check("Drukknop 2", r.ad_pushb2), check("Open slagboom 2", r.ad_bar2),
                                          check("Start input op GSE", r.ad_ipgsedk2), indicator("", r.ad_ipgse2)}},
                            Across{check("Volg GSE aangesloten", r.ad_slave), indicator("", r.ad_slavegse)},
                            check("1° weging niet mogelijk", r.ad_nweeg1),
                            check("2de weging niet mogelijk", r.ad_nweeg2),
                            check("Tarraweging mogelijk", r.ad_tarweeg)};
        // The same four positions return in the group of light coils on coilsPage(): ad_lichtiv
        // here goes with ad_ilichtiv there.
        const Group lights{"Lichten", Across{check("In Vooraan", r.ad_lichtiv), check("In Achteraan", r.ad_lichtia),
                                             check("Uit Vooraan", r.ad_lichtuv), check("Uit Achteraan", r.ad_lichtua)}};
        Matrix cells(QStringList{"", "Melding indien niet actief"});
        // The field names are put together from text: for 3 they are ad_foto3 and ad_fotomess3.
        // The compiler does not check them, so after renaming such a field in the record this loop
        // must be changed by hand.
        for (const QString n : {"1", "2", "3", "4"})
            cells.add(Across{check("Fotocel " + n, {r, "ad_foto" + n}), field("", {r, "ad_fotomess" + n}).width(30)});
        // A photocell need not be wired to this indicator: it can be read from another one, or
        // from an input of a badge reader. Reader and input are two numbers from 0 to 9 that
        // belong together.
        const Group photocells{"Fotocellen", cells, indicator("Op aanduider", r.ad_adfcell),
                               Across{spinner("Op badgelezer", r.ad_fotocel_badge_reader, 0, 9).toolTip("Badgelezer"),
                                      spinner("Input", r.ad_fotocel_badge_input, 0, 9)}};
        return Columns{Column{buttons, lights}, photocells};
    }

    Layout coilsPage()
    {
        // Shared by two coils that do the opposite of each other during the cycle, one being
        // activated and the other de-activated.
        const QString cycleTip =
            "Coils wordt actief of de-actief gezet aan begin of einde vd cyclus (gewicht op display)";
        // Both status coils get the same short tip on the field and a longer one on the mark
        // beside it. The coil is passed by reference, so each call ties its own field.
        const auto autoStatus = [this](const QString& caption, int& coil) {
            return Across{
                wire(caption, coil)
                    .toolTip("Wordt geactiveerd na geldige weging, gedeactiveerd op 0-gewicht en bij start cyclus"),
                label("(?)")
                    .tone(Tone::Accent)
                    .toolTip("Na het uitvoeren van een automatische weging wordt de coil geactiveerd, bij nulgewicht "
                             "wordt hij opnieuw gedeactiveerd")};
        };
        const Column scale{wire("Coils starten op", r.ad_firstcoil),
                           wire("Stabiliteit", r.ad_ostab),
                           wire("Overload", r.ad_ooverl),
                           wire("Scale error", r.ad_oscale),
                           wire("Nul zetten", r.ad_izero),
                           wire(r.ad_itar),
                           wire("Display Bruto", r.ad_idspgw),
                           wire("Display Netto", r.ad_idspnw),
                           wire("Display Tarra", r.ad_idsptw),
                           wire("Gewicht tonen", r.ad_igewicht),
                           wire("Clear screen", r.ad_iclear),
                           wire("Ticket Afdrukken", r.ad_iptk)};
        // The coil of push button 2 stands here, but that of push button 1, ad_opushb1, is on
        // keypadPage(), because it starts the automatic cycle.
        const Column lane{wire("Slagboom 1", r.ad_obar1),
                          wire("Slagboom 2", r.ad_obar2),
                          wire(r.ad_istbar1),
                          wire(r.ad_istbar2),
                          wire(r.ad_ofoto1),
                          wire(r.ad_ofoto2),
                          wire(r.ad_ofoto3),
                          wire(r.ad_ofoto4),
                          wire(r.ad_opushb2),
                          wire("Start Ok/Cancel", r.ad_istokcancel),
                          wire("Bevestiging", r.ad_ook),
                          wire("Annuleren", r.ad_ocancel)};
        // The check beside the coil for a manual weighing belongs to that coil alone: it tells
        // whether zero weight switches it off again.
        const Column cycle{
            wire(r.ad_ireset),
            wire("Weegbrug vrij", r.ad_owbvrij),
            Across{wire("Na manuele wg", r.ad_omanwg), check("Deactiveren op nulgw", r.ad_omanda)},
            wire("Na 1st weging (autocyclus)", r.ad_autocyclus_1stwg),
            autoStatus("Auto status 1", r.ad_cautostatus1),
            autoStatus("Auto status 2", r.ad_cautostatus2),
            wire("Status cylus : Activeer coil tijdens cyclus", r.ad_oshowdisplay).toolTip(cycleTip),
            wire("Status cylus : De-Activeer coil tijdens cyclus", r.ad_oshowdisplay2).toolTip(cycleTip),
            Group{"Coils lichten",
                  Columns{Column{wire("In Vooraan", r.ad_ilichtiv), wire("In Achteraan", r.ad_ilichtia)},
                          Column{wire("Uit Vooraan", r.ad_ilichtuv), wire("Uit Achteraan", r.ad_ilichtua)}}}};
        return Page{"Modbus - &Coils", Columns{scale, lane, cycle}};
    }

    Layout registersPage()
    {
        // The first of these, ad_adgw, also decides whether controledata() demands a scale.
        const Group registers{"Registers",
                              wire("Bruto gewicht", r.ad_adgw),
                              wire("Tarra gewicht", r.ad_adtw),
                              wire(r.ad_addsp2),
                              wire(r.ad_addsp3),
                              wire(r.ad_addsp4),
                              wire("Remode display lijn 2", r.ad_adrdsp2),
                              wire("Remode display lijn 3", r.ad_adrdsp3),
                              wire("Remode display lijn 4", r.ad_adrdsp4),
                              wire("Status input", r.ad_adipstatus),
                              check("Niets naar displaylijnen sturen (650)", r.ad_gdsp)};
        // The Tab key passes over the check that turns the alibi memory on, so it is not reached
        // by accident while the numbers are filled in.
        const Group alibi{"Alibigeheugen",
                          check("Werken met Alibi-geheugen", r.ad_alibi).tabStop(false),
                          wire("Alibi gewicht opvragen", r.ad_calibiweging),
                          wire(r.ad_calibiweging_wis),
                          wire(r.ad_ralibivolgnummer),
                          wire(r.ad_ralibigewicht),
                          wire("Alibi datum/uur", r.ad_ralibidatumuur)};
        // Settings for particular plants, named in the captions. Among the register numbers stands
        // one field of another kind, ad_admorsenhovesilo, which refers to an indicator.
        const Group plant{"Installatie",
                          wire("Perwolden : Vochtigheid 1", r.ad_advocht1),
                          wire(r.ad_advocht2),
                          wire(r.ad_advocht3),
                          wire("Morsenhove : Gevraagd / silo", r.ad_admorsenhovegevraagd),
                          indicator("Aanduider silo", r.ad_admorsenhovesilo),
                          wire("Morsenhove : Weging Ok", r.ad_owaitok)};
        return Page{"Modbus - &Registers", Columns{registers, alibi, plant}};
    }

    Layout keypadPage()
    {
        // Characters of the customer's name beside his code: the matrix then stands beside the dock.
        constexpr int customerNameWidth = 22;
        // Fills a place in a row that has no field there. Cells are placed by their order, so
        // without it the next ones would move to the left, under the wrong heading.
        const auto none = [this] { return Layout(label("")); };
        // The caption is empty because the heading of the column and the first cell of the row
        // tell what the number is.
        const auto cell = [this](int& number) { return Layout(wire("", number)); };
        // A row may stop early, as with the product, which has a register and a coil but no byte
        // count or condition. The origin or destination has a condition only, so three empty cells
        // bring its customer key under the fifth heading.
        const Matrix inputs{
            QStringList{"", "REGISTER", "COIL", "BYTES", "VOORWAARDE"},
            Across{check("Input m³", r.ad_m3), cell(r.ad_adipm3), cell(r.ad_istm3), cell(r.ad_ipm3bt)},
            Across{check("Werf - vrije ingave", r.ad_werf), cell(r.ad_adipwrf), cell(r.ad_istwrf), cell(r.ad_ipwfbt)},
            Across{check("Input klant", r.ad_klant), cell(r.ad_adipklt), cell(r.ad_istklt), cell(r.ad_ipkltbt),
                   choice("Firma", r.ad_ipklt_firma, firmChoices).allowEmpty()},
            Across{check("Oorsprong of bestemming", r.ad_oorsprongbestem), none(), none(), none(),
                   key("Klant", r.ad_ipwerf_klant, Klpx::lookup).descriptionWidth(customerNameWidth)},
            Across{check("Input oorsprong", r.ad_oorsprong), cell(r.ad_adipoorsp), cell(r.ad_istoorsp)},
            Across{check("Input produkt", r.ad_produkt), cell(r.ad_adipprod), cell(r.ad_istprod)},
            Across{label("Identificatie (nrplaat)"), cell(r.ad_adipnr), cell(r.ad_istinput)},
            Across{label("Reset ingave"), none(), cell(r.ad_irsinput)}};
        return Page{"&Ingaves", inputs,
                    Across{check("Geen bevestiging vragen", r.ad_bevkl),
                           check("Input via badgenr (anders nrplaat)", r.ad_badgeip),
                           check("Alfanumeriek input (software GSE 657)", r.ad_alfainput)},
                    Group{"AUTOMATISCHE CYCLUS", wire("Drukknop 1 (start cyclus)", r.ad_opushb1)}};
    }

    Layout cyclePage()
    {
        // Printer and ticket are keys of records in their own tables, looked up there, so both
        // have to exist before they can be chosen here.
        return Page{"&Auto. cyclus",
                    Group{"Instellingen automatische cyclus", label("Instellingen voor afdruk van ticket"),
                          key(r.ad_printer, Printers::lookup), key(r.ad_ticket, Tickets::lookup)}};
    }

    Layout terminalPage()
    {
        // Site and product have a number that tells at which weighing they are asked. The
        // container has two separate checks below instead, one for each weighing.
        const auto weighing = [this](int& which) {
            return Layout(spinner("Weging", which, 0, 9).toolTip("1 eerste weging, 2 tweede weging, 3 beide"));
        };
        return Page{"Ingaves &badge",
                    Group{"Instellingen ingaves automatische cyclus via badge",
                          Matrix{QStringList(), Across{check("Input werf", r.ad_bdwerf), weighing(r.ad_bdwerf_weging)},
                                 Across{check("Input produkt", r.ad_bdprod), weighing(r.ad_bdprod_weging)}},
                          check("Input CMR nr", r.ad_bdcmr), check("Input paswoord", r.ad_bdpaswoord),
                          check("Input klant", r.ad_bdklant), check("Input silo", r.ad_bdsilo),
                          check("Input produkt hoeveelheid", r.ad_bdhoev),
                          check("Info 1 (container Pontel)", r.ad_bdinfo1), check("Input transporteur", r.ad_bdtransp),
                          check("Input ordernummer / lotnummer", r.ad_bdorder),
                          check("Input container (1st weging)", r.ad_bdcontainer1),
                          check("Input container (2de weging)", r.ad_bdcontainer2)}};
    }

    Layout outputsPage()
    {
        // The list of output schemes is made from the Outputs records, pairing op_code with
        // op_naam, so a new scheme needs no change here.
        return Page{
            "Sturing", choice(r.ad_badgelezer, readerChoices).allowEmpty(),
            spinner(r.ad_badge_output_nulgewicht, 0, 999),
            choice("Standaard schema sturing outputs", r.ad_outputs, rowsOf(&Outputs::op_code, &Outputs::op_naam))
                .allowEmpty()};
    }

    QString controledata() override
    {
        // An indicator without a register for the gross weight may keep a scale of 0. With one, a
        // scale of 0 would turn a reading of 12340 into 0, so the message is returned; an empty
        // text means that there is no objection.
        const bool hasWeight = r.ad_adgw >= modbus::firstRegister;
        return hasWeight && r.ad_schaal.isZero() ? translated("De schaal mag niet 0 zijn : elk gewicht zou 0 worden")
                                                 : "";
    }
};

} // namespace

void registerIndicatorRecords()
{
    registerForm<AanduidForm>(forms::aanduid);
    // The search is described in a function, so its columns are put together when that is called
    // and not at registration. It starts on the index by code, and the type column brings an index
    // of its own to sort by.
    registerSearch(forms::seraand, [] {
        return ColumnSearch{.caption = "Opzoeken aanduiders",
                            .index = Aanduid::code,
                            .regfrm = "SRAAND",
                            .columns = {column(Aanduid::lookup), column(&Aanduid::ad_type).order(Aanduid::type)}};
    });
}

} // namespace quendral
