/*
 * Adds key inputs for soil, site and processor to the weighing card, bound to fields of the shared
 * record `r`. Changing site or processor recalculates the price; changing soil loads the soil
 * project. layout() has to run first, because it sets `keyWerf`, which set_weegsoort() and
 * siteForPrice() dereference without a check.
 */
#include "lib/settings/sysvar.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/verwerker.h"
#include "weighing/card/tmqweegfiche.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/passage/defaults.h"

namespace quendral {

Layout tmqweegfiche_qerna::layout()
{
    const auto reprice = [this] { klant_berekenprijs(); };
    tmqkeyinput& soil = alignedKey(r.wg_grond, Grond::lookup).named("keyGrond");
    tmqkeyinput& site = alignedKey("Werf", r.wg_herkomst, Herkomst::lookup).named("keyWerf").as(keyWerf);
    tmqkeyinput& processor = alignedKey(sysvar.weeg_veld_verwerker, r.wg_verwerker, Verwerker::lookup);
    fill(Places::soil, soil.dataform(QernaGrond(true)).fills(r.wg_grwerf).changed([this] { soilProjectChanged(); }));
    fill(Places::site, site.changed(reprice).visibleWhen([this] { return siteRoleOf(r.wg_soort).has_value(); }));
    fill(Places::processor,
         processor.named("keyVerwerker").changed(reprice).onlyIf(!isBlank(sysvar.weeg_veld_verwerker)));
    return tmqweegfiche::layout();
}

void tmqweegfiche_qerna::set_weegsoort(int soort)
{
    tmqweegfiche::set_weegsoort(soort);
    // Comes after the base call, so the site input is pointed by the record as the base left it
    // for the new kind.
    pointAtSite(*keyWerf, r);
}

void tmqweegfiche_qerna::set_weegsoort_init()
{
    tmqweegfiche::set_weegsoort_init();
    clearSites(r);
    r.wg_grond.clear();
}

void tmqweegfiche_qerna::set_data()
{
    tmqweegfiche::set_data();
    fillSiteNames(r);
}

QString tmqweegfiche_qerna::siteForPrice() const
{
    return keyWerf->code();
}

void tmqweegfiche_qerna::soilProjectChanged()
{
    // A code without a soil project leaves the record alone. The load is taken as Soort::Aanvoer,
    // whatever kind `r` has.
    if (const auto project = find(Grond::code, r.wg_grond))
        takeSoilProjectLoad(r, *project, input_klantleverancier, Soort::Aanvoer);
}

} // namespace quendral
