/*
 * Judges a weighing against the settings and master records, without changing it. The two checks
 * stop at the first objection, so their order decides which text the user sees when several apply.
 * The warnings and the bad-payer mark stand apart from them and leave the decision to the caller.
 */
#include "weighing/rules/passage/checks.h"

#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/codes/parties.h"
#include "schema/codes/products.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/prttkt.h"
#include "schema/silo.h"
#include "schema/verwerker_producten.h"
#include "schema/weeg.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/row_of.h"

namespace quendral {
namespace {

bool siloRefusesProduct(const Weeg& wg)
{
    const Silo silo = rowOf<Silo>(wg.wg_silo);
    // A silo that checks its product also refuses a weighing without one.
    return silo.sl_controle_product && (wg.wg_prod.isEmpty() || wg.wg_prod != silo.sl_prod);
}

bool isOfOtherFirm(const Weeg& wg, int firm)
{
    // Firm 0 belongs to every firm: a weighing of firm 2 accepts a product of firm 0 or 2 and
    // refuses one of firm 3.
    return wg.wg_firma != 0 && firm != 0 && firm != wg.wg_firma;
}

} // namespace

QString checkWeighing(const Weeg& wg)
{
    if (wg.wg_soort == 0)
        return KiesTaal("weeg.Kies eerst een soort weging");
    if (siloRefusesProduct(wg))
        return KiesTaal("weeg.Produkt niet ok");
    const Product product = productOf(wg);
    // The customer's firm counts only when the setting asks for it; the product's firm is compared
    // regardless.
    if ((sysvar.firma_klant_selectie && isOfOtherFirm(wg, rowOf<Klpx>(wg.wg_klt).kl_firma)) ||
        isOfOtherFirm(wg, product.av_firma))
        return KiesTaal("weeg.firma niet correct");
    if (product.av_buiten_gebruik)
        return KiesTaal("weeg.produkt is buiten gebruik");
    const QString expired = ControleAdr({wg.wg_nrplaat, wg.wg_nrplaat_oplegger, wg.wg_chauffeur, wg.wg_container1});
    if (!expired.isEmpty())
        return KiesTaal(expired);
    // A product without a unit passes; only a filled unit other than the cubic metre is refused.
    if (wg.wg_wgm3 && !product.av_eh.isEmpty() && product.av_eh != PriceUnit::CubicMetre)
        return translated("Eenheid produkt is ongeldig (geen m3)");
    return {};
}

QString checkSoilWeighing(const Weeg& wg)
{
    if (rowOf<Grond>(wg.wg_grond).gr_buiten_gebruik)
        return translated("Grond is buiten gebruik");
    if (rowOf<Klpx>(wg.wg_klt).kl_klstatus == PartyStatus::OutOfUse)
        return KiesTaal("_weeg.klant is buiten gebruik");
    // Approval is kept per kind of weighing, so one for incoming goods doesn't cover outgoing
    // ones. Without a processor or a product there is nothing to compare.
    if (!wg.wg_verwerker.isEmpty() && !wg.wg_prod.isEmpty() &&
        !exists(Verwerker_producten::code, wg.wg_soort, wg.wg_verwerker, wg.wg_prod))
        return translated("Verwerker heeft geen goedkeuring voor werken van dit product");
    return {};
}

QStringList logoWarnings(const Weeg& wg)
{
    if (wg.wg_prod.isEmpty())
        return {};
    const Prttkt setting = rowOf<Prttkt>(wg.wg_instprt);
    const Product product = productOf(wg);
    QStringList warnings;
    // Both logos are tested separately, so a setting with two logos can give two warnings.
    if (setting.pt_logo1 && !product.av_logo1)
        warnings << KiesTaal("weeg.afdrukinstelling mag enkel gebruikt worden met logo1");
    if (setting.pt_logo2 && !product.av_logo2)
        warnings << KiesTaal("weeg.afdrukinstelling mag enkel gebruikt worden met logo2");
    return warnings;
}

bool hasBadPayer(const Weeg& wg)
{
    // The customer's mark counts for every kind, the origin's for incoming weighings only.
    return rowOf<Klpx>(wg.wg_klt).kl_rvl1 ||
           (wg.wg_soort == Soort::Aanvoer && rowOf<Herkomst>(wg.wg_herkomst).hk_melding_slechte_betaler);
}

} // namespace quendral
