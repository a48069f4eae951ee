/*
 * Builds the forms for silos and for the places that outgoing material comes from, and registers
 * them with their searches. Both silo forms come from one class: the value given to its
 * constructor decides which fields the layout contains and how far some numbers may run. The forms
 * edit a bound record, whereas the searches describe their columns and sort orders by the members
 * of the record type.
 */
#include "masterdata/copied_name.h"
#include "masterdata/form_names.h"
#include "masterdata/sites/sites.h"
#include "schema/locaties.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/silo.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// Silos, with their product, their stock and the numbers by which the unattended cycle works their loader.
class SiloForm final : public tmqdataform {
public:
    // `One` gives a silo a single product and the check "Controle product"; `PerKind` leaves out
    // that check and adds the keys into `Praanv` and `Prafvoer`.
    enum class Products { One, PerKind };

    explicit SiloForm(Products products) : tmqdataform("Silo's", Silo::lookup), m_perKind(products == Products::PerKind)
    {
    }

private:
    Silo& r = bind<Silo>();
    // `layout()` reads this for its conditions and limits, so it must have its value before the
    // layout is built; the constructor sets it.
    bool m_perKind;

    Layout layout() override
    {
        // The limit applies to both coil numbers: 999 with a product per kind, else 99. The silo
        // number itself stops at 99 in both variants, and all three spinners go down to -1.
        const int highestCoil = m_perKind ? 999 : 99;
        const QString blocked = m_perKind ? "Silo -1 : Silo is geblokkeerd" : "Silonummer -1 = Silo is geblokkeerd";
        return Column{
            masterKey("Silo nummer", r.sl_nr).mask("999999"),
            field(r.sl_oms),
            copyingName(key(m_perKind ? "$_term.produkt" : "Produkt", r.sl_prod, Produkt::lookup), r.sl_prodnaam),
            copyingName(key(r.sl_prav, Praanv::lookup), r.sl_pravnaam).onlyIf(m_perKind),
            copyingName(key(r.sl_praf, Prafvoer::lookup), r.sl_prafnaam).onlyIf(m_perKind),
            field(r.sl_voorr).mask("999999999.99").unit("Kg"),
            Across{spinner("Silonummer", r.sl_silonr, -1, 99).toolTip(blocked),
                   label("Silonummer dat wordt doorgestuurd bij automatische wegingen").tone(Tone::Muted)},
            spinner("Status detectie coil", r.sl_detectie_coil, -1, highestCoil),
            spinner("Status vrijgave coil", r.sl_toelating_coil, -1, highestCoil),
            check("Controle product", r.sl_controle_product).onlyIf(!m_perKind),
        };
    }
};

/// The places from which outgoing material is taken, with how much has gone.
class LocationForm final : public tmqdataform {
public:
    LocationForm() : tmqdataform("Locaties batch", Locaties::lookup) {}

private:
    Locaties& r = bind<Locaties>();

    Layout layout() override
    {
        return Column{masterKey("code", r.lc_code), field("Tot. afgevoerd", r.lc_gewicht).unit("kg"),
                      field("Maximum af te voeren", r.lc_maximum).unit("kg"),
                      check("Locatie buiten gebruik", r.lc_stop)};
    }
};

} // namespace

void registerStoragePlaces()
{
    // The constructor needs an argument, so each silo form is registered with a function that
    // makes it. `LocationForm` needs none and is registered by its type.
    registerForm(forms::silo, [] { return std::make_unique<SiloForm>(SiloForm::Products::One); });
    registerForm(forms::siloqerna, [] { return std::make_unique<SiloForm>(SiloForm::Products::PerKind); });
    // A column with `order` names the index that sorts the list by it. The stock column has none,
    // so it is shown without an order of its own.
    registerSearch(forms::sersilo, [] {
        return ColumnSearch{
            .caption = "Opzoeken silo's",
            .index = Silo::code,
            .regfrm = "SRSIL",
            .columns = {column(&Silo::sl_nr).order(Silo::code).nullleadpos(6), column(&Silo::sl_oms).order(Silo::oms),
                        column("Produkt", &Silo::sl_prodnaam).order(Silo::prodoms), column(&Silo::sl_voorr)}};
    });

    registerForm<LocationForm>(forms::locaties);
    registerSearch(forms::serlocaties, [] {
        return ColumnSearch{.caption = "Opzoeken locaties badge",
                            .index = Locaties::code,
                            .regfrm = "SRLOC",
                            .columns = {column(&Locaties::lc_code).order(Locaties::code), column(&Locaties::lc_stop)}};
    });
}

} // namespace quendral
