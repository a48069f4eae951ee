/*
 * Delivers an order with OrderLvb: the lines with a quantity due now go onto a new delivery note,
 * and the order lines, article counters and stock journal are brought up to date with it. The
 * fixture supplies an order, its lines and the article PLANK, with 100 in stock and 40 ordered.
 * Further tests cover quantities from dimensions and pieces, the back-order setting, changes made
 * by others during the question, and a failure halfway, after which nothing may remain. The last
 * suite repeats the bookkeeping on both database engines.
 */
#include "invoicing/procedures/order_to_note.h"
#include "invoicing/procedures/procedure_fixture.h"
#include "lib/numbering/counters.h"
#include "platform/db/database.h"
#include "platform/db/engine/connection.h"
#include "platform/db/errors.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rlpx.h"

namespace quendral {
namespace {

struct OrderToNoteTest : ProcedureTest {
    // OrderLvb asks one question; a test that calls it again sets the answers anew.
    OrderToNoteTest() { user.answers = {Answer::Yes}; }
    static std::vector<F_dlpx> noteLines(const QString& number) { return Cursor(F_dlpx::code).range(number).all(); }
};

TEST_F(OrderToNoteTest, DeliversWhatIsDueNowAndLeavesTheRestOpen)
{
    const F_hopx header = order();
    // The last two arguments are what is still open and what to deliver now: 4 of 10 here, nothing
    // of the second line, and all of the third.
    const F_dopx partly = line(header, "000020", "000020", 10, 4);
    const F_dopx waiting = line(header, "000020", "000040", 3, 0);
    const F_dopx whole = line(header, "000040", "000020", 2, 2);

    const QString number = OrderLvb(header);
    EXPECT_EQ(user.messages, QStringList{"Wenst u zeker een leveringsbon aan te maken uit dit order ?"});
    ASSERT_EQ(number, "00000001");

    const F_hlpx note = *find(F_hlpx::code, number);
    EXPECT_EQ(note.hl_klt, "000007");
    EXPECT_EQ(note.hl_bonnr, "00000042");
    EXPECT_EQ(note.hl_oms, "LEVERINGSBON VAN BESTELLING 42 VAN 01/12/2026");
    EXPECT_EQ(note.hl_dat, clock.today());
    EXPECT_EQ(note.hl_glkort, Decimal(5));
    EXPECT_EQ(note.hl_pj, "PRJ1");
    EXPECT_TRUE(note.hl_detail);
    EXPECT_TRUE(note.hl_port.isZero()) << "the freight stays on the order";
    const F_rlpx rubric = *find(F_rlpx::code, number, "000020");
    EXPECT_EQ(rubric.rl_oms, "STANDAARD RUBRIEK");
    EXPECT_TRUE(rubric.rl_afdpr && rubric.rl_afddet && !rubric.rl_afdhf);

    // Lines of every rubric land in the one rubric, numbered anew, with their place on the order.
    const auto lines = noteLines(number);
    ASSERT_EQ(lines.size(), 2u);
    // The key joins the note number, the rubric and the line number, eight, six and six digits.
    EXPECT_EQ(lines[0].dl_key, "00000001000020000020");
    EXPECT_EQ(lines[0].dl_inhoud, Decimal(4));
    EXPECT_EQ(lines[0].dl_aant, Decimal(4));
    // The back order is what stays open after this delivery: 10 less 4.
    EXPECT_EQ(lines[0].dl_backorder, Decimal(6));
    EXPECT_EQ(lines[0].dl_vkp, Decimal::fromScaled(1250, 2));
    EXPECT_TRUE(lines[0].dl_stuks.isZero());
    // The waiting line uses up no number: the third order line becomes 000040 on the note, while
    // dl_bonrub and dl_bondet still name its own place, 000040 and 000020.
    EXPECT_EQ(lines[1].dl_det, "000040");
    EXPECT_EQ(lines[1].dl_bonrub, "000040");
    EXPECT_EQ(lines[1].dl_bondet, "000020");
    EXPECT_EQ(lines[1].dl_bonnr, "00000042");

    const F_dopx left = reread(partly);
    EXPECT_EQ(left.do_inhoud, Decimal(6));
    EXPECT_EQ(left.do_aant, Decimal(6));
    EXPECT_EQ(left.do_gelev, Decimal(4));
    // The quantity due now is cleared once delivered, otherwise a second run would deliver it
    // again.
    EXPECT_TRUE(left.do_nulev.isZero());
    // The code stays empty while something is open and becomes J when the line is done, as with
    // the whole line below.
    EXPECT_EQ(left.do_afboekcode, "");
    EXPECT_EQ(reread(whole).do_afboekcode, "J");
    EXPECT_EQ(reread(waiting).do_inhoud, Decimal(3));

    // Stock and the ordered quantity drop by what was delivered; the journal carries no prices.
    EXPECT_EQ(plank().ar_vor, Decimal(94));
    EXPECT_EQ(plank().ar_ibo, Decimal(34));
    const auto moves = Cursor(F_bvpx::artikel).all();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].bv_nrd, number);
    EXPECT_EQ(moves[0].bv_klt, "000007");
    EXPECT_EQ(moves[0].bv_pj, "PRJ1");
    EXPECT_TRUE(moves[0].bv_vkp.isZero() && moves[0].bv_akp.isZero());
}

