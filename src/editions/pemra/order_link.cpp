/*
 * Ties a weighing to an order of the customer's system: it tells whether the order is in use,
 * copies the order's data to the weighing, and writes the weighing's code back on the order. The
 * first steps only fill records in memory; linkOrder is the one that changes a stored row, and it
 * needs the weighing's final code.
 */
#include "editions/pemra/order_link.h"

#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/pemra_orders.h"
#include "schema/pemra_weeg_orders.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"

namespace quendral {

std::optional<QString> weighingUsing(const Pemra_orders& order)
{
    if (isBlank(order.io_weegcode))
        return std::nullopt;
    const std::optional<Weeg> weighing = find(Weeg::code, order.io_weegcode);
    return weighing ? weighing->wg_nr : QString();
}

QString takeOrder(Weeg& wg, Pemra_weeg_orders& details, const Pemra_orders& order)
{
    wg.wg_klt = order.io_klant;
    wg.wg_bestem = order.io_bestemming;
    details.wg_order_aanmaak_datum = order.io_aanmaak_datum;
    details.wg_order_levering_datum = order.io_levering_datum;
    details.wg_order_inco = order.io_inco;
    details.wg_order_hoeveelheid_besteld = order.io_hoeveelheid_besteld;
    details.wg_order_opdracht = order.io_opdracht;
    details.wg_order_bestelnummer = order.io_bestelnummer;

    std::vector<Prafvoer> products;
    for (const Prafvoer& product : Cursor(Prafvoer::code).where(col(&Prafvoer::av_vedizizu) == order.io_produkt))
        products.push_back(product);
    // Only a single match is accepted. With none or with several the product is emptied, so that
    // one from an earlier order cannot stay on the weighing.
    if (products.size() == 1) {
        wg.wg_prod = products.front().av_code;
        return {};
    }
    wg.wg_prod.clear();
    return translated("Geen of meerdere produkten gekoppeld aan produkt %1").arg(order.io_produkt.trimmed());
}

// The document checks are not touched, as they are not copied from the order either.
void clearOrderDetails(Pemra_weeg_orders& details)
{
    details.wg_order_aanmaak_datum = details.wg_order_levering_datum = {};
    details.wg_order_inco.clear();
    details.wg_order_opdracht.clear();
    details.wg_order_bestelnummer.clear();
    details.wg_order_hoeveelheid_besteld = 0;
}

void linkOrder(const Weeg& wg)
{
    if (isBlank(wg.wg_order))
        return;
    std::optional<Pemra_orders> order = find(Pemra_orders::code, wg.wg_order);
    // An order that already points to this weighing needs no lock and no update, so saving the
    // weighing again costs nothing. A link to another weighing is replaced by this one.
    if (!order || order->io_weegcode == wg.wg_code)
        return;
    const std::optional<Lock> lock = Lock::tryTake(*order);
    if (!lock)
        return;
    order->io_weegcode = wg.wg_code;
    update(*order);
}

} // namespace quendral
