/*
 * Prints an order from rows in a test database and checks its VAT groups and discount row. The
 * fixture supplies the VAT list, the customer and one section, while the test adds the header
 * itself before it prints. Header, section and lines are tied together by order number 00000001.
 */
#include "invoicing/rules/order_print.h"
#include "lib/appl/code_lists.h"
#include "schema/f_dopx.h"
#include "schema/f_ropx.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct OrderPrintTest : DossierTest {
    OrderPrintTest()
    {
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}, {"Leeggoed", "L"}};
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_t", "N"}});
        addRow("f_ropx", {{"ro_nr", "00000001"}, {"ro_rnr", "000020"}, {"ro_oms", "Standaardrubriek"}});
    }

    static void line(const QString& det, Fields fields)
    {
        // The test's fields are set after these defaults and win over them.
        F_dopx row = recordOf<F_dopx>({{"do_nr", "00000001"}, {"do_rnr", "000020"}, {"do_oms", "Zand"}});
        row.do_det = det;
        for (const auto& [name, value] : fields)
            row.set(name, value);
        insert(row);
    }
};

TEST_F(OrderPrintTest, TheGlobalAndTheCashDiscountTakeTheirShareOfEveryCodeEmptiesToo)
{
    // The global discount comes off first and the cash discount is taken from what remains: 100
    // becomes 90 with 1.80, 20 becomes 18 with 0.36.
    addRow("f_hopx", {{"ho_nr", "00000001"}, {"ho_klt", "000001"}, {"ho_glkort", 10}, {"ho_kkon", 2}});
    line("000020", {{"do_aant", 10}, {"do_vkp", 10}, {"do_btw", "1"}});
    line("000040", {{"do_aant", 4}, {"do_vkp", 5}, {"do_btw", "L"}});
    const PrintedOrder order = *printedOrder("00000001");

    ASSERT_EQ(order.vat.groups.size(), 2);
    EXPECT_EQ(std::tie(order.vat.groups[0].amount, order.vat.groups[0].cashDiscount),
              std::tuple(Decimal(90), Decimal::fromScaled(180, 2)));
    EXPECT_EQ(std::tie(order.vat.groups[1].amount, order.vat.groups[1].cashDiscount),
              std::tuple(Decimal(18), Decimal::fromScaled(36, 2)))
        << "the empties of an order are discounted like the rest";
    // 10 from code 1 and 2 from the empties.
    EXPECT_EQ(order.vat.globalDiscount, 12);
    // The two lines and the discount row. Without postage in the header there is no row for it.
    ASSERT_EQ(order.rows.size(), 3);
    EXPECT_EQ(std::tie(order.rows[2].rnr, order.rows[2].doms, order.rows[2].totprijs),
              std::tuple("888888", "Globale documentkorting, 10.00 %", -12));
}

} // namespace
} // namespace quendral
