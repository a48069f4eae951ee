/*
 * Types new documents into the order, delivery note, return note and invoice forms and checks
 * which defaults they take. The first test is a table: an entry names a form and its arguments, a
 * function that reads the stored rows back, and the texts expected, and one loop fills in and
 * saves them all alike. The second test checks the form fields that a product code fills in, and
 * then undoes the document. The defaults are global settings, so the fixture sets them before a
 * form opens.
 */
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_ropx.h"
#include "schema/f_rrpx.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct DocumentFormTest : FormTest {
    DocumentFormTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        // The headers are expected to show this customer's N as language and, where they store it,
        // 000001 from kl_mnt.
        addRow("klpx", {{"kl_cod", "000042"}, {"kl_opv", "EXPORT"}, {"kl_t", "N"}, {"kl_mnt", "000001"}});
        // Defaults that each document takes in its own way: commissions, a fixed account and an article group.
        ms_kommissie = true;
        ms_kom = 5;
        ms_vastimp = true;
        ms_imp = "700000";
        ms_btw = "1";
        ms_stgr = "GRP";
        ms_detfak = true;
        // Account and VAT code differ from ms_imp and ms_btw above, so a stored 700100 or 2 shows
        // that the value came from here. Of the four documents, the invoice is the one expected to
        // use them.
        sysvar.facturatie_rekening_verkopen = "700100";
        sysvar.stfactbtw = "2";
    }

    ScriptedPrinting desk;
};

QString day(const Date& date)
{
    return date.toString();
}

/// What a document typed in its form stores of the defaults, in its header, its first line and its first section.
struct StoredDefaults {
    // Dates, amounts and flags are all turned into text, so one list comparison covers a row and a
    // failure prints all its values.
    QStringList header, line;
    QString section;
};

struct NewDocument {
    const char* form;
    FormArguments arguments;
    // Called after the save, since the rows that it reads do not exist before.
    std::function<StoredDefaults()> stored;
    StoredDefaults expected;
};

