/*
 * Checks that RetKn turns a return note into a credit note, and that UpdOrdDet gives order lines
 * the customer of their order. The conversion tests queue the user's answers, store a return note
 * with returnNote() and hand its header to RetKn. They then read the credit lines back under the
 * number that RetKn returns.
 */
#include "invoicing/procedures/procedure_fixture.h"
#include "invoicing/procedures/return_to_credit.h"
#include "schema/f_dfpx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hrpx.h"

namespace quendral {
namespace {

struct ReturnToCreditTest : ProcedureTest {
    // Stores a header and a single article line under the same number; language and reference vary
    // because they decide the texts and the number of heading lines.
    static F_hrpx returnNote(const QString& taal, const QString& reference)
    {
        F_hrpx header;
        header.hr_nr = "00000005";
        header.hr_klt = "000007";
        header.hr_dat = Date(2026, 12, 4);
        header.hr_taal = taal;
        header.hr_ref = reference;
        header.hr_stbtw = "3";
        header.hr_vermind = 10;
        insert(header);
        F_drpx line;
        line.dr_nr = header.hr_nr;
        line.dr_rub = "000020";
        line.dr_det = "000020";
        line.dr_art = "PLANK";
        line.dr_aant = 2;
        line.dr_vkp = 5;
        line.dr_hoev = true;
        // Differs from dr_aant, so that the check on df_stuks shows which of the two values was
        // copied.
        line.dr_stuks = 3;
        insert(line);
        return header;
    }
    static std::vector<F_dfpx> creditLines(const QString& number)
    {
        return Cursor(F_dfpx::code).prefix({"K", number}).all();
    }
};

TEST_F(ReturnToCreditTest, ADutchReturnNoteWithReference)
{
    user.answers = {Answer::Yes, Answer::No};
    const QString number = RetKn(returnNote("N", "RET-1"));
    ASSERT_EQ(number, "00000001");
    const auto lines = creditLines(number);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].df_oms, "Retourbon nr 00000005 VAN 04/12/2026");
    EXPECT_EQ(lines[1].df_oms, "Referentie klant : RET-1");
    EXPECT_EQ(lines[2].df_oms, QString(42, '-'));
    // Details go up in steps of 20, so the article in fourth place gets 000080. Without a
    // reference one heading line is gone and the article gets 000060.
    EXPECT_EQ(lines[3].df_det, "000080");
    EXPECT_EQ(lines[3].df_stuks, Decimal(3));
    EXPECT_EQ(lines[3].df_bonnr, "00000005");
    const F_hfpx credit = *find(F_hfpx::code, "K", number);
    EXPECT_EQ(credit.hf_oms, "KREDIETNOTA VAN RETOURBON 5");
    EXPECT_EQ(credit.hf_vermind, Decimal(10));
    EXPECT_FALSE(find(F_hrpx::code, "00000005"));
    EXPECT_EQ(forms.calls, QStringList{"open factuur"}) << "No to printing still opens the credit note";
    // Converting the note leaves the stock at its starting 100, although 2 planks are on the
    // return line.
    EXPECT_EQ(plank().ar_vor, Decimal(100));
}

TEST_F(ReturnToCreditTest, AFrenchReturnNoteWithoutReference)
{
    user.answers = {Answer::Yes, Answer::Yes};
    const auto lines = creditLines(RetKn(returnNote("F", "")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].df_oms, "Note de retour 00000005 de 04/12/2026");
    EXPECT_EQ(lines[1].df_oms, QString(42, '-'));
    EXPECT_EQ(lines[2].df_det, "000060");
}

TEST_F(ReturnToCreditTest, OrderLinesGetTheirOrdersCustomer)
{
    const F_hopx header = order();
    // line() copies the customer from the order, so it is emptied afterwards to leave UpdOrdDet
    // something to fill in.
    F_dopx stray = line(header, "000020", "000020", 1, 0);
    stray.do_klt = "";
    update(stray);
    UpdOrdDet();
    EXPECT_EQ(reread(stray).do_klt, "000007");
}

} // namespace
} // namespace quendral