TEST_F(OrderToNoteTest, NothingDueNoOrNoDrawsNoNumber)
{
    const F_hopx header = order();
    // With nothing due the procedure stops before its question, so the message about the missing
    // lines is the only one.
    line(header, "000020", "000020", 10, 0);
    EXPECT_EQ(OrderLvb(header), "");
    EXPECT_EQ(user.messages, QStringList{"Geen lijnen gevonden om te factureren !!"})
        << "said before anything is asked";

    // Now something is due, so the question is asked; the answer No must leave the note tables and
    // the stock as they were.
    line(header, "000020", "000040", 10, 5);
    user.answers = {Answer::No};
    EXPECT_EQ(OrderLvb(header), "");
    EXPECT_TRUE(Cursor(F_hlpx::code).all().empty());
    EXPECT_TRUE(Cursor(F_dlpx::code).all().empty());
    EXPECT_EQ(plank().ar_vor, Decimal(100));
}

// With 3 open and 5 delivered, the open quantity goes to -2 and the line is closed. Stock drops by
// all 5, to 95, but the ordered counter only by the 3 that were ordered, from 40 to 37.
TEST_F(OrderToNoteTest, MoreThanIsOpenClosesTheLineAndSettlesOnlyWhatWasOrdered)
{
    const F_hopx header = order();
    const F_dopx over = line(header, "000020", "000020", 3, 5);
    OrderLvb(header);
    const F_dopx after = reread(over);
    EXPECT_EQ(after.do_inhoud, Decimal(-2));
    EXPECT_EQ(after.do_afboekcode, "J");
    // The negative remainder does not show on the note: its back order stops at zero.
    EXPECT_TRUE(noteLines("00000001")[0].dl_backorder.isZero());
    EXPECT_EQ(plank().ar_vor, Decimal(95));
    EXPECT_EQ(plank().ar_ibo, Decimal(37));
}

TEST_F(OrderToNoteTest, DimensionsAndMultiplierMakeTheQuantity)
{
    const F_hopx header = order();
    F_dopx sized = line(header, "000020", "000020", 10, 4);
    // The factors are 2.5, 2 and 1.5, together 7.5, so 10 open makes the 75 set below. Delivering
    // 4 gives 30 and leaves 6 times 7.5, or 45. The third dimension is not filled in and must not
    // turn the product into 0.
    sized.do_afm1 = Decimal::fromScaled(25, 1);
    sized.do_afm2 = 2;
    sized.do_verm = Decimal::fromScaled(15, 1);
    sized.do_aant = 75;
    update(sized);
    OrderLvb(header);
    EXPECT_EQ(noteLines("00000001")[0].dl_aant, Decimal(30));
    EXPECT_EQ(reread(sized).do_aant, Decimal(45));
}

