/*
 * Extends the base weighing screen with a soil project, a site and a processor, by overriding its
 * steps. The setters run the base step first and then do the site's part on the same record, so
 * that part works on what the base has left there. Changing either the project or the site ends in
 * a new price calculation.
 */
#include "weighing/screen/tmqweeg_qerna.h"

#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/verwerker.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/passage/checks.h"

namespace quendral {

Layout tmqweeg_qerna::layout()
{
    fill(Places::soil, alignedKey(record.wg_grond, Grond::lookup)
                           .named("keyGrond")
                           .as(keyGrond)
                           .dataform(QernaGrond(true))
                           .fills(record.wg_grwerf)
                           .changed([this] { soilProjectChanged(); }));
    fill(Places::site, alignedKey("Werf", record.wg_herkomst, Herkomst::lookup)
                           .named("keyWerf")
                           .as(keyWerf)
                           .visibleWhen([this] { return siteRoleOf(record.wg_soort).has_value(); })
                           .changed([this] { klant_berekenprijs(); }));
    // The setting gives both the caption and the condition: left blank, the screen has no
    // processor field.
    fill(Places::processor, alignedKey(sysvar.weeg_veld_verwerker, record.wg_verwerker, Verwerker::lookup)
                                .named("keyVerwerker")
                                .onlyIf(!isBlank(sysvar.weeg_veld_verwerker)));
    return tmqweeg::layout();
}

void tmqweeg_qerna::set_weegsoort(int soort)
{
    tmqweeg::set_weegsoort(soort);
    pointAtSite(*keyWerf, record);
}

void tmqweeg_qerna::set_weegsoort_init()
{
    tmqweeg::set_weegsoort_init();
    clearSites(record);
}

void tmqweeg_qerna::set_data()
{
    tmqweeg::set_data();
    fillSiteNames(record);
}

QString tmqweeg_qerna::siteForPrice() const
{
    return keyWerf->code();
}

QString tmqweeg_qerna::bewaren_controle()
{
    const QString refusal = tmqweeg::bewaren_controle();
    // The soil check runs once the base finds nothing to refuse, so the operator gets one refusal
    // at a time.
    return refusal.isEmpty() ? checkSoilWeighing(record) : refusal;
}

void tmqweeg_qerna::soilProjectChanged()
{
    // A code that is not found takes nothing over into the record, yet the price is still
    // calculated again.
    if (const auto project = find(Grond::code, record.wg_grond))
        takeSoilProject(record, *project, input_klantleverancier);
    klant_berekenprijs();
}

} // namespace quendral
