// A document mailed from its print dialog goes to its customer: the mail window opens with the customer's address in
// "Aan", whichever dialog printed it.

#include "invoicing/invoices/document_kind.h"
#include "lib/appl/appl.h"
#include "platform/db/data.h"
#include "schema/nrpx.h"
#include "support/app/app_test.h"
#include "support/db/rows.h"

namespace quendral {
namespace {

// The print dialogs for invoices, delivery notes and reprints all name their choice of output so,
// which lets one loop drive them.
const QString output = "TmqOptionGroup1";
// Both the customer's stored address and the expected recipient, so the two cannot drift apart.
const QString address = "boekhouding@decimalen.example";

/// The demo, with an invoice, a credit note, a delivery note and their posted copies of a customer with an address to
/// mail to. Each counter has its mail texts and shows a mail before it goes.
struct DocumentMailTest : AppTest {
    DocumentMailTest() : AppTest(ShippedRows::Demo)
    {
        appl.permissions = false;
        appl.user = "AB";
        addRow("klpx", {{"kl_cod", "000090"}, {"kl_nam", "AANNEMER DECIMALEN"}, {"kl_t", "N"}, {"kl_email", address}});
        for (const char* code : {"FAK", "LVB"}) {
            // Takes the counter that the demo ships or starts a new one; isNew() below then
            // decides between insert and update, so the fixture works in either case.
            Nrpx counter = find(Nrpx::master, QString(code)).value_or(Nrpx());
            counter.nr_cod = code;
            counter.nr_master = true;
            counter.nr_emailsubject = "Uw document";
            counter.nr_emailbody = "In bijlage";
            // Makes the mail window open before sending. Without it the handler in the test would
            // have no window to read, and its count would stay 0.
            counter.nr_emaildlg = true;
            counter.isNew() ? insert(counter) : update(counter);
        }
        // The invoice and the credit note share number 00000701 and differ only in their kind, so
        // a dialog that mixes up the kinds still finds a document.
        for (const char* kind : {"F", "K"}) {
            addRow("f_hfpx", {{"hf_doc", kind},
                              {"hf_nr", "00000701"},
                              {"hf_klt", "000090"},
                              {"hf_mnt", "000001"},
                              {"hf_dat", Date(2026, 12, 29)}});
            addRow("f_dfpx", {{"df_doc", kind},
                              {"df_nr", "00000701"},
                              {"df_rnr", "000020"},
                              {"df_det", "000020"},
                              {"df_oms", "Zand"},
                              {"df_aant", 12},
                              {"df_vke", "TON"},
                              {"df_vkp", 9.5_d},
                              {"df_btw", "3"}});
            // The posted copies are written straight into the history, so the reprints do not
            // depend on a posting run.
            addRow("f_fhhpx", {{"fhh_doc", kind},
                               {"fhh_nr", "00000701"},
                               {"fhh_klt", "000090"},
                               {"fhh_mnt", "000001"},
                               {"fhh_dat", Date(2026, 12, 29)}});
            addRow("f_fhpx", {{"fh_dok", kind},
                              {"fh_nrf", "00000701"},
                              {"fh_rnr", "000020"},
                              {"fh_det", "000020"},
                              {"fh_oms", "Zand"},
                              {"fh_aan", 12},
                              {"fh_ehc", "TON"},
                              {"fh_evv", 9.5_d},
                              {"fh_btw", "3"}});
        }
        addRow("f_hlpx", {{"hl_nrl", "00000701"}, {"hl_klt", "000090"}, {"hl_mnt", "000001"}, {"hl_taal", "N"}});
        addRow("f_rlpx", {{"rl_lnr", "00000701"}, {"rl_rnr", "000020"}, {"rl_oms", "Rubriek"}});
        // A delivery note has a level more than an invoice: dl_rub places the line under the
        // heading whose rl_rnr is 000020, so both have to keep the same number.
        addRow("f_dlpx", {{"dl_nrl", "00000701"},
                          {"dl_rub", "000020"},
                          {"dl_det", "000020"},
                          {"dl_oms", "Zand"},
                          {"dl_aant", 12},
                          {"dl_vke", "TON"},
                          {"dl_vkp", 9.5_d},
                          {"dl_btw", "3"}});
    }
};

TEST_F(DocumentMailTest, EachDocumentIsMailedToItsCustomer)
{
    // kind is filled only for prtfak, whose arguments hold just the number. The reprint dialog
    // gets the kind as its first argument, and a delivery note needs none.
    struct Case {
        const char* what;
        const char* form;
        QString kind;
        FormArguments arguments;
    };
    for (const Case& document : {
             Case{"invoice", "prtfak", "F", {"00000701"}},
             Case{"credit note", "prtfak", "K", {"00000701"}},
             Case{"delivery note", "prtlvb", {}, {"00000701"}},
             Case{"reprinted invoice", "prtherfk", {}, {"F", "00000701"}},
             Case{"reprinted credit note", "prtherfk", {}, {"K", "00000701"}},
         }) {
        SCOPED_TRACE(document.what);
        // Has to be set before the dialog opens. The loop does not reset it afterwards, so the
        // reprinted invoice runs after a K was set here and must go by its own argument.
        if (!document.kind.isEmpty())
            vwpDoc = document.kind;
        QString to, subject;
        int windows = 0;
        // Registered before the click on btOk that brings the window up. It copies the texts out
        // while the window exists and then cancels, so no mail leaves the test.
        onDialog("sendmail", [&](const FormDriver& window) {
            ++windows;
            to = window.text("txtAan");
            subject = window.text("txtOnderwerp");
            window.click("btAnnuleren");
        });
        open(document.form, document.arguments).choose(output, "E-mail").click("btOk");
        // Exactly one: 0 would mean that the window never opened, and 2 that the document was
        // offered twice.
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(to, address);
        EXPECT_EQ(subject, "Uw document");
    }
}

} // namespace
} // namespace quendral
