/*
 * Checks how OrderMag puts order lines on warehouse notes and how MagBon and MagFak turn a note
 * into a delivery note or an invoice. OrderMag writes the note's number in do_magnr of the lines
 * it takes, and MagBon empties it again, so a second conversion of the same note yields no number.
 * The menu test reaches these conversions through registered commands and scripted input.
 */
#include "invoicing/procedures/maintenance_commands.h"
#include "invoicing/procedures/procedure_fixture.h"
#include "invoicing/procedures/warehouse_notes.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_magpx.h"
#include "ui/form/commands.h"

namespace quendral {
namespace {

struct WarehouseNoteTest : ProcedureTest {
    // order() has already inserted the header with terms of 30D, so the changed terms and ho_levad
    // have to be written back with an update.
    static F_hopx termsOrder(const QString& number, const QString& payment)
    {
        F_hopx header = order(number);
        header.ho_bvw = payment;
        header.ho_levad = "000020";
        update(header);
        return header;
    }
};

TEST_F(WarehouseNoteTest, OneOrderOrAllOrdersOfTheCustomerByTerms)
{
    const F_hopx first = termsOrder("00000001", "30D");
    const F_hopx second = termsOrder("00000002", "60D");
    const F_hopx third = termsOrder("00000003", "60D");
    const F_dopx a = line(first, "000020", "000020", 5, 2);
    const F_dopx b = line(second, "000020", "000020", 5, 3);
    const F_dopx c = line(third, "000020", "000020", 5, 0);
    const F_dopx d = line(third, "000020", "000040", 5, 1);

    EXPECT_EQ(OrderMag(second, WarehouseScope::Order), QStringList{"00000001"});
    EXPECT_EQ(reread(b).do_magnr, "00000001");
    EXPECT_EQ(reread(b).do_leveren, Decimal(3));
    EXPECT_EQ(reread(a).do_magnr, "");
    // A note for a single order leaves mg_levad empty although the order has 000020; the
    // customer-wide note 00000003 below does carry it.
    EXPECT_EQ(find(F_magpx::code, "00000001")->mg_levad, "");
    EXPECT_EQ(forms.calls, QStringList{"run prtmag"});

    // Line b is already on a note and c has nothing to deliver now, so a and d remain. Their
    // orders have different terms, 30D and 60D, and therefore get separate notes.
    EXPECT_EQ(OrderMag(first, WarehouseScope::Customer), (QStringList{"00000002", "00000003"}));
    EXPECT_EQ(reread(a).do_magnr, "00000002");
    EXPECT_EQ(reread(d).do_magnr, "00000003");
    EXPECT_EQ(reread(c).do_magnr, "");
    EXPECT_EQ(find(F_magpx::code, "00000003")->mg_levad, "000020");

    // The order itself has nothing left to put on a note.
    user.forget();
    EXPECT_TRUE(OrderMag(first, WarehouseScope::Customer).isEmpty());
    EXPECT_EQ(user.messages, QStringList{"Geen lijnen gevonden om op magazijnbon te zetten !!"});
    // With the third argument set, an empty result comes without a message, so the count stays at
    // one.
    EXPECT_TRUE(OrderMag(first, WarehouseScope::Customer, true).isEmpty());
    EXPECT_EQ(user.messages.size(), 1);
}

TEST_F(WarehouseNoteTest, ANoteBecomesADeliveryNoteBookedLikeAnyDelivery)
{
    sysvar.backisaant = true;
    F_hopx first = termsOrder("00000001", "30D");
    first.ho_ref = "R1";
    update(first);
    const F_hopx second = termsOrder("00000002", "30D");
    const F_dopx a = line(first, "000020", "000020", 5, 2);
    // Delivers 4 where only 3 were ordered: the line must end without a backorder and be marked as
    // finished instead of going negative.
    const F_dopx b = line(second, "000020", "000020", 3, 4);
    OrderMag(first, WarehouseScope::Customer);

    const QString number = MagBon("00000001");
    ASSERT_EQ(number, "00000001");
    const F_hlpx note = *find(F_hlpx::code, number);
    EXPECT_EQ(note.hl_glkort, Decimal(5)) << "the global discount is kept";
    EXPECT_EQ(note.hl_ref, "R1");
    EXPECT_EQ(note.hl_port, Decimal(25));
    EXPECT_EQ(find(F_hopx::code, "00000002")->ho_port, Decimal(25)) << "the second order keeps its freight";
    const auto lines = Cursor(F_dlpx::code).range(number).all();
    // Each order takes a line for its number, one for its reference and one for the article, with
    // an empty line between the orders: 3 + 1 + 3.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].dl_oms, "Order Nr: 00000001");
    EXPECT_EQ(lines[1].dl_oms, "Ref. klant: R1");
    EXPECT_EQ(lines[2].dl_inhoud, Decimal(2)) << "the line has its content";
    EXPECT_EQ(lines[2].dl_aant, Decimal(2));
    EXPECT_EQ(lines[2].dl_backorder, Decimal(3));
    EXPECT_EQ(lines[3].dl_oms, "");
    EXPECT_TRUE(lines[6].dl_backorder.isZero());

    // The content is lowered, so the order form and the single delivery note see what is left.
    const F_dopx left = reread(a);
    EXPECT_EQ(left.do_inhoud, Decimal(3));
    EXPECT_EQ(left.do_aant, Decimal(3));
    EXPECT_EQ(left.do_nulev, Decimal(3));
    EXPECT_EQ(left.do_magnr, "");
    EXPECT_TRUE(left.do_leveren.isZero());
    EXPECT_EQ(reread(b).do_afboekcode, "J");
    // Stock falls by what is delivered, 2 + 4, from 100 to 94. The quantity in order falls by no
    // more than was ordered, 2 + 3, from 40 to 35.
    EXPECT_EQ(plank().ar_vor, Decimal(94));
    EXPECT_EQ(plank().ar_ibo, Decimal(35));
    EXPECT_TRUE(find(F_magpx::code, "00000001")) << "the note's header stays";
    EXPECT_EQ(MagBon("00000001"), "") << "its lines are released";
}

TEST_F(WarehouseNoteTest, ANoteBecomesAnInvoice)
{
    F_hopx header = termsOrder("00000001", "30D");
    header.ho_ref = "R1";
    update(header);
    line(header, "000020", "000020", 5, 2);
    OrderMag(header, WarehouseScope::Order);
    const QString number = MagFak("00000001");
    const auto lines = Cursor(F_dfpx::code).prefix({"F", number}).all();
    ASSERT_EQ(lines.size(), 2u);
    // An invoice joins number and reference in one heading and drops the leading zeros, where the
    // delivery note uses two lines.
    EXPECT_EQ(lines[0].df_oms, "Order Nr: 1/R1");
    EXPECT_EQ(find(F_hfpx::code, "F", number)->hf_oms, "FACTUUR VAN BESTELLING 1");
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

TEST_F(WarehouseNoteTest, TheMaintenanceMenuTurnsANoteIntoADeliveryNote)
{
    registerProcedureCommands();
    const F_hopx header = termsOrder("00000001", "30D");
    line(header, "000020", "000020", 5, 2);
    OrderMag(header, WarehouseScope::Order);
    // The short number 1 has to reach note 00000001.
    user.inputs = {"1"};
    runAction("magbon");
    EXPECT_EQ(user.messages.last(), "Aangemaakt: 00000001");
    EXPECT_TRUE(find(F_hlpx::code, "00000001"));
    // With no scripted input left the question counts as cancelled, so the message about the
    // delivery note stays the only one.
    user.inputs = {};
    runAction("magfak");
    EXPECT_EQ(user.messages.size(), 1) << "a cancelled question does nothing";
}

} // namespace
} // namespace quendral
