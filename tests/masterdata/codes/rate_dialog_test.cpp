#include "masterdata/codes/rate_dialog.h"

#include "schema/koersen.h"
#include "support/masterdata/masterdata_test.h"

namespace quendral {
namespace {

TEST_F(MasterdataTest, OnlyAConfirmedRateIsAdded)
{
    onDialog("koers", [](const FormDriver& dialog) { dialog.click("btOk"); });
    onDialog("koers", [](const FormDriver& dialog) { dialog.enter("ks_coef2", "2").click("btCancel"); });
    onDialog("koers", [](const FormDriver& dialog) {
        dialog.enter("ks_dat", "01/02/2020").enter("ks_coef2", "1.085").snapshot("koers");
        dialog.click("btOk");
    });
    for (const bool added : {false, false, true})
        EXPECT_EQ(addExchangeRate("000002", "USD"), added);

    const Koersen rate = Cursor<Koersen>().all().at(0);
    EXPECT_EQ(rate.ks_munt, "000002");
    EXPECT_EQ(rate.ks_dat.toIso(), "2020-02-01");
    EXPECT_EQ(rate.ks_coef2.toString(3), "1.085");
}

} // namespace
} // namespace quendral
