/*
 * Registers the form for vehicles, the printed list of their tares and the search by plate or tag.
 * The form edits one Tarra record, `r`, over three pages; choosing a load-limit code copies maxima
 * into that record, and the badge button stores a badge made from it. Before a save,
 * controledata() can refuse the record on its dangerous-goods data, and beforesave() empties the
 * date on which it was reported. The constructor names forms::prttarra as its print form, so the
 * list has to be registered under that same name.
 */
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/vehicles/vehicle_controls.h"
#include "masterdata/vehicles/vehicle_rules.h"
#include "masterdata/vehicles/vehicles.h"
#include "printing/print_forms.h"
#include "schema/badges.h"
#include "schema/chauffeur.h"
#include "schema/codes/vehicles.h"
#include "schema/klpx.h"
#include "schema/laadmax.h"
#include "schema/lvpx.h"
#include "schema/prttkt.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "stations/form_names.h"
#include "ui/data_forms.h"
#include "weighing/rules/access/adr.h"

namespace quendral {
namespace {

/// Vehicles by number plate, with their known tare (tarra), their papers and their load limits.
class TarraForm final : public tmqdataform {
public:
    TarraForm() : tmqdataform("Tarrabestand", Tarra::lookup, {.printing = {.afdform = forms::prttarra}}) {}

private:
    Tarra& r = bind<Tarra>();

    Layout layout() override { return Column{masterKey(r.tar_nrplaat), Pages{dataPage(), papersPage(), limitsPage()}}; }

    Layout dataPage()
    {
        // A driver code that is not in the driver table may stay, because of allowinvalidinput();
        // the customer and carrier keys do not have it. Those two also fill a name field in the
        // record, so the vehicle keeps the name beside the code. The badge button works only while
        // browsing and with a row present, since the badge takes over the plate and the carrier of
        // the current record.
        return Page{
            "Gegeven",
            field(r.tar_gewicht).unit("kg"),
            Across{field("Afmetingen", r.tar_lengte).unit("×"), field("", r.tar_breedte).unit("×"),
                   field("", r.tar_hoogte).unit("m")},
            field("Chauffeur", r.tar_chauffeur),
            key("Code chauffeur", r.tar_chauffeur_code, Chauffeur::lookup)
                .named("keyChauffeur")
                .mask(QString(18, u'!'))
                .narrowsTo(10)
                .allowinvalidinput()
                .editOnCreate(),
            key(r.tar_klt, Klpx::lookup).named("keyKlant").fills(r.tar_klnam),
            key(r.tar_trsp, Transp::lookup).fills(r.tar_trnam).keepsDescription(),
            key(r.tar_leverancier, Lvpx::lookup).named("keyLeverancier"),
            printSetting("Afdrukinstellingen").onlyIf(sysvar.newinstprt),
            check("Gegevens laatste weging overnemen", r.tar_gegevens_overnemen),
            button("Badge aanmaken", [this] { makeBadge(); })
                .named("btnBadgeAanmaken")
                .onlyIf(hasEdition())
                .editableIn(FormStatus::Browse)
                .enabledWhen([this] { return !nvtableempty(); })
                .shortcut(Qt::ALT | Qt::Key_B)
                .tabStop(false),
        };
    }

    Layout papersPage()
    {
        // The print setting is on this page in every installation and may be left empty. With
        // sysvar.newinstprt it is on the first page too, and both inputs edit tar_instprt.
        const Column papers{
            tagField(*this, r, Tarra::tagcode),
            choice(r.tar_type, {{VehicleType::Tractor, "Trekker"}, {VehicleType::Lorry, "Vrachtwagen"}})
                .named("cbxTypeVoertuig"),
            printSetting("$_term.afdruk").allowEmpty(),
            Group{"ADR", check(r.tar_adrcertificaat), field("Vervaldatum", r.tar_gebruik),
                  field("Tech. keuring", r.tar_techkeuring_geldigtot), field(r.tar_at)},
        };
        // The prefix "tar_" leads expiryDates() to the fields tar_controle_datum1 up to
        // tar_controle_datum10 of this record.
        const Column checks{
            field(r.tar_aanpassing),
            field("Controle op", r.tar_controle),
            field(r.tar_gemeld_op).readOnly(),
            expiryDates(*this, "Extra controlevelden vervaldata", r, "tar_"),
        };
        return Page{"Controledata", Columns{papers, checks}};
    }

    Layout limitsPage()
    {
        return Page{
            "Maximum gewichten",
            field("Max. bruto kg", r.tar_maxbrut),
            field("Max. net kg", r.tar_maxnet),
            field("Max. tar kg", r.tar_maxtar),
            check("1st weging", r.tar_controlewg1).tabStop(false),
            check("2de weging", r.tar_controlewg2).tabStop(false),
            check(r.tar_controle_overschreden).tabStop(false),
            key(r.tar_landlaad, Laadmax::lookup).dataform({}).changed([this] {
                // A chosen code overwrites the maxima typed above wherever it has a limit of its
                // own. If takeLoadLimits() returns a text, passes() makes it a refusal of the
                // code, and the maxima are still as they were.
                return passes(takeLoadLimits(r, r.tar_landlaad));
            }),
        };
    }

    tmqcombo& printSetting(const QString& caption)
    {
        return choice(caption, r.tar_instprt, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam)).named("cboAfdrukInst");
    }

    void makeBadge()
    {
        if (!confirm(KiesTaal("_systeem.badge aanmaken ?")))
            return;
        // createBadge(r) runs before the form opens, so the badge is already stored when the user
        // sees it, and closing the form does not undo it.
        DoForm(forms::weeg_badgekaart, {.code = createBadge(r), .edit = true, .focus = &Badges::bd_taal});
    }

    // ControleTypeVoertuig() is called for a vehicle without a certificate too; adrRefusal() then
    // drops its answer.
    QString controledata() override { return adrRefusal(r.tar_adrcertificaat, ControleTypeVoertuig(r.tar_at)); }

    /// The expiry mail reports the vehicle again if anything is still due.
    bool beforesave() override
    {
        // Happens at every save, also when no expiry date was touched.
        r.tar_gemeld_op = {};
        return true;
    }
};

/// Prints the vehicles with their tares.
class TarraList final : public tmqmultiprint {
public:
    TarraList()
    {
        lists = {{"lijst tarra's", "tarras"}};
        orders = {{"nrplaat", {&Tarra::tar_nrplaat}}};
    }

private:
    ReportData rows() override { return gather(query(Cursor(Tarra::code)), "sqltarra"); }
};

} // namespace

void registerTarra()
{
    registerForm<TarraForm>(forms::tarra);
    registerForm<TarraList>(forms::prttarra);
    // The columns with an order() name an index, so the list can run by plate or by tag. Tags are
    // stored with leading zeros, 42 as 000042, hence nullleadpos(tagWidth), the same width to
    // which settleTag() pads.
    registerSearch(forms::sertar, [] {
        return ColumnSearch{
            .caption = "Opzoeken tarra",
            .index = Tarra::code,
            .columns = {column(&Tarra::tar_nrplaat).order(Tarra::code), column("Tarra", &Tarra::tar_gewicht),
                        column("Aanpassing", &Tarra::tar_aanpassing), column("Gebruik", &Tarra::tar_gebruik),
                        column(&Tarra::tar_auto), column(&Tarra::tar_tag).order(Tarra::tagcode).nullleadpos(tagWidth)}};
    });
}

} // namespace quendral
