#include "accounting/rules/rounding.h"

#include "platform/base/decimal.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

TEST(RoundingTest, PostingTakesTheCashDiscountOffTheBaseAndTaxesWhatIsLeft)
{
    // 1,000.00 at 21 % with 2 % cash discount, VAT after the discount.
    const TaxRules afterDiscount{.vatAfterCashDiscount = true};
    const PostedVat row = postedVat(1000, 21, 2, true, 1, afterDiscount);
    EXPECT_EQ(row.cashDiscount, 20);
    EXPECT_EQ(row.netEuro, 980);
    EXPECT_EQ(row.vatEuro, 205.80_d);
    EXPECT_EQ(row.baseEuro, 1000);
    EXPECT_EQ(postedRevenue(1000, 21, 2, afterDiscount), 980);

    const PostedVat plain = postedVat(1000, 21, 2, true, 1, {});
    EXPECT_EQ(plain.cashDiscount, 0);
    EXPECT_EQ(plain.vatEuro, 210);

    // Prices with VAT: the discount is on the base without it, as the printed invoice takes it.
    const PostedVat included = postedVat(121, 21, 2, true, 1, {.vatAfterCashDiscount = true, .pricesIncludeVat = true});
    EXPECT_EQ(included.base, 100);
    EXPECT_EQ(included.net, 98);
    EXPECT_EQ(included.vat, 20.58_d);

    // Returnables take no cash discount; a foreign currency is converted before the VAT is taken.
    EXPECT_EQ(postedVat(50, 0, 2, false, 1, afterDiscount).net, 50);
    const PostedVat pounds = postedVat(100, 21, 0, true, 0.8_d, {});
    EXPECT_EQ(pounds.netEuro, 125);
    EXPECT_EQ(pounds.vatEuro, 26.25_d);
    EXPECT_EQ(pounds.vat, 21);
}

} // namespace
} // namespace quendral
