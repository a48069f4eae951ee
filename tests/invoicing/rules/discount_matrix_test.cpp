/*
 * Checks the matrix that gives a discount for a customer code and an article code, first by direct
 * lookup and then through the form that edits it. KlKortMatrix finds the two codes of a customer
 * and an article and looks them up in the matrix that kortMatrix() holds for the whole program. OK
 * in the form writes the cells to the table and replaces that shared matrix, so tests that set it
 * themselves must reset it.
 */
#include "invoicing/register_invoicing.h"
#include "invoicing/rules/discount_matrix.h"
#include "lib/settings/sysvar.h"
#include "schema/kortmt.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct DiscountMatrixTest : FormTest {
    DiscountMatrixTest() { registerInvoicing(); }
};

TEST_F(DiscountMatrixTest, TheLastRowAndColumnOfACodeCount)
{
    // Row 1 holds the customer codes and column 1 the article codes; a discount stands where the
    // two cross.
    DiscountMatrix matrix;
    matrix.at(1, 3) = matrix.at(1, 7) = 5; // customer code 5 twice
    matrix.at(4, 1) = 12;                  // article code 12
    // Customer code 5 stands above columns 3 and 7, so both 10 and 7.5 qualify; the lookup must
    // return the later one, 7.5.
    matrix.at(4, 3) = 10;
    matrix.at(4, 7) = Decimal::fromScaled(75, 1);
    EXPECT_EQ(matrix.discount(5, 12), Decimal::fromScaled(75, 1));
    EXPECT_EQ(matrix.discount(5, 13), 0) << "an article code that no row lists";
    EXPECT_EQ(matrix.discount(0, 12), 0);

    addRow("klpx", {{"kl_cod", "000001"}, {"kl_kortcode", 5}});
    addRow("f_arpx", {{"ar_grc", "HOU"}, {"ar_cod", "BALK"}, {"ar_kortcode", 12}});
    kortMatrix() = matrix;
    EXPECT_EQ(KlKortMatrix("000001", "HOU", "BALK"), Decimal::fromScaled(75, 1));
    EXPECT_EQ(KlKortMatrix("000002", "HOU", "BALK"), 0) << "an unknown customer";
    // Once the customer has a special price for the article, the matrix discount of 7.5 no longer
    // applies.
    addRow("f_oprpx", {{"op_klt", "000001"}, {"op_grc", "HOU"}, {"op_art", "BALK"}, {"op_prijs", 4}});
    EXPECT_EQ(KlKortMatrix("000001", "HOU", "BALK"), 0) << "a special price of the customer";
    // The matrix is shared by the whole program and would otherwise carry these discounts into
    // later tests.
    kortMatrix() = {};
}

TEST_F(DiscountMatrixTest, OkStoresEveryCellOnceAndCancelNothing)
{
    const FormDriver form = open("kortmatrix");
    form.enter("cel1_2", "5").enter("cel2_1", "12").enter("cel2_2", "150");
    EXPECT_EQ(user.messages.value(0), "Geef een waarde van 0 tot 100.") << "a discount is at most 100 %";
    form.enter("cel2_2", "7.5").click("btOk");
    // The whole matrix is stored, with its empty cells. Pressing OK again further down must leave
    // the same 110 rows instead of adding a second set.
    EXPECT_EQ(Cursor<Kortmt>().count(), 110);
    EXPECT_EQ(readDiscountMatrix().discount(5, 12), Decimal::fromScaled(75, 1));
    EXPECT_EQ(kortMatrix().discount(5, 12), Decimal::fromScaled(75, 1)) << "in effect at once";

    // A second window starts from what is stored, even in a run that never loaded it.
    kortMatrix() = {};
    const FormDriver again = open("kortmatrix");
    EXPECT_EQ(again.text("cel2_2").trimmed(), "7.5");
    again.enter("cel2_2", "9").click("btCancel");
    EXPECT_EQ(readDiscountMatrix().discount(5, 12), Decimal::fromScaled(75, 1));
    open("kortmatrix").click("btOk");
    EXPECT_EQ(Cursor<Kortmt>().count(), 110);
}

} // namespace
} // namespace quendral
