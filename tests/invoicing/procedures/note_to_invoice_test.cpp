/*
 * Turns a delivery note into an invoice with LevFakt and checks the header, rubric, lines and
 * stock that result. The note is inserted first, then LevFakt asks whether to make the invoice and
 * whether to print it, with the answers queued in user.answers. Its invoice starts with three text
 * lines, followed by the note's own lines. A refusal or a change made during the question must
 * leave the note in place and no invoice behind.
 */
#include "invoicing/procedures/note_to_invoice.h"
#include "invoicing/procedures/procedure_fixture.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rlpx.h"

namespace quendral {
namespace {

struct NoteToInvoiceTest : ProcedureTest {
    // One answer for each question, in the order they are asked: make the invoice, but do not
    // print it directly.
    NoteToInvoiceTest() { user.answers = {Answer::Yes, Answer::No}; }

    // Adds the header together with rubric 000020 only; a line put in another rubric has no rubric
    // row of its own.
    static F_hlpx note(const QString& taal = "N")
    {
        F_hlpx header;
        header.hl_nrl = "00000015";
        header.hl_klt = "000007";
        header.hl_naam = "BOUWBEDRIJF";
        header.hl_dat = Date(2026, 12, 3);
        header.hl_taal = taal;
        header.hl_srt = "U";
        header.hl_stbtw = "0";
        header.hl_port = 25;
        header.hl_omr = Decimal::fromScaled(11, 1);
        header.hl_ref = "REF-9";
        insert(header);
        F_rlpx rubric;
        rubric.rl_lnr = header.hl_nrl;
        rubric.rl_rnr = "000020";
        insert(rubric);
        return header;
    }

    // Transport, back order and pieces are filled on each line, so that a test can see which of
    // them reach the invoice.
    static F_dlpx noteLine(const QString& rubric, const QString& detail, Decimal quantity)
    {
        F_dlpx line;
        line.dl_nrl = "00000015";
        line.dl_rub = rubric;
        line.dl_det = detail;
        line.dl_grc = "GRP";
        line.dl_art = "PLANK";
        line.dl_oms = "Plank";
        line.dl_aant = quantity;
        line.dl_inhoud = quantity;
        line.dl_vkp = 3;
        line.dl_transport = 7;
        line.dl_backorder = 2;
        line.dl_stuks = 4;
        insert(line);
        return line;
    }

    static std::vector<F_dfpx> invoiceLines(const QString& number)
    {
        return Cursor(F_dfpx::code).prefix({"F", number}).all();
    }
};

TEST_F(NoteToInvoiceTest, TheInvoiceNamesTheNoteAndTakesItsLines)
{
    const F_hlpx header = note();
    // The later rubric is inserted first, so the order expected on the invoice can only come from
    // sorting by rubric and line.
    noteLine("000040", "000020", 5);
    F_dlpx pieces = noteLine("000020", "000060", 2);
    // Marks this as a pieces line. Both lines hold 4 in dl_stuks, but only this one may pass it
    // on.
    pieces.dl_hoev = true;
    update(pieces);

    const QString number = LevFakt(header);
    ASSERT_EQ(number, "00000001");
    EXPECT_EQ(user.messages, (QStringList{"Wenst u zeken een factuur aan te maken uit deze leveringsbon ?",
                                          "Wenst u de factuur direct af te drukken"}));
    EXPECT_EQ(forms.calls, QStringList{"open factuur"});

    const F_hfpx invoice = *find(F_hfpx::code, "F", number);
    EXPECT_EQ(invoice.hf_bonnr, "00000015");
    // The note number loses its leading zeros here: 00000015 becomes 15. The first text line keeps
    // them.
    EXPECT_EQ(invoice.hf_oms, "FACTUUR VAN LEVERINGSNOTA 15");
    EXPECT_EQ(invoice.hf_srt, "U") << "an export customer's freight stays free of VAT";
    EXPECT_EQ(invoice.hf_port, Decimal(25));
    EXPECT_EQ(invoice.hf_omr, Decimal::fromScaled(11, 1));
    EXPECT_EQ(invoice.hf_dat, clock.today());
    EXPECT_EQ(find(F_rfpx::code, "F", number, "000020")->rf_oms, "STANDAARD RUBRIEK");

    const auto lines = invoiceLines(number);
    // Three text lines and two from the note. Numbers go up by 20, so the text takes 000020 to
    // 000060 and the goods start at 000080.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].df_oms, "ZENDNOTA : 00000015 - 03/12/2026");
    EXPECT_EQ(lines[1].df_oms, "Uw Referentie : REF-9");
    EXPECT_EQ(lines[2].df_oms, QString(42, '-'));
    EXPECT_EQ(lines[2].df_btw, "0");
    // The key joins the type F, the invoice number, the rubric and the line number.
    EXPECT_EQ(lines[2].df_key, "F00000001000020000060");
    // By rubric, then line: the pieces line of rubric 000020 comes first.
    EXPECT_EQ(lines[3].df_det, "000080");
    EXPECT_EQ(lines[3].df_bondet, "000060");
    EXPECT_EQ(lines[3].df_stuks, Decimal(4));
    EXPECT_EQ(lines[4].df_det, "000100");
    EXPECT_EQ(lines[4].df_bonrub, "000040");
    EXPECT_TRUE(lines[4].df_stuks.isZero());
    // The note line has a back order of 2, which is not carried over, while its transport of 7 is.
    EXPECT_TRUE(lines[4].df_backorder.isZero());
    EXPECT_EQ(lines[4].df_transport, Decimal(7));

    // The note's header goes; its lines stay for the invoice lines to point to.
    EXPECT_FALSE(find(F_hlpx::code, "00000015"));
    EXPECT_EQ(Cursor(F_dlpx::code).range("00000015").all().size(), 2u);
    EXPECT_EQ(plank().ar_vor, Decimal(100)) << "the goods left with the note";
}

TEST_F(NoteToInvoiceTest, AFrenchNoteWithoutReferenceOrLines)
{
    F_hlpx header = note("F");
    header.hl_ref = "";
    update(header);
    user.answers = {Answer::Yes, Answer::Yes};
    const QString number = LevFakt(header);
    const auto lines = invoiceLines(number);
    // The reference line is written even when the reference is empty, so a note without lines
    // still gives three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].df_oms, "NOTE D'ENVOI : 00000015 - 03/12/2026");
    EXPECT_EQ(lines[1].df_oms, "Votre Référence : ");
    EXPECT_FALSE(find(F_hlpx::code, "00000015"));
}

TEST_F(NoteToInvoiceTest, NoOrAChangeMeanwhileWritesNothing)
{
    const F_hlpx header = note();
    noteLine("000020", "000020", 5);
    user.answers = {Answer::No};
    EXPECT_EQ(LevFakt(header), "");

    user.answers = {Answer::Yes};
    // Changes a line while the question is open and leaves the header alone, so comparing headers
    // would not be enough: LevFakt has to notice that the lines differ from those it read before
    // asking.
    user.whileAsking = [] {
        F_dlpx elsewhere = *find(F_dlpx::code, "00000015", "000020", "000020");
        elsewhere.dl_aant = 9;
        update(elsewhere);
    };
    EXPECT_THROW(LevFakt(header), ConflictError);
    EXPECT_TRUE(Cursor(F_hfpx::code).all().empty());
    EXPECT_TRUE(find(F_hlpx::code, "00000015"));
    EXPECT_TRUE(forms.calls.isEmpty());
}

} // namespace
} // namespace quendral
