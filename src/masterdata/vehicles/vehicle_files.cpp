/*
 * Defines the forms for trailers, drivers, containers and load limits, and registers each with a
 * search. Every form binds one record and lays its inputs over that record's fields. Trailers and
 * drivers go further: controledata() can refuse them on their dangerous-goods data, and
 * beforesave() empties the date on which they were reported. The load limits entered here are the
 * ones that takeLoadLimits() copies into a vehicle.
 */
#include "masterdata/form_names.h"
#include "masterdata/vehicles/vehicle_controls.h"
#include "masterdata/vehicles/vehicles.h"
#include "schema/chauffeur.h"
#include "schema/containers.h"
#include "schema/klpx.h"
#include "schema/laadmax.h"
#include "schema/tarra_oplegger.h"
#include "schema/transp.h"
#include "ui/data_forms.h"
#include "weighing/rules/access/adr.h"

namespace quendral {
namespace {

/// Trailers (oplegger) by number plate.
class TrailerForm final : public tmqdataform {
public:
    TrailerForm()
        : tmqdataform("Nummerplaat oplegger", Tarra_oplegger::lookup, {.actions = {.allowimportexport = false}})
    {
    }

private:
    Tarra_oplegger& r = bind<Tarra_oplegger>();

    Layout layout() override
    {
        // The date in to_gebruik is the end of the ADR certificate here, as its caption tells. The
        // reported date is read-only because beforesave() empties it.
        const Column papers{
            field(r.to_aanpassing),
            field("Controle op", r.to_controle),
            field(r.to_gemeld_op).readOnly(),
            Group{"ADR", check(r.to_adrcertificaat), field("Geldig tot", r.to_gebruik),
                  field(r.to_tankcode).mask("!-99-!-!")},
        };
        // The tag is checked through Tarra_oplegger::tagcode, so it is compared with the tags of
        // other trailers and not with those in the vehicle table. The number of compartments is
        // held between 0 and 99 by the spinner.
        return Column{
            masterKey("Nrplaat", r.to_code),
            Pages{Page{"Gegevens", field("gewicht", r.to_gewicht).unit("kg"),
                       key(r.to_trsp, Transp::lookup).named("keyTransporteur"),
                       spinner("Aantal kamers", r.to_kamers, 0, 99).named("spnTo_kamers"),
                       tagField(*this, r, Tarra_oplegger::tagcode)},
                  Page{"Controle", Columns{papers, expiryDates(*this, "Extra controlevelden vervaldata", r, "to_")}}}};
    }

    // A faulty tank code stops the trailer only when the certificate box is ticked; without a
    // certificate the answer is empty and the code is left as typed.
    QString controledata() override { return adrRefusal(r.to_adrcertificaat, ControleTankcode(r.to_tankcode)); }

    bool beforesave() override
    {
        // Emptied at every save, as for a vehicle, so that a trailer with something still due
        // counts as not yet reported.
        r.to_gemeld_op = {};
        return true;
    }
};

/// Drivers (chauffeur), with their papers.
class DriverForm final : public tmqdataform {
public:
    DriverForm() : tmqdataform("Chauffeurs", Chauffeur::lookup, {.actions = {.allowimportexport = false}}) {}

private:
    Chauffeur& r = bind<Chauffeur>();

    Layout layout() override
    {
        // The class in ch_klasse is what controledata() judges, together with the certificate box.
        // The date and the class can be filled in without that box, but then the class is not held
        // against the driver.
        const Column papers{
            Group{"ADR", check(r.ch_adrcertificaat), field("Geldig tot", r.ch_gebruik), field(r.ch_klasse)},
            field(r.ch_gemeld_op).readOnly()};
        return Column{
            masterKey("Chauffeur", r.ch_code),
            Pages{Page{"Gegevens", field(r.ch_naam).named("txtCh_naam")},
                  Page{"Controledata", Columns{papers, expiryDates(*this, "Extra controlevelden", r, "ch_")}}}};
    }

    // A new driver starts with the code as name, so a record saved without typing a name still
    // shows up in the search, where the name is the first column.
    void initvalues() override { r.ch_naam = r.ch_code; }

    QString controledata() override { return adrRefusal(r.ch_adrcertificaat, ControleKlasseChauffeur(r.ch_klasse)); }

