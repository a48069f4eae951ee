/*
 * Turns a customer's open orders into delivery notes and invoices and checks the lines, stock,
 * freight and messages that result. Each test builds orders and lines with the helpers of
 * ProcedureTest, queues the answers to the questions, and then calls OrderVzn or OrderFakt or runs
 * the menu command. Both return the numbers of the documents they made, which the tests use to
 * read the rows back. Questions and notices end up in the same list of messages, so a test can
 * tell whether something was asked.
 */
#include "invoicing/procedures/customer_orders.h"
#include "invoicing/procedures/maintenance_commands.h"
#include "invoicing/procedures/procedure_fixture.h"
#include "lib/text/text.h"
#include "schema/f_bvpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "ui/form/commands.h"

namespace quendral {
namespace {

struct CustomerOrdersTest : ProcedureTest {
    // The procedures ask for confirmation before they make a document, so a Yes is ready unless a
    // test sets other answers.
    CustomerOrdersTest() { user.answers = {Answer::Yes}; }

    // Makes an order with the terms that decide whether orders share a document. The reference is
    // cleared because order() fills one in, which would add a "Ref. klant" line to the note.
    static F_hopx termsOrder(const QString& number, Decimal commission, Decimal freight = 25)
    {
        F_hopx header = order(number);
        header.ho_agcom = commission;
        header.ho_port = freight;
        header.ho_ref = "";
        update(header);
        return header;
    }
    // Shows a line without an article by its text and an article line by its quantity in brackets,
    // so one list checks order, headings and quantities together.
    static QStringList texts(const QString& number)
    {
        QStringList texts;
        for (const F_dlpx& line : Cursor(F_dlpx::code).range(number))
            texts << (line.dl_art.isEmpty() ? line.dl_oms : "[" + line.dl_inhoud.toString() + "]");
        return texts;
    }
};

TEST_F(CustomerOrdersTest, OrdersWithEqualTermsShareANoteUnderTheirOwnHeadings)
{
    // The commissions are 2.2 here and 1.8 on the other two. They count as equal because both
    // round to 2; cutting off the decimals would give 2 and 1 and split the note.
    const F_hopx first = termsOrder("00000001", Decimal::fromScaled(22, 1));
    F_hopx second = termsOrder("00000002", Decimal::fromScaled(18, 1));
    second.ho_ref = "B-7";
    update(second);
    const F_hopx third = termsOrder("00000003", Decimal::fromScaled(18, 1));
    line(first, "000020", "000020", 5, 2);
    line(second, "000020", "000020", 4, 4);
    // A second line of the same article, tied to a warehouse note by do_magnr. It must not appear
    // on the delivery note, although 4 are due on it.
    const F_dopx reserved = [&] {
        F_dopx one = line(second, "000020", "000040", 4, 4);
        one.do_magnr = "00000009";
        update(one);
        return one;
    }();
    line(third, "000020", "000020", 1, 1);

    const QStringList made = OrderVzn("000007").value();
    ASSERT_EQ(made, QStringList{"00000001"});
    EXPECT_EQ(texts("00000001"), (QStringList{"Order Nr: 00000001", "[2]", "", "Order Nr: 00000002", "Ref. klant: B-7",
                                              "[4]", "", "Order Nr: 00000003", "[1]"}));
    const F_hlpx note = *find(F_hlpx::code, "00000001");
    EXPECT_EQ(note.hl_bonnr, "00000001");
    EXPECT_EQ(note.hl_port, Decimal(25));
    // The note takes its reference from the first order, which has none; B-7 appears only in the
    // heading of its own block.
    EXPECT_EQ(note.hl_ref, "");
    // The freight of 25 is charged once: it moves from the first order to the note and is cleared
    // there.
    EXPECT_TRUE(find(F_hopx::code, "00000001")->ho_port.isZero());
    EXPECT_EQ(find(F_hopx::code, "00000002")->ho_port, Decimal(25)) << "a later order keeps its freight";
    EXPECT_EQ(reread(reserved).do_nulev, Decimal(4)) << "a line on a warehouse note is left alone";
    // The note delivers 2 + 4 + 1 = 7. Had the reserved line been delivered too, its 4 would have
    // left 89.
    EXPECT_EQ(plank().ar_vor, Decimal(93));
}

TEST_F(CustomerOrdersTest, OtherTermsOpenAnotherDocumentEvenWithoutLines)
{
    sysvar.autoprint = true;
    const F_hopx first = termsOrder("00000001", 0);
    // This order has no lines, but its freight is 40 instead of 25. Equal terms throughout would
    // have given one document, and two are expected.
    termsOrder("00000002", 0, 40);
    const F_hopx third = termsOrder("00000003", 0);
    line(first, "000020", "000020", 5, 2);
    line(third, "000020", "000020", 5, 2);
    EXPECT_EQ(OrderVzn("000007"), (QStringList{"00000001", "00000002"}));
    // With autoprint on, the print form runs once for each document made.
    EXPECT_EQ(forms.calls, (QStringList{"run prtlvb", "run prtlvb"}));
}

TEST_F(CustomerOrdersTest, InvoicesBookPricedStockAndKeepPiecesAtNone)
{
    user.answers = {Answer::Yes};
    const F_hopx header = order();
    // More is delivered than ordered: 6 pieces are due while do_stuks is set to 4.
    F_dopx pieces = line(header, "000020", "000020", 2, 6);
    pieces.do_hoev = true;
    pieces.do_stuks = 4;
    pieces.do_aant = 8;
    pieces.do_kort = 10;
    pieces.do_akp = 7;
    update(pieces);

    const QStringList made = OrderFakt("000007").value();
    ASSERT_EQ(made, QStringList{"00000001"});
    EXPECT_EQ(user.messages.first(), "Wenst u zeken een factuur aan te maken uit dit order ?");
    const auto lines = Cursor(F_dfpx::code).prefix({"F", "00000001"}).all();
    // Stops before the indexing below if the heading, the reference or the article line is
    // missing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].df_oms, "Ref. klant: REF-9");
    EXPECT_EQ(lines[2].df_stuks, Decimal(6));
    EXPECT_EQ(lines[2].df_aant, Decimal(8));
    EXPECT_EQ(find(F_hfpx::code, "F", "00000001")->hf_oms, "FACTUUR VAN BESTELLING 42 VAN 01/12/2026");
    const F_dopx after = reread(pieces);
    // Four ordered less six delivered stops at zero and does not become -2.
    EXPECT_TRUE(after.do_stuks.isZero());
    EXPECT_EQ(after.do_afboekcode, "J");
    EXPECT_EQ(plank().ar_ibo, Decimal(36)) << "only the 4 pieces ordered are settled";
    // Copied by value, because the list it comes from is gone at the end of the statement.
    const F_bvpx move = Cursor(F_bvpx::artikel).all().front();
    EXPECT_EQ(move.bv_dok, "F");
    EXPECT_EQ(move.bv_akp, Decimal(7));
    EXPECT_EQ(move.bv_vkp, Decimal::fromScaled(1125, 2));
}

TEST_F(CustomerOrdersTest, EachBlockIsHeadedInTheOrdersLanguage)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"N", "Order Nr: "}, {"F", "Commande N°: "}, {"E", "Order Nr: "}, {"D", "Auftrag Nr: "}};
    int number = 0;
    for (const auto& [language, heading] : cases) {
        // Each language gets its own customer, 000001 to 000004, so a run finds the one order made
        // in that round.
        const QString customer = NullLead(++number, 6);
        F_hopx header = order(NullLead(number, 8), customer);
        header.ho_taal = language;
        update(header);
        line(header, "000020", "000020", 1, 1);
        user.answers = {Answer::Yes};
        const QStringList made = OrderVzn(customer).value();
        ASSERT_EQ(made.size(), 1);
        // value(0) gives an empty string for a note without lines, so the check fails normally
        // instead of reading outside the list.
        EXPECT_EQ(texts(made.first()).value(0), heading + header.ho_nr) << language.toStdString();
    }
}

