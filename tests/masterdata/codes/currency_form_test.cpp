#include "platform/db/data.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct CurrencyForm : MasterdataTest {
    CurrencyForm()
    {
        currency("000001", "EUR");
        currency("000002", "USD");
        rate("000002", Date(2026, 1, 1), "1.05");
        rate("000002", Date(2026, 6, 1), "1.10");
    }

    static void currency(const QString& code, const QString& abbreviation)
    {
        Mntpx mt;
        mt.mt_cod = code;
        mt.mt_munt = abbreviation;
        insert(mt);
    }

    static void rate(const QString& code, const Date& date, const char* units)
    {
        Koersen ks;
        ks.ks_munt = code;
        ks.ks_dat = date;
        ks.ks_coef2 = Decimal::parse(QString(units)).value();
        insert(ks);
    }
};

TEST_F(CurrencyForm, ShowsTheRatesOfTheCurrentCurrencyNewestFirstAndAddsAndDeletesThemAtOnce)
{
    const FormDriver form = open("basis_munten", {"000001"});
    const GridDriver rates(form, "grdKoersen");
    EXPECT_THAT(rates.texts(), IsEmpty());
    EXPECT_FALSE(form.isEditable("btKoersSchrappen"));

    form.close();
    const FormDriver usd = open("basis_munten", {"000002"});
    const GridDriver usdRates(usd, "grdKoersen");
    EXPECT_THAT(usdRates.texts(), ElementsAre("01/06/2026", "01/01/2026"));

    onDialog("koers", [](const FormDriver& dialog) { dialog.enter("ks_coef2", "0").click("btOk"); });
    usd.click("btKoersToevoegen");
    EXPECT_EQ(Cursor<Koersen>().all().size(), 2u) << "a rate of 0 is no rate";
    onDialog("koers", [](const FormDriver& dialog) {
        dialog.enter("ks_dat", "01/09/2026").enter("ks_coef2", "1.2").click("btOk");
    });
    usd.click("btKoersToevoegen");
    EXPECT_THAT(usdRates.texts(), ElementsAre("01/09/2026", "01/06/2026", "01/01/2026"));

    usdRates.click(1);
    user.answers = {Answer::Yes};
    usd.click("btKoersSchrappen");
    EXPECT_THAT(usdRates.texts(), ElementsAre("01/09/2026", "01/01/2026"));
    EXPECT_THAT(user.messages, ElementsAre("Wenst u zeker deze koers te schrappen?"));
}

} // namespace
} // namespace quendral