    bool beforesave() override
    {
        // The driver, too, counts as not yet reported after each save.
        r.ch_gemeld_op = {};
        return true;
    }
};

/// Containers, whose empty weight is taken off a weighing. The unattended cycle keeps their status.
class ContainerForm final : public tmqdataform {
public:
    ContainerForm() : tmqdataform("Containers", Containers::lookup, {.actions = {.allowimportexport = false}}) {}

private:
    Containers& r = bind<Containers>();

    Layout layout() override
    {
        // The last weighing, its date and the status are read-only, since they are the outcome of
        // weighings and not of typing. The empty weight and the date of its adjustment can be
        // corrected by hand. This form has no controledata(), so the ADR data is recorded without
        // a check of its own.
        return Column{
            masterKey("Code", r.con_code),
            field(r.con_oms),
            field(r.con_gewicht).unit("Kg"),
            field("Aangepast op", r.con_gewicht_controle),
            Across{field("Laaste weging", r.con_weegfiche).readOnly(), field("Op", r.con_aangepast).readOnly()},
            field(r.con_status).readOnly(),
            key(r.con_klt, Klpx::lookup).named("keyKlant"),
            field(r.con_klt_containernr),
            Group{"ADR", check(r.con_adrcertificaat), field("Vervaldatum", r.con_gebruik),
                  field("Tech. keuring", r.con_techkeuring_geldigtot)},
        };
    }
};

/// The maximum loads (laadmax) that apply in a country.
class LoadLimitForm final : public tmqdataform {
public:
    LoadLimitForm()
        : tmqdataform("Maximum laadgewichten", Laadmax::lookup,
                      {.numbering = {.formfield = false}, .actions = {.allowimportexport = false}})
    {
    }

private:
    Laadmax& r = bind<Laadmax>();

    Layout layout() override
    {
        // A weight of zero means that the country sets no such limit, and a vehicle that takes the
        // code then keeps its own value. A weight above 99999 is judged only when a vehicle takes
        // the code, and the whole code is refused there. The last two inputs have the same
        // caption, so their tool tips tell the country name from the border crossings.
        return Column{masterKey("Code", r.lm_code),
                      field("max bruto kg", r.lm_max).unit("kg"),
                      field("max tarra kg", r.lm_maxtar).unit("kg"),
                      field("max netto kg", r.lm_maxnet).unit("kg"),
                      field("Omschrijving", r.ln_land).toolTip("Landnaam"),
                      field("Omschrijving", r.lm_grensovergangen).toolTip("Grensovergangen")};
    }
};

} // namespace

void registerVehicleFiles()
{
    registerForm<TrailerForm>(forms::tarra_oplegger);
    // The search runs by plate or by tag. The tag column uses the same tagWidth as the input on
    // the form, so a short number such as 42 corresponds to the stored 000042.
    registerSearch(forms::tarra_oplegger_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken tarra oplegger",
            .index = Tarra_oplegger::code,
            .columns = {column(&Tarra_oplegger::to_code).order(Tarra_oplegger::code),
                        column(&Tarra_oplegger::to_gewicht),
                        column(&Tarra_oplegger::to_tag).order(Tarra_oplegger::tagcode).nullleadpos(tagWidth)}};
    });

    registerForm<DriverForm>(forms::chauffeur);
    // The search is set on the code index, while the name column carries an order of its own
    // through Chauffeur::naam.
    registerSearch(forms::chauffeur_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken chauffeurs",
            .index = Chauffeur::code,
            .columns = {column("Chauffeur", &Chauffeur::ch_naam).order(Chauffeur::naam), column(&Chauffeur::ch_code)}};
    });

    registerForm<ContainerForm>(forms::containers);
    // The description comes first and can be sorted through Containers::oms; the empty weight is
    // shown so that containers with similar descriptions can be told apart.
    registerSearch(forms::containers_search, [] {
        return ColumnSearch{.caption = "Opzoeken containers",
                            .index = Containers::code,
                            .regfrm = "SRCON",
                            .columns = {column(&Containers::con_oms).order(Containers::oms),
                                        column("Code", Containers::lookup), column(&Containers::con_gewicht)}};
    });

    registerForm<LoadLimitForm>(forms::laadmax);
    // Only the gross maximum is listed. The tare and net limits of a code are seen on its form.
    registerSearch(forms::serlaadmax, [] {
        return ColumnSearch{.caption = "Opzoeken laadmaxima",
                            .index = Laadmax::code,
                            .regfrm = "SRLMX",
                            .columns = {column("Code", Laadmax::lookup), column("maximum", &Laadmax::lm_max),
                                        column(&Laadmax::ln_land)}};
    });
}

} // namespace quendral
