/*
 * Defines the entry form for orders and a search over the same table, and registers both. The
 * customer key fills the customer's name into the order itself, and the search lists that stored
 * name without a column from the customer table.
 */
#include "schema/orders.h"
#include "schema/klpx.h"

#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The orders that unattended weighings are counted against. Only the cycle adds to what has been weighed.
class OrderForm final : public tmqdataform {
public:
    OrderForm() : tmqdataform("Orders", Orders::lookup) {}

private:
    Orders& r = bind<Orders>();

    Layout layout() override
    {
        return Column{masterKey(r.od_nr).mask("99999999"),
                      field(r.od_oms),
                      field(r.od_dat),
                      key(r.od_klt, Klpx::lookup).fills(r.od_klnam),
                      field(r.od_max).unit("kg"),
                      field(r.od_gewogen).unit("kg").readOnly(),
                      check(r.od_afgesloten)};
    }

    // The date is a proposal: the field stays open for editing.
    void initvalues() override { r.od_dat = today(); }
};

} // namespace

void registerOrders()
{
    registerForm<OrderForm>(forms::orders);

    registerSearch(forms::serorders, [] {
        ColumnSearch search = codeFirstSearch("Opzoeken orders", "SRORD", Orders::oms);
        // Inserted at the end, so that the columns supplied by codeFirstSearch() stay in front. Of
        // the three added, only the customer's name is given a sort order.
        search.columns.insert(search.columns.end(), {column("Klant", &Orders::od_klnam).order(Orders::klant),
                                                     column(&Orders::od_max), column(&Orders::od_gewogen)});
        return search;
    });
}

} // namespace quendral
