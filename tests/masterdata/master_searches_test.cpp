/*
 * Checks the quick searches on customers, incoming products and concrete orders: which rows a text
 * finds, how Enter goes from searching to choosing, and what is listed at the start. The fixture
 * inserts four customers, and the expected lists rest on their names, towns and statuses. Rows are
 * read through the grid, the chosen code through the result of the form.
 */
#include "platform/base/clock.h"
#include "schema/klpx.h"
#include "schema/order_beton.h"
#include "schema/praanv.h"
#include "support/db/rows.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct QuickSearchTest : MasterdataTest {
    QuickSearchTest()
    {
        customer("000001", "Vanacker", "Gent", "G");
        customer("000002", "Baert", "Sint-Anna", "");
        customer("000003", "Anaïs", "Gent", "P");
        customer("000004", "D'HONDT 100%", "Namen", "G");
    }

    static void customer(const char* code, const char* name, const char* town, const char* status)
    {
        addRow<Klpx>({{"kl_cod", code}, {"kl_nam", name}, {"kl_wpl", town}, {"kl_klstatus", status}});
    }
};

TEST_F(QuickSearchTest, ListsTheRowsInWhichTheTextOccurs)
{
    // Neither case nor the leading space of " NA" counts: it finds Vanacker by name, and Baert and
    // D'HONDT by their towns Sint-Anna and Namen. Anaïs also holds the text but is left out with
    // status P. The signs %, _ and * stand for themselves.
    const std::vector<std::pair<const char*, QStringList>> cases{{"", {"Baert", "D'HONDT 100%", "Vanacker"}},
                                                                 {" NA", {"Baert", "D'HONDT 100%", "Vanacker"}},
                                                                 {"ana", {"Vanacker"}},
                                                                 {"'", {"D'HONDT 100%"}},
                                                                 {"%", {"D'HONDT 100%"}},
                                                                 {"_", {}},
                                                                 {"*", {}}};
    for (const auto& [text, names] : cases)
        EXPECT_EQ(GridDriver(open("klweeg_search2", {text})).texts(), names) << text;

    Praanv sand;
    sand.av_code = "Z";
    sand.av_info = "Ook voor\r\nstabilisé";
    insert(sand);
    EXPECT_THAT(GridDriver(open("aanvoer_search2", {"BILISÉ"})).texts(), ElementsAre("Z"));
}

TEST_F(QuickSearchTest, EnterSearchesANewTextAndThenTakesTheRow)
{
    // The last argument is a filter that stays in force; without it NA would also find D'HONDT in
    // Namen.
    const FormDriver form = open("klweeg_search2", {"x", "", "", "", "", "kl_cod <> '000004'"});
    form.press(Qt::Key_Backspace).type("NA");
    // Typing alone does not search, so the empty result for x remains until Enter.
    EXPECT_TRUE(GridDriver(form).texts().isEmpty());
    EXPECT_THAT(GridDriver(form.type("\n")).texts(), ElementsAre("Baert", "Vanacker"));
    form.press(Qt::Key_Down).type("\n");
    EXPECT_EQ(form.form().result(), Value("000001"));

    const FormDriver nothing = open("klweeg_search2", {"x"});
    // With no row to take, Enter closes the form with an empty result.
    EXPECT_FALSE(nothing.type("\n").isOpen());
    EXPECT_EQ(nothing.form().result(), Value(""));
}

TEST_F(QuickSearchTest, ConcreteOrdersStartWithThoseOfToday)
{
    for (const auto& [code, days] : {std::pair{"00000012", 1}, {"00000013", 0}}) {
        Order_beton order;
        order.od_code = code;
        order.od_datum_levering = today() + days;
        insert(order);
    }
    const FormDriver form = open("order_beton_search2");
    EXPECT_THAT(GridDriver(form).texts(), ElementsAre("00000013"));
    // The click lifts the limit to today, so tomorrow's order 00000012 can be found.
    form.click("chkEnkelOrderVandaag").type("12\n");
    EXPECT_EQ(form.form().result(), Value("00000012"));
}

} // namespace
} // namespace quendral