TEST_F(OrderToNoteTest, ALineTakesOverWhatItsOrderLineHoldsAndNothingOfTheLineBefore)
{
    const F_hopx header = order();
    // Gives nearly every field that the note line copies a value of its own, so a field that is
    // skipped or swapped shows up.
    F_dopx full = line(header, "000020", "000020", 10, 4);
    full.do_vke = "M2";
    full.do_kort = Decimal::fromScaled(75, 1);
    full.do_imp = "700100";
    full.do_mc = "MC7";
    full.do_kom = 3;
    full.do_afddet = true;
    full.do_maat1 = "L";
    full.do_maat2 = "B";
    full.do_maat3 = "H";
    full.do_afm1 = 2;
    full.do_afm2 = 3;
    full.do_afm3 = Decimal::fromScaled(5, 1);
    full.do_eenh = "ST";
    full.do_verm = 2;
    full.do_recupel = Decimal::fromScaled(125, 3);
    update(full);
    // Delivered right after the full line, this one shows whether values linger from one note line
    // to the next. The description, VAT code and price have to be emptied because the fixture
    // fills them.
    F_dopx bare = line(header, "000020", "000040", 5, 1);
    bare.do_oms = "";
    bare.do_btw = "";
    bare.do_vkp = 0;
    update(bare);

    OrderLvb(header);
    const auto lines = noteLines("00000001");
    ASSERT_EQ(lines.size(), 2u);
    const F_dlpx& taken = lines[0];
    EXPECT_EQ(taken.dl_grc, "GRP");
    EXPECT_EQ(taken.dl_art, "PLANK");
    EXPECT_EQ(taken.dl_oms, "Plank");
    EXPECT_EQ(taken.dl_vke, "M2");
    EXPECT_EQ(taken.dl_kort, Decimal::fromScaled(75, 1));
    EXPECT_EQ(taken.dl_imp, "700100");
    EXPECT_EQ(taken.dl_mc, "MC7");
    EXPECT_EQ(taken.dl_kom, Decimal(3));
    EXPECT_EQ(taken.dl_btw, "3");
    EXPECT_EQ(taken.dl_vkp, Decimal::fromScaled(1250, 2));
    EXPECT_TRUE(taken.dl_afddet);
    EXPECT_EQ(taken.dl_maat1 + taken.dl_maat2 + taken.dl_maat3, "LBH");
    EXPECT_EQ(taken.dl_afm1, Decimal(2));
    EXPECT_EQ(taken.dl_afm2, Decimal(3));
    EXPECT_EQ(taken.dl_afm3, Decimal::fromScaled(5, 1));
    EXPECT_EQ(taken.dl_eenh, "ST");
    EXPECT_EQ(taken.dl_verm, Decimal(2));
    EXPECT_EQ(taken.dl_recupel, Decimal::fromScaled(125, 3));
    // 4 delivered times 2, 3, 0.5 and the multiplier 2 makes 24.
    EXPECT_EQ(taken.dl_aant, Decimal(24));

    // The next line is a new one: what its order line leaves empty stays so.
    const F_dlpx& empty = lines[1];
    EXPECT_EQ(empty.dl_oms + empty.dl_vke + empty.dl_imp + empty.dl_mc + empty.dl_btw, "");
    EXPECT_EQ(empty.dl_maat1 + empty.dl_maat2 + empty.dl_maat3 + empty.dl_eenh, "");
    for (const Decimal amount : {empty.dl_kort, empty.dl_kom, empty.dl_vkp, empty.dl_afm1, empty.dl_afm2, empty.dl_afm3,
                                 empty.dl_verm, empty.dl_recupel})
        EXPECT_TRUE(amount.isZero());
    EXPECT_FALSE(empty.dl_afddet);
    // No dimension or multiplier is set, so the quantity is simply the 1 delivered.
    EXPECT_EQ(empty.dl_aant, Decimal(1));
}

