/*
 * Prints orders together with the weighings booked on them. rows() first copies the relevant
 * weighings into an indexed memory table, then joins the selected orders to it by order number.
 * The selection fields narrow the orders; of these only the order number also narrows the
 * weighings that are read.
 */
#include "printing/print_forms.h"
#include "schema/codes/orders.h"
#include "schema/klpx.h"
#include "schema/orders.h"
#include "schema/weeg.h"
#include "weighing/form_names.h"
#include "weighing/lists/register_lists.h"
#include "weighing/lists/selection_text.h"

namespace quendral {
namespace {

/// Orders with what was weighed on them. Its argument is an order number.
class OrderList final : public tmqmultiprint {
public:
    OrderList() : tmqmultiprint("Afdrukken orderlijst") { lists = {{"Orderlijst", "orders"}}; }

private:
    // Left empty, neither of them restricts the list.
    QString m_order, m_customer;
    Date m_from, m_to;
    bool m_onlyOpen = false;

    // The argument fills the order field before the dialog shows it, so the user can still change
    // or clear it.
    bool initvar() override
    {
        m_order = parameter(1).text();
        return true;
    }

    Layout selectie() override
    {
        return Column{
            key("Order", m_order, Orders::lookup).named("sel_order"),
            key("Klant", m_customer, Klpx::lookup).named("sel_klant"),
            Across{field("Periode", m_from).named("sel_periode_van"), field("tot", m_to).named("sel_periode_tot")},
            check("Enkel orders die nog openstaan", m_onlyOpen).named("sel_enkel_open")};
    }

    // Starts from all real orders from the start date on, and each field that was filled in adds a
    // condition; they all have to hold. The placeholder dummyOrder is left out even when it is
    // asked for by number.
    Cursor<Orders> selectedOrders() const
    {
        auto selected = Cursor<Orders>().where(col(&Orders::od_nr) != dummyOrder && col(&Orders::od_dat) >= m_from);
        if (!m_to.isEmpty())
            selected.where(col(&Orders::od_dat) <= m_to);
        if (!m_order.isEmpty())
            selected.where(col(&Orders::od_nr) == m_order);
        if (!m_customer.isEmpty())
            selected.where(col(&Orders::od_klt) == m_customer);
        if (m_onlyOpen)
            selected.where(col(&Orders::od_afgesloten) == false);
        return selected;
    }

    /// No index has the weighings by order, so they are read once for all orders.
    MemoryTable weighingsByOrder() const
    {
        // The join in rows() needs the index perorder, which is why the weighings go into a table
        // of their own.
        const MemoryTable weighed("curGewogen", R"(
            wg_order    text(30)
            wg_nr       text(6)        "Weegnr"
            wg_wg2adat  date           "Datum"
            wg_netres   decimal(11,2)  "Gewicht"
            index perorder (wg_order))");
        // With an order chosen only its weighings are read, else those that carry any order
        // number. Weighings of orders outside the customer, period or open selection are read too,
        // but find no partner in the join.
        const Condition onOrder = m_order.isEmpty() ? col(&Weeg::wg_order) != "" : col(&Weeg::wg_order) == m_order;
        const MemoryTable found =
            gather(Query(Cursor<Weeg>()).where(onOrder).select({"wg_order", "wg_nr", "wg_wg2adat", "wg_netres"}));
        // The fields selected above match the columns of the table, so a row can be added as it
        // is.
        forEachRow(found, [&](const Row& wg) { weighed.add(wg); });
        return weighed;
    }

    ReportData rows() override
    {
        // Has to be filled before the query is built and stay in scope until gather has read it.
        const MemoryTable weighed = weighingsByOrder();
        // Orders is joined to itself on its number just to give its fields their cur_ names. The
        // second left join keeps orders without weighings, with empty weighing columns. The
        // delivered quantity is the one stored in the order, not a sum of the weighings read here.
        Query lines = Query(selectedOrders())
                          .leftJoin(Orders::code, {"od_nr"},
                                    {"od_nr as cur_order", "od_oms as cur_oms", "od_dat as cur_orderdatum",
                                     "od_klt as cur_klt", "od_klnam as cur_klnaam", "od_max as cur_gevraagd",
                                     "od_gewogen as cur_geleverd", "od_afgesloten as cur_afgesloten"})
                          .leftJoin(weighed.index("perorder"), {"od_nr"},
                                    {"wg_nr as cur_weegnr", "wg_wg2adat as cur_weegdatum", "wg_netres as cur_gewicht"});
        titel_filter = SelectionText()
                           .value("Order", m_order)
                           .value("Klant", m_customer)
                           .period(m_from, m_to)
                           .option("Enkel orders die nog openstaan", m_onlyOpen);
        return gather(lines, "curOrders");
    }
};

} // namespace

void registerOrderList()
{
    registerForm<OrderList>(forms::orders_print);
}

} // namespace quendral
