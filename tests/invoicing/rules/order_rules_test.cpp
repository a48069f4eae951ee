/*
 * Checks three calculations around orders and notes: the copy of an order to the history, the
 * quantity of an order line, and the total and margin of a note. Only the copy reads and writes
 * the database; the other two work on records built in memory.
 */
#include "invoicing/rules/note_lines.h"
#include "invoicing/rules/order_rules.h"
#include "schema/f_dlpx.h"
#include "schema/f_dohpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hohpx.h"
#include "schema/f_hopx.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct OrderRulesTest : DossierTest {};

TEST_F(OrderRulesTest, AnOrderGoesToTheHistoryUnderItsYearAndNumber)
{
    const auto order = addRow<F_hopx>({{"ho_nr", "00000007"}, {"ho_dat", Date(2024, 3, 1)}, {"ho_klt", "000042"}});
    addRow("f_dopx", {{"do_nr", "00000007"}, {"do_rnr", "000020"}, {"do_det", "000020"}, {"do_oms", "Plaat"}});
    addRow("f_dopx", {{"do_nr", "00000007"}, {"do_rnr", "000020"}, {"do_det", "000040"}, {"do_oms", "Kit"}});
    // A line of another order, which must stay out of the history of order 7.
    addRow("f_dopx", {{"do_nr", "00000008"}, {"do_rnr", "000020"}, {"do_det", "000020"}});
    copyToHistory(order);
    // The history key is the order's year in two digits followed by its number: 24 and 00000007.
    EXPECT_EQ(find(F_hohpx::code, "2400000007").value_or(F_hohpx()).ho_klt, "000042");
    const auto lines = Cursor(F_dohpx::code).prefix({"2400000007"}).all();
    ASSERT_EQ(lines.size(), 2u);
    // A line's key continues with its section and its own number: 2400000007, 000020, 000040.
    EXPECT_EQ(lines[1].do_key, "2400000007000020000040");
}

TEST_F(OrderRulesTest, TheQuantityCountsEveryFactorOfZeroAsOne)
{
    struct Case {
        int inhoud, afm1, afm2, afm3, verm, expected;
    };
    // 10 x 2 x 3 = 60 and 5 x 2 = 10, with the zeros left out of the product. All zeros give 1,
    // not 0.
    for (const Case& c : {Case{0, 0, 0, 0, 0, 1}, Case{10, 2, 3, 0, 0, 60}, Case{5, 0, 0, 0, 2, 10}}) {
        const auto line = recordOf<F_dopx>({{"do_inhoud", c.inhoud},
                                            {"do_afm1", c.afm1},
                                            {"do_afm2", c.afm2},
                                            {"do_afm3", c.afm3},
                                            {"do_verm", c.verm}});
        EXPECT_EQ(orderLineQuantity(line, 3), c.expected) << c.inhoud << " " << c.afm1 << " " << c.afm2;
    }
}

TEST_F(OrderRulesTest, TheMarginOfANoteCountsOnlyLinesWithACost)
{
    const std::vector<F_dlpx> lines{recordOf<F_dlpx>({{"dl_aant", 2}, {"dl_vkp", 10}, {"dl_akp", 6}}),
                                    recordOf<F_dlpx>({{"dl_aant", 0}, {"dl_vkp", 10}, {"dl_kort", 10}}),
                                    recordOf<F_dlpx>({{"dl_aant", 1}, {"dl_vkp", 30}, {"dl_akp", 20}})};
    // 2 x 10, then 1 x 10 less 10 %, then 30: 20 + 9 + 30.
    EXPECT_EQ(noteTotal(lines), 59) << "quantity 0 counts as 1";
    // The second line has no cost, so its 9 counts in neither figure: sales are 20 + 30 and cost
    // 12 + 20. The amount, 18, ignores the global discount of 10 %, but the percentage does not:
    // (45 - 32) / 32 is 40.625 %, rounded to 40.63.
    const NoteMargin margin = noteMargin(lines, 10);
    EXPECT_EQ(std::tie(margin.sales, margin.cost, margin.amount, margin.percentage), std::tuple(50, 32, 18, 40.63_d))
        << "45 over 32, and the amount before the global discount";
}

} // namespace
} // namespace quendral