TEST_F(OrderToNoteTest, APiecesLineDeliversInProportionAndClosesWithTheLastPiece)
{
    const F_hopx header = order();
    // On a pieces line the quantity due now counts pieces. Of 12 pieces totalling 36, delivering 5
    // takes 36 times 5 / 12, or 15, and leaves 7 pieces and 21. The content of 3 belongs to a
    // single piece and stays the same, so closing the line must depend on the pieces and not on
    // the content.
    F_dopx pieces = line(header, "000020", "000020", 3, 5);
    pieces.do_hoev = true;
    pieces.do_stuks = 12;
    pieces.do_aant = 36;
    update(pieces);

    OrderLvb(header);
    const F_dlpx delivered = noteLines("00000001")[0];
    EXPECT_EQ(delivered.dl_stuks, Decimal(5));
    EXPECT_EQ(delivered.dl_inhoud, Decimal(5));
    EXPECT_EQ(delivered.dl_aant, Decimal(15));
    F_dopx after = reread(pieces);
    EXPECT_EQ(after.do_stuks, Decimal(7));
    EXPECT_EQ(after.do_aant, Decimal(21));
    EXPECT_EQ(after.do_inhoud, Decimal(3));
    EXPECT_EQ(after.do_afboekcode, "");

    // The last 7 pieces take the remaining 21, which closes the line.
    after.do_nulev = 7;
    update(after);
    user.answers = {Answer::Yes};
    // The header is read again for the second delivery, because OrderLvb refuses one that has
    // changed since it was read.
    OrderLvb(*find(F_hopx::code, header.ho_nr));
    EXPECT_EQ(noteLines("00000002")[0].dl_aant, Decimal(21));
    EXPECT_EQ(reread(pieces).do_afboekcode, "J");
    EXPECT_TRUE(reread(pieces).do_aant.isZero());
}

TEST_F(OrderToNoteTest, BackOrderSettingOffersWhatIsStillOpen)
{
    // With this setting a delivery fills in what is still open as the next quantity due, instead
    // of leaving it at zero: 6 for the partly delivered line, and also 3 for the line that had no
    // part in the delivery.
    sysvar.backisaant = true;
    const F_hopx header = order();
    const F_dopx partly = line(header, "000020", "000020", 10, 4);
    const F_dopx waiting = line(header, "000020", "000040", 3, 0);
    F_dopx onNote = line(header, "000020", "000060", 8, 8);
    // This line also carries a number in do_magnr and a quantity in do_leveren. Delivering it
    // clears the quantity but keeps the number.
    onNote.do_magnr = "00000003";
    onNote.do_leveren = 8;
    update(onNote);
    OrderLvb(header);
    EXPECT_EQ(reread(partly).do_nulev, Decimal(6));
    EXPECT_EQ(reread(waiting).do_nulev, Decimal(3));
    EXPECT_EQ(reread(onNote).do_magnr, "00000003");
    EXPECT_TRUE(reread(onNote).do_leveren.isZero());
}

