/*
 * Keeps and reports stock: it books weighings on silos, stores corrections made by hand, and lists
 * what moved a product in a period. For that list, MovementSearch gathers movements from three
 * sources into one vector, which is then sorted by date, added to the starting stock and copied to
 * a memory table. GetProduktAantal() sets the sign of weighed quantities for both the silo and the
 * list, so that the two agree. Separate lookups total a concrete order and work out how much may
 * still be loaded.
 */
#include "weighing/rules/stock/stock.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "schema/order_beton.h"
#include "schema/silo.h"
#include "schema/voorraad_bewegingen.h"
#include "schema/weeg2.h"
#include "schema/weeg_produkten.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/parties.h"

namespace quendral {
namespace {

constexpr int generalFamily = 3;

// One line of the list, whatever its source. The quantity already has its sign, so a total is a
// plain sum.
struct Movement {
    QString type;
    Date date;
    QString info;
    Decimal quantity;
    QString id;
};

/// Gathers the movements of one product over one period.
struct MovementSearch {
    int family;
    QString product;
    Date from, to;
    std::vector<Movement> found{};

    // Takes the column as an operand because weighings and corrections keep their kind in
    // different tables.
    Condition isOfFamily(Operand soort) const
    {
        return family == 0 ? soort.in({Soort::Aanvoer, Soort::Afvoer}) : soort == family;
    }

    void add(const char* type, const Weeg& wg, Decimal quantity)
    {
        const QString party = incomingPartyIsCustomer() ? customerName(wg.wg_klt) : supplierName(wg.wg_lev);
        found.push_back({type, wg.wg_datum, party, GetProduktAantal(wg.wg_soort, quantity), wg.wg_code});
    }

    void addWeighings()
    {
        // The index range covers product and period; status and kind are filtered on top of it. An
        // open weighing does not count as a movement yet.
        const Condition counts = col(&Weeg::wg_status) == WeegStatus::Complete && isOfFamily(&Weeg::wg_soort);
        for (const Weeg& wg : Cursor(Weeg::produkt).range(Key(product, from), Key(product, to)).where(counts))
            add("WG", wg, wg.wg_netto);
    }

    void addProductLines()
    {
        // The lines are found by product but dated by their weighing, so their quantities are
        // gathered by id first and matched to the weighings of the period afterwards. It is a
        // multi-hash because one weighing can have several lines of the same product, and each
        // becomes a movement.
        QMultiHash<QString, Decimal> quantities;
        for (const Weeg_produkten& line : Cursor(Weeg_produkten::produkt).range(product))
            quantities.insert(line.wp_id, line.wp_aantal);
        // Without lines of this product, the walk through all weighings of the period is spared.
        if (quantities.isEmpty())
            return;
        for (const Weeg& wg : Cursor(Weeg::datum).range(from, to).where(col(&Weeg::wg_produkten_id) != "")) {
            for (const Decimal quantity : quantities.values(wg.wg_produkten_id))
                add("WP", wg, quantity);
        }
    }

    void addCorrections()
    {
        auto corrections = Cursor(Voorraad_bewegingen::produkt).range(Key(product, from), Key(product, to));
        // A correction is taken with the sign it was stored with, and does not pass through
        // GetProduktAantal().
        for (const auto& row : corrections.where(isOfFamily(&Voorraad_bewegingen::vb_soort)))
            found.push_back({"--", row.vb_datum, row.vb_info, row.vb_aantal, row.vb_id});
    }
};

} // namespace

void UpdateSilo(const Weeg& wg)
{
    if (wg.wg_status != WeegStatus::Complete || (wg.wg_soort != Soort::Aanvoer && wg.wg_soort != Soort::Afvoer))
        return;
    const QString code = productOf(wg).av_silo;
    // An outgoing load of 40000 gross and 15000 tare changes the silo by -25000. A product without
    // a silo, or with an unknown one, changes nothing.
    if (auto silo = code.isEmpty() ? std::nullopt : find(Silo::code, code))
        increment(*silo, &Silo::sl_voorr, GetProduktAantal(wg.wg_soort, wg.wg_bruto - wg.wg_tarra));
}

void addStockCorrection(int family, const QString& product, const StockCorrection& correction)
{
    Voorraad_bewegingen row;
    // Draws a new id until no stored row has it, since vb_id is the key that exists() looks up.
    do
        row.vb_id = UniqueFileName("V");
    while (exists(Voorraad_bewegingen::code, row.vb_id));
    row.vb_soort = family;
    row.vb_produkt = product;
    row.vb_datum = correction.date;
    row.vb_user = appl.user;
    row.vb_info = correction.description;
    row.vb_aantal = correction.quantity;
    insert(row);
}

StockMovements GetProduktVoorraadbewegingen(int family, const QString& product, Date from, Decimal startingStock,
                                            Date to)
{
    MovementSearch search{family, product, from, to.isEmpty() ? today() : to};
    search.addWeighings();
    if (family == generalFamily)
        search.addProductLines();
    search.addCorrections();
    // The sort must be stable: movements of one day then stay in the order in which they were
    // gathered, with weighings before product lines and corrections last.
    std::ranges::stable_sort(search.found, {}, &Movement::date);

    // The columns must keep the order in which the loop below passes its values. An open-ended
    // period and one with an end date use different table names.
    StockMovements result{startingStock,
                          MemoryTable(to.isEmpty() ? "sqlVoorraadBewegingen" : "sqlVoorraadBewegingen2", R"(
        type   text(2)        "Type"
        datum  date           "Datum"
        info   text(30)       "Info"
        netto  decimal(12,2)  "Netto"
        id     text(20)       "Code")")};
    for (const Movement& movement : search.found) {
        result.list.add({movement.type, movement.date, movement.info, movement.quantity, movement.id});
        // From a starting stock of 100, movements of 25 and -40 give 85.
        result.stock += movement.quantity;
    }
    return result;
}

Decimal GetProduktAantal(int soort, Decimal quantity)
{
    return soort == Soort::Afvoer || soort == Soort::Intern ? -quantity : quantity;
}

OrderTotal GetOrderTotaal(const QString& order)
{
    // An unknown order has 0 ordered, but weighings that name it are still added up.
    OrderTotal total{.ordered = find(Order_beton::code, order).value_or(Order_beton()).od_besteld};
    for (const Weeg& wg : Cursor(Weeg::beton).range(order))
        total.weighed += wg.wg_gwm3;
    return total;
}

Decimal TirveskTeBeladen(const QString& weighingNumber)
{
    const auto wg = find(Weeg2::nr, weighingNumber);
    if (!wg || wg->wg_badge.isEmpty())
        return 0;
    const Decimal asked = Decimal::leading(wg->wg_info3);
    const Decimal maximum = find(Badges::badge, wg->wg_badge).value_or(Badges()).bd_maxbrut;
    // A maximum of 0, which an unknown badge also gives, means no limit. With 30000 asked, a
    // maximum of 44000 and a wg_wg1a of 16000, the result is 28000.
    return maximum > 0 ? std::min(asked, maximum - wg->wg_wg1a) : asked;
}

} // namespace quendral
