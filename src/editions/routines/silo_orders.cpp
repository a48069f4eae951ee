/*
 * Checks a card's loading order field by field and returns the first refusal, or an empty text
 * when the card may pass.
 */
#include "editions/routines/silo_orders.h"

#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "weighing/rules/products/product.h"

namespace quendral {

QString checkLoadingOrder(const Badges& card)
{
    if (isBlank(card.bd_identificatie))
        return {};
    if (isBlank(card.bd_prod))
        return translated("Produkt niet ingevuld");
    if (card.bd_soort == Soort::Afvoer && prodInfo(ProdInfo::SiloNumber, card.bd_soort, card.bd_prod).isEmpty())
        return translated("Silonummer niet ingevuld");
    // The weight asked is kept as text in bd_info3 and read as a number, so "0" is refused.
    return xVAL(card.bd_info3).isZero() ? translated("Gevraagd gewicht niet ingevuld") : QString();
}

} // namespace quendral