TEST_F(OrderToNoteTest, AnOrderChangedMeanwhileIsRefusedAndNothingIsWritten)
{
    F_hopx header = order();
    const F_dopx seen = line(header, "000020", "000020", 10, 4);
    // Runs while the question is open, after OrderLvb has read the lines. The quantity due becomes
    // 6 instead of 4, so the answer would apply to a delivery the user never saw.
    user.whileAsking = [&] {
        F_dopx elsewhere = seen;
        elsewhere.do_nulev = 6;
        update(elsewhere);
    };
    EXPECT_THROW(OrderLvb(header), ConflictError);
    EXPECT_TRUE(Cursor(F_hlpx::code).all().empty());
    EXPECT_EQ(plank().ar_vor, Decimal(100));
    // The refused delivery has not used up a note number either.
    EXPECT_EQ(lastNumber("LVB"), 0);

    // The second of two workstations that answer Yes at the same time is refused.
    user.answers = {Answer::Yes, Answer::Yes};
    user.whileAsking = [&] { OrderLvb(header); };
    EXPECT_THROW(OrderLvb(header), ConflictError);
    EXPECT_EQ(Cursor(F_hlpx::code).all().size(), 1u);
    // The delivery that went through took 6, the quantity set by the change above, and it was
    // booked once only.
    EXPECT_EQ(plank().ar_vor, Decimal(94));

    // A header changed since the form read it is refused as well.
    line(header, "000020", "000040", 2, 2);
    const F_hopx shown = *find(F_hopx::code, header.ho_nr);
    // A second copy of the same row is changed and saved, which leaves the copy in shown out of
    // date.
    F_hopx elsewhere = *find(F_hopx::code, header.ho_nr);
    elsewhere.ho_ref = "OTHER";
    update(elsewhere);
    user.answers = {Answer::Yes};
    EXPECT_THROW(OrderLvb(shown), ConflictError);
}