TEST_F(DocumentFormTest, EachDocumentStartsWithItsOwnDefaultsAndItsLinesWithTheDocuments)
{
    const QString made = day(today());
    const std::vector<NewDocument> documents{
        {"order",
         {},
         [] {
             const F_hopx h = *find(F_hopx::code, "00000001");
             // The line key is built from parts: document number 00000001, then 000020 twice,
             // giving 00000001000020000020.
             const F_dopx l = Cursor(F_dopx::code).prefix({"00000001"}).all().at(0);
             // Kept as an optional: a missing section becomes an empty text and fails the
             // comparison, instead of being dereferenced.
             const auto s = find(F_ropx::code, "00000001", "000020");
             return StoredDefaults{
                 {h.ho_taal, day(h.ho_dat), h.ho_stimp, h.ho_stbtw, h.ho_stkom.toString(2)},
                 {l.do_rnr, l.do_key, l.do_btw, l.do_imp, l.do_kom.toString(2), l.do_grc, l.do_afddet ? "afddet" : ""},
                 s ? s->ro_oms : QString()};
         },
         {{"N", made, "700000", "1", "0.00"},
          {"000020", "00000001000020000020", "1", "700000", "5.00", "", "afddet"},
          "Standaardrubriek"}},
        {"levbon",
         {},
         [] {
             const F_hlpx h = *find(F_hlpx::code, "00000001");
             // Unlike the order's line, this one is expected to carry the article group GRP.
             const F_dlpx l = Cursor(F_dlpx::code).prefix({"00000001"}).all().at(0);
             const auto s = find(F_rlpx::code, "00000001", "000020");
             return StoredDefaults{
                 {h.hl_mnt, h.hl_taal, day(h.hl_dat), day(h.hl_datc), h.hl_stimp, h.hl_stbtw, h.hl_stkom.toString(2),
                  h.hl_opmaak},
                 {l.dl_rub, l.dl_key, l.dl_btw, l.dl_imp, l.dl_kom.toString(2), l.dl_grc, l.dl_afddet ? "afddet" : ""},
                 s ? s->rl_oms : QString()};
         },
         {{"000001", "N", made, made, "700000", "1", "0.00", appl.user},
          {"000020", "00000001000020000020", "1", "700000", "5.00", "GRP", "afddet"},
          "Standaardrubriek"}},
        // A return note has no sections page, and stores no section.
        {"retour",
         {},
         [] {
             // Commission lands the other way round here: 5.00 in the header and 0.00 on the line,
             // where the other documents have 0.00 and 5.00.
             const F_hrpx h = *find(F_hrpx::code, "00000001");
             const F_drpx l = Cursor(F_drpx::code).prefix({"00000001"}).all().at(0);
             // The absence of a section is put into words, so that it is an expected value like
             // the others.
             return StoredDefaults{
                 {h.hr_mnt, h.hr_taal, day(h.hr_dat), h.hr_stimp, h.hr_stbtw, h.hr_stkom.toString(2)},
                 {l.dr_rub, l.dr_btw, l.dr_imp, l.dr_kom.toString(2), l.dr_grc, l.dr_afddet ? "afddet" : ""},
                 exists(F_rrpx::code, "00000001", "000020") ? "stored" : "none"};
         },
         {{"000001", "N", made, "700000", "1", "5.00"}, {"000020", "1", "700000", "0.00", "", "afddet"}, "none"}},
        {"factuur",
         {"F"},
         [] {
             // The document kind is part of the key, so invoice 1 is found as F with 00000001, and
             // its line key starts with F too.
             const F_hfpx h = *find(F_hfpx::code, "F", "00000001");
             const F_dfpx l = Cursor(F_dfpx::code).prefix({"F", "00000001"}).all().at(0);
             return StoredDefaults{
                 {h.hf_doc, h.hf_mnt, h.hf_taal, day(h.hf_dat), day(h.hf_datc), h.hf_stimp, h.hf_stbtw,
                  h.hf_stkom.toString(2), h.hf_opmaak},
                 {l.df_rnr, l.df_key, l.df_btw, l.df_imp, l.df_kom.toString(2), l.df_grc, l.df_afddet ? "afddet" : ""},
                 {}};
         },
         {{"F", "000001", "N", made, made, "700100", "2", "0.00", appl.user},
          {"000020", "F00000001000020000020", "2", "700100", "5.00", "GRP", "afddet"},
          {}}},
    };
    for (const NewDocument& document : documents) {
        SCOPED_TRACE(document.form);
        const FormDriver form = open(document.form, document.arguments);
        // The short 42 has to find the fixture's customer 000042.
        form.press(keys::create).enter("keyKlant", "42");
        form.click("Detail");
        // Description and price are all that is typed on the line; its account, VAT code,
        // commission and group must come from the defaults.
        form.enter("txtOms", "Zeefzand").enter("txtPrijs", "10");
        // Set before the save, as the dialog has to be answered while the save is running.
        if (QString(document.form) == "order")
            onDialog("ordsel", [](const FormDriver& choice) { choice.click("btCancel"); });
        if (QString(document.form) == "levbon")
            onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
        user.answers = {Answer::No}; // no print
        form.press(keys::save);
        // Stops the test when the save failed, because stored() dereferences rows that would then
        // be missing.
        ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
        const StoredDefaults stored = document.stored();
        EXPECT_EQ(stored.header, document.expected.header);
        EXPECT_EQ(stored.line, document.expected.line);
        EXPECT_EQ(stored.section, document.expected.section);
        form.close();
    }
}

TEST_F(DocumentFormTest, AProductLineTakesItsProductsDescriptionPriceAndAccountAndOnANoteItsUnit)
{
    // Account 700200 differs from both accounts in the fixture, so finding it on the line proves
    // that it came from the product.
    addRow("praanv",
           {{"av_code", "ZAND"}, {"av_oms", "Zeefzand"}, {"av_prijs", 12.5_d}, {"av_eh", "TON"}, {"av_imp", "700200"}});
    struct ProductLine {
        const char* form;
        FormArguments arguments;
        QString unit;
    };
    for (const ProductLine& document : {ProductLine{"levbon", {}, "TON"}, ProductLine{"factuur", {"F"}, ""}}) {
        SCOPED_TRACE(document.form);
        const FormDriver form = open(document.form, document.arguments);
        form.press(keys::create).enter("keyKlant", "42").click("Detail");
        form.choose("cbxProdukttype", "Aanvoer").enter("keyArt", "ZAND");
        EXPECT_EQ(form.text("txtOms"), "Zeefzand");
        EXPECT_EQ(form.text("cbxEenheid").trimmed(), document.unit) << "the invoice keeps the line's own unit";
        // Compared as a number, so the decimals that the field displays do not matter: 12.5 and
        // 12.50 are equal.
        EXPECT_EQ(Decimal::parse(form.text("txtPrijs")), 12.5_d);
        EXPECT_EQ(form.text("keyRekening"), "700200");
        // The answer has to be ready before undo, which drops the unsaved document, so nothing
        // from the first form remains for the next.
        user.answers = {Answer::Yes};
        form.press(keys::undo);
        form.close();
    }
}

} // namespace
} // namespace quendral
