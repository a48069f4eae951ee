// "Update produkt wegingen": another incoming product for many soil weighings at once, repriced.

#include "editions/soil/form_names.h"
#include "editions/soil/soil_forms.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/rules/products/prices.h"

namespace quendral {
namespace {

/// What a run changed: the weighings updated, and those that another workstation held.
struct Replaced {
    // Together with the locked ones this adds up to the whole selection when a run gets to its
    // end.
    int updated = 0;
    int locked = 0;
};

// The fields hold the criteria of one run. OK calls run(), which checks them, lets replace()
// change the weighings that selection() describes, reports the counts and clears the fields for
// the next run.
class ProductReplacement final : public tmqform {
public:
    ProductReplacement() : tmqform("Update produkt wegingen") {}

private:
    // Both days belong to the period and both must be filled in.
    Date sel_datumvan, sel_datumtot;
    // The two products are required. The other fields only narrow the selection, and a blank one
    // sets no condition.
    QString sel_produkt_oud, sel_produkt_nieuw, sel_grond, sel_samenvoegproject, sel_klant, sel_stockageplaats;

    // The storage places on offer are those of the chosen sel_samenvoegproject, so that list
    // depends on the field and is built again from its value.
    Layout layout() override
    {
        return Column{
            label("Vervang voor alle wegingen van").bold(),
            Across{field("Periode", sel_datumvan).named("sel_datumvan").always(),
                   field("tot", sel_datumtot).named("sel_datumtot").always()},
            key("Het produkt", sel_produkt_oud, Praanv::lookup).named("sel_produkt_oud").always(),
            key("Door produkt", sel_produkt_nieuw, Praanv::lookup).named("sel_produkt_nieuw").always(),
            key("Grond", sel_grond, Grond::lookup).named("sel_grond").always(),
            key("Samenvoegproject", sel_samenvoegproject, Grond_samenvoegproject::lookup)
                .named("sel_samenvoegproject")
                .always(),
            choice("Stockageplaats", sel_stockageplaats, [this] { return storagePlaces(sel_samenvoegproject); })
                .named("sel_stockageplaats")
                .dependsOn([this] { return Value(sel_samenvoegproject); })
                .allowEmpty()
                .always(),
            key("Klant", sel_klant, Klpx::lookup).named("sel_klant").always(),
            okCancel([this] { return run(); })};
    }

    // Returns false on each path, after a refusal as well as after a finished run, so OK does not
    // close the form.
    bool run()
    {
        if (sel_datumvan.isEmpty() || sel_datumtot.isEmpty() || isBlank(sel_produkt_oud) ||
            isBlank(sel_produkt_nieuw)) {
            Dsp_Message(KiesTaal("_error.niet alle parameters ingevuld"), MessageKind::Error);
            return false;
        }
        // Each of these two is optional, but they exclude each other. The check stands before
        // replace(), so a refused combination changes nothing.
        if (!isBlank(sel_grond) && !isBlank(sel_samenvoegproject)) {
            Dsp_Message(KiesTaal("_error.parameters verkeerd"), MessageKind::Error);
            return false;
        }
        const Replaced done = replace();
        // Twelve updated and two held elsewhere read "Updates : 12 / Locked : 2" before
        // translation; without locked ones the second half is left out.
        QString report = translated("Updates : %1").arg(done.updated);
        if (done.locked != 0)
            report += " / " + translated("Locked : %1").arg(done.locked);
        Dsp_Message(report);
        // With the fields empty, pressing OK again stops at the first check instead of repeating
        // the run.
        sel_datumvan = sel_datumtot = Date();
        sel_produkt_oud.clear();
        sel_produkt_nieuw.clear();
        sel_grond.clear();
        sel_samenvoegproject.clear();
        sel_klant.clear();
        sel_stockageplaats.clear();
        refreshform();
        // The form stays open for the next run.
        return false;
    }

    Where<Weeg> selection() const
    {
        // The fixed part: incoming weighings of the old product whose second weighing falls within
        // the period. From 1 to 31 May takes in both the 1st and the 31st.
        Where<Weeg> where = col(&Weeg::wg_soort) == Soort::Aanvoer && col(&Weeg::wg_wg2adat) >= sel_datumvan &&
                            col(&Weeg::wg_wg2adat) <= sel_datumtot && col(&Weeg::wg_prod) == sel_produkt_oud;
        // Added only when filled in. Comparing with a blank value would pick the weighings that
        // have no soil instead of leaving the soil open. The same goes for the three conditions
        // below.
        if (!isBlank(sel_grond))
            where = where && col(&Weeg::wg_grond) == sel_grond;
        if (!isBlank(sel_samenvoegproject))
            where = where && col(&Weeg::wg_samenvoegproject) == sel_samenvoegproject;
        if (!isBlank(sel_klant))
            where = where && col(&Weeg::wg_klt) == sel_klant;
        if (!isBlank(sel_stockageplaats))
            where = where && col(&Weeg::wg_stockageplaats) == sel_stockageplaats;
        return where;
    }

    // Works on the criteria as they stand, so run() must have checked them and may clear them only
    // afterwards.
    Replaced replace() const
    {
        Replaced done;
        // The name is the same for all the weighings, so it is looked up once, ahead of the loop.
        const QString name = find(Praanv::code, sel_produkt_nieuw).value_or(Praanv()).av_oms;
        // The selection first: the weighings change the product that it selects on.
        const std::vector<Weeg> selected = Cursor(Weeg::wg2adat).where(selection()).all();
        for (Weeg wg : selected) {
            // The lock lives until the end of this pass and so covers the pricing and the update.
            // A weighing held elsewhere is reported by its number and counted, and the run goes on
            // with the next one.
            const std::optional<Lock> held = Lock::tryTake(wg);
            if (!held) {
                Dsp_Message(KiesTaal("_error.weging is in gebruik") + ' ' + wg.wg_nr);
                ++done.locked;
                continue;
            }
            // Priced for each weighing, since customer, site and soil project can differ between
            // them. The new product is passed directly because wg still carries the old one here.
            const Price price = prodPrijs({.soort = wg.wg_soort,
                                           .product = sel_produkt_nieuw,
                                           .customer = wg.wg_klt,
                                           .site = wg.wg_herkomst,
                                           .soilProject = wg.wg_grond});
            wg.wg_prod = sel_produkt_nieuw;
            wg.wg_prnam = name;
            // Amount and unit come from the same price and must be replaced together; a new amount
            // beside the old unit would mean a different price.
            wg.wg_prijs = price.goods.amount;
            wg.wg_eh = price.goods.unit;
            // One transaction per weighing: if a later one fails, those already updated stay
            // updated.
            transaction([&] { update(wg); });
            ++done.updated;
        }
        return done;
    }
};

} // namespace

void registerProductReplacement()
{
    registerForm<ProductReplacement>(forms::grondrecyclage_weeg_update);
}

} // namespace quendral