TEST_F(OrderToNoteTest, StockThatCannotBeBookedLeavesNoNoteAndEveryCounterAsItWas)
{
    F_arpx beam;
    beam.ar_grc = "GRP";
    beam.ar_cod = "BALK";
    beam.ar_vor = 50;
    beam.ar_ibo = 20;
    insert(beam);
    const F_hopx header = order();
    // PLANK comes first and BALK second, so the failure comes when part of the work has already
    // been written.
    const F_dopx planks = line(header, "000020", "000020", 10, 4);
    F_dopx beams = line(header, "000020", "000040", 5, 3);
    beams.do_art = "BALK";
    update(beams);
    // The second article's counters cannot be written, after the first one's were.
    currentDatabase().connection().execute("CREATE TRIGGER refused BEFORE UPDATE OF ar_vor ON f_arpx WHEN "
                                           "new.ar_cod = 'BALK' BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_THROW(OrderLvb(header), DbError);
    // The failed call must also end its transaction, or later writes on this connection would
    // become part of it.
    EXPECT_FALSE(inTransaction());
    EXPECT_TRUE(Cursor(F_hlpx::code).all().empty());
    EXPECT_TRUE(Cursor(F_dlpx::code).all().empty());
    EXPECT_TRUE(Cursor(F_bvpx::artikel).all().empty());
    EXPECT_EQ(lastNumber("LVB"), 0);
    EXPECT_EQ(plank().ar_vor, Decimal(100));
    EXPECT_EQ(plank().ar_ibo, Decimal(40));
    const F_arpx beamNow = *find(F_arpx::code, "GRP", "BALK");
    EXPECT_EQ(beamNow.ar_vor, Decimal(50));
    EXPECT_EQ(beamNow.ar_ibo, Decimal(20));
    EXPECT_EQ(reread(planks).do_nulev, Decimal(4));
    EXPECT_EQ(reread(beams).do_nulev, Decimal(3));
    EXPECT_EQ(reread(beams).do_gelev, Decimal());

    currentDatabase().connection().execute("DROP TRIGGER refused");
    // The header is still valid, since the rollback left the order unchanged. The same call now
    // succeeds and gets number 00000001, because the counter went back too.
    user.answers = {Answer::Yes};
    ASSERT_EQ(OrderLvb(header), "00000001");
    EXPECT_EQ(plank().ar_vor, Decimal(96));
    EXPECT_EQ(find(F_arpx::code, "GRP", "BALK")->ar_vor, Decimal(47));
    EXPECT_EQ(Cursor(F_bvpx::artikel).all().size(), 2u);
}

TEST_F(OrderToNoteTest, ANumberInUseIsSkippedAndLeftoverLinesGo)
{
    // This header is inserted directly, without drawing from the counter, so the counter's first
    // number is already in use.
    F_hlpx taken;
    taken.hl_nrl = "00000001";
    insert(taken);
    // Number 00000002 has a line but no header, so it is free to use. The stray line must be
    // deleted first, or the new note would show two lines.
    F_dlpx leftover;
    leftover.dl_nrl = "00000002";
    leftover.dl_rub = "000020";
    leftover.dl_det = "000100";
    insert(leftover);
    const F_hopx header = order();
    line(header, "000020", "000020", 10, 4);
    EXPECT_EQ(OrderLvb(header), "00000002");
    EXPECT_EQ(noteLines("00000002").size(), 1u);
}

/// On both engines: the note's lines, the order lines and the articles' counters are each written together.
struct OrderToNoteOnBothEnginesTest : BothEnginesTest {
    // The name and unit are filled because the journal rows are expected to repeat them.
    static void addArticle(const QString& code, Decimal onHand, Decimal ordered)
    {
        F_arpx article;
        article.ar_grc = "GRP";
        article.ar_cod = code;
        article.ar_omn = "Artikel " + code;
        article.ar_nve = "KG";
        article.ar_vor = onHand;
        article.ar_ibo = ordered;
        insert(article);
    }
    static F_dopx line(const F_hopx& order, const QString& detail, const QString& article, Decimal content, Decimal now)
    {
        // The fixture's line is for PLANK, so the article is put right afterwards with an update.
        F_dopx one = ProcedureTest::line(order, "000020", detail, content, now);
        one.do_art = article;
        update(one);
        return one;
    }
};
ON_BOTH_ENGINES(OrderToNoteOnBothEnginesTest);

TEST_P(OrderToNoteOnBothEnginesTest, EachLineOrderLineCounterAndJournalRowGetsItsOwnValues)
{
    // A and B each appear on two order lines, so what is booked for one line must not be lost when
    // the next one for the same article is handled.
    addArticle("A", 100, 40);
    addArticle("B", 50, 20);
    addArticle("C", 10, 0);
    const F_hopx header = ProcedureTest::order();
    line(header, "000020", "A", 10, 4);
    line(header, "000040", "B", 5, 0);
    line(header, "000060", "C", 3, 5);
    line(header, "000080", "B", 8, 8);
    F_dopx pieces = line(header, "000100", "A", 3, 5);
    pieces.do_hoev = true;
    pieces.do_stuks = 12;
    pieces.do_aant = 36;
    update(pieces);

    user.answers = {Answer::Yes};
    const QString number = OrderLvb(header);
    ASSERT_EQ(number, "00000001");
    QStringList notes;
    for (const F_dlpx& one : Cursor(F_dlpx::code).range(number).all())
        notes << QString("%1 %2<-%3 %4 %5 %6 %7")
                     .arg(one.dl_det, one.dl_art, one.dl_bondet, one.dl_inhoud.toString(), one.dl_aant.toString(),
                          one.dl_backorder.toString(), one.dl_stuks.toString());
    EXPECT_EQ(notes, QStringList({"000020 A<-000020 4 4 6 0", "000040 C<-000060 5 5 0 0", "000060 B<-000080 8 8 0 0",
                                  "000080 A<-000100 5 15 0 5"}));
    QStringList orderLines;
    for (const F_dopx& one : Cursor(F_dopx::code).range(header.ho_nr).all())
        orderLines << QString("%1 %2 %3 %4 %5 %6 '%7'")
                          .arg(one.do_det, one.do_inhoud.toString(), one.do_aant.toString(), one.do_stuks.toString(),
                               one.do_gelev.toString(), one.do_nulev.toString(), one.do_afboekcode);
    // The columns after the line number are open content, quantity, pieces, delivered, due now and
    // the closing code. C delivered 5 of 3 and ends at -2; the pieces line keeps its content of 3
    // and has 7 pieces and 21 left.
    EXPECT_EQ(orderLines, QStringList({"000020 6 6 0 4 0 ''", "000040 5 5 0 0 0 ''", "000060 -2 -2 0 5 0 'J'",
                                       "000080 0 0 0 8 0 'J'", "000100 3 21 7 5 0 ''"}));
    QStringList counters;
    for (const F_arpx& one : Cursor(F_arpx::code).all())
        counters << one.ar_cod + " " + one.ar_vor.toString() + " " + one.ar_ibo.toString();
    // A loses 4 and 5: 100 becomes 91 and 40 becomes 31. B loses 8 on both counters. C loses 5
    // from stock but only the 3 that were ordered, which takes its second counter from 0 to -3.
    EXPECT_EQ(counters, QStringList({"A 91 31", "B 42 12", "C 5 -3"}));
    QStringList journal;
    for (const F_bvpx& one : Cursor<F_bvpx>().all())
        journal << one.bv_art + " " + one.bv_aant.toString() + " " + one.bv_oms + " " + one.bv_ehc + " " + one.bv_nrd;
    // One row for each delivered line in the order of the note, so A is listed twice, with
    // quantities negative because the goods leave.
    EXPECT_EQ(journal, QStringList({"A -4 Artikel A KG 00000001", "C -5 Artikel C KG 00000001",
                                    "B -8 Artikel B KG 00000001", "A -5 Artikel A KG 00000001"}));
}

// Articles that a note names once each are added to where they stand, without being read first.
TEST_P(OrderToNoteOnBothEnginesTest, ArticlesNamedOnceKeepTheirOwnRulesOfStock)
{
    addArticle("A", 100, 40);
    addArticle("B", 50, 20);
    // Taking 5 off would give -900003. The 0 expected below shows that a stock falling that far
    // starts again at zero, a rule that must also hold when the counter is changed without being
    // read.
    addArticle("C", -899'998, 0);
    F_arpx notKept = *find(F_arpx::code, "GRP", "B");
    // For an article with this switched off the stock stays at 50, but the ordered counter still
    // drops from 20 to 17 and the journal still gets its row.
    notKept.ar_updstock = false;
    update(notKept);
    const F_hopx header = ProcedureTest::order();
    line(header, "000020", "A", 10, 4);
    line(header, "000040", "B", 5, 3);
    line(header, "000060", "C", 5, 5);
    // There is no article X. Its line still goes onto the note, as the count of 4 at the end
    // shows, but it has no counters to change and gets no journal row.
    line(header, "000080", "X", 2, 2);
    // Another workstation books on the first article before the note is made.
    F_arpx theirs = *find(F_arpx::code, "GRP", "A");
    const auto other = dossier.connectAgain();
    {
        // Makes the second connection the current one for this block only, so the booking comes
        // from another workstation.
        const UseDatabase use(*other);
        increment(theirs, &F_arpx::ar_vor, -10);
    }

    user.answers = {Answer::Yes};
    const QString number = OrderLvb(header);
    ASSERT_EQ(number, "00000001");
    QStringList counters;
    for (const F_arpx& one : Cursor(F_arpx::code).all())
        counters << one.ar_cod + " " + one.ar_vor.toString() + " " + one.ar_ibo.toString();
    // A shows both bookings: 100 less their 10 and our 4 is 86. Writing back a value worked out
    // from the earlier 100 would give 96 and lose theirs.
    EXPECT_EQ(counters, QStringList({"A 86 36", "B 50 17", "C 0 -5"}));
    QStringList journal;
    for (const F_bvpx& one : Cursor<F_bvpx>().all())
        journal << one.bv_art + " " + one.bv_aant.toString() + " " + one.bv_oms + " " + one.bv_ehc + " " + one.bv_nrd;
    EXPECT_EQ(journal,
              QStringList({"A -4 Artikel A KG 00000001", "B -3 Artikel B KG 00000001", "C -5 Artikel C KG 00000001"}));
    EXPECT_EQ(Cursor(F_dlpx::code).range(number).count(), 4);
}

} // namespace
} // namespace quendral