TEST_F(CustomerOrdersTest, NothingToDeliverIsSaidBeforeAnythingIsAsked)
{
    // From the menu, for a customer whose orders have nothing due now: the one message says why nothing is made.
    registerProcedureCommands();
    const F_hopx header = order();
    // Five are ordered and none is due now, so there is an open order but nothing to deliver.
    line(header, "000020", "000020", 5, 0);
    for (const char* command : {"ordervzn", "orderfakt"}) {
        SCOPED_TRACE(command);
        // Clears the messages of the previous command; a question asked too early would then show
        // as an extra message.
        user.forget();
        user.inputs = {"7"};
        runAction(command);
        EXPECT_EQ(user.messages, QStringList{"Geen lijnen gevonden om te factureren !!"});
    }
    EXPECT_TRUE(Cursor(F_hlpx::code).all().empty());
    EXPECT_TRUE(Cursor(F_hfpx::code).all().empty());

    // With a line due, it asks first.
    line(header, "000020", "000040", 5, 5);
    // Clearing comes before the new answer and input are set, so that it cannot wipe them.
    user.forget();
    user.answers = {Answer::No};
    user.inputs = {"7"};
    runAction("ordervzn");
    EXPECT_EQ(user.messages,
              (QStringList{"Wenst u zeker een leveringsbon aan te maken uit dit order ?", "Er werd niets aangemaakt"}));
}

} // namespace
} // namespace quendral
