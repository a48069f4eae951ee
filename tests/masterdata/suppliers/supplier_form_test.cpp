/*
 * Checks the supplier form with its bank details, contacts and log of documents, and the search,
 * lists, card and label that go with it. Tests act through the forms and then look at the stored
 * records, the messages to the user or the printed text. The fixture registers a fuller variant of
 * the form under the name "full", for parts that need its options. Printing goes to a scripted
 * desk, from which the last output is read.
 */
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "masterdata/parties/party_files.h"
#include "masterdata/suppliers/tmqleverancier.h"
#include "platform/base/files.h"
#include "schema/f_bshpx.h"
#include "schema/hipx.h"
#include "schema/leverancier_herkomst.h"
#include "support/masterdata/masterdata_test.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/grid_driver.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A package's form with all options on.
struct FullSupplierForm : tmqleverancier {
    // The options are members of the base class, so they are assigned in the body; an initialiser
    // list cannot name them.
    FullSupplierForm() { show_tab_logging = print_etiket = contacten_astmare = true; }
};

struct SupplierFormTest : MasterdataTest {
    SupplierFormTest() : MasterdataTest(ShippedRows::Demo) { registerForm<FullSupplierForm>(FormRef{u"full"}); }

    FormDriver edit(const QString& code) { return open("leveran", {code}).press(keys::edit); }
    static Lvpx stored(const QString& code) { return find(Lvpx::code, code).value(); }
    static std::vector<F_kplvpx> contactsOf(const QString& code) { return Cursor(F_kplvpx::lev).range(code).all(); }

    // Sends the events of a drag straight to the grid, entering before dropping as in a real drag.
    // Both events merely point to the data, which must therefore live until they are handled.
    static void drop(const FormDriver& form, const QStringList& files)
    {
        QMimeData data;
        data.setUrls(QUrl::fromStringList(QStringList(files).replaceInStrings(QRegularExpression("^"), "file://")));
        QWidget* target = GridDriver(form, "leveran_log_BrowseList").grid().view()->viewport();
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QApplication::sendEvent(target, &release);
        // Lets work that the drop has queued run before the test looks at the result.
        QApplication::processEvents();
    }

    ScriptedPrinting desk;
};

TEST_F(SupplierFormTest, AnAccountNumberAndAnIbanCompleteEachOther)
{
    // The last two digits are the first ten modulo 97. For 9990000001 that is 71, so 00 is refused
    // and the focus stays on the field.
    const FormDriver form = edit("000001").enter("txtRekeningnr", "999-0000001-00");
    EXPECT_EQ(form.focus(), "txtRekeningnr");
    // The check digits are right here, as 10000001 modulo 97 is 77, but no bank is known for 001.
    form.enter("txtRekeningnr", "001-0000001-77");
    EXPECT_EQ(form.text("lv_iban"), "") << "Nothing is completed for an unknown bank";
    form.enter("txtRekeningnr", "999-0000001-71").choose("lv_kost", "Gedeelde kosten").press(keys::save);
    const Lvpx lv = stored("000001");
    EXPECT_EQ(lv.lv_swift + lv.lv_bankgeg1 + lv.lv_kost, "KANABEBBKanaalbankSHAR");
    // The Belgian IBAN ends in the twelve digits of the account number, in groups of four.
    EXPECT_TRUE(lv.lv_iban.endsWith(" 9990 0000 0171"));
    EXPECT_EQ(lv.lv_rvdat2, today());

    form.form().goTo("000002", true);
    // The other way round: the IBAN with check digits 00 is refused. The good one is typed without
    // spaces, stored with them, and fills in the account number and the bank's code.
    form.enter("lv_iban", "BE00999000000171").enter("lv_iban", QString(lv.lv_iban).remove(' ')).press(keys::save);
    EXPECT_EQ(user.messages, (QStringList{"Ongeldig rekeningnr", "Ongeldig iban nr"}));
    EXPECT_EQ(stored("000002").lv_iban, lv.lv_iban);
    EXPECT_EQ(stored("000002").lv_bank + stored("000002").lv_swift, "999-0000001-71KANABEBB");
}

TEST_F(SupplierFormTest, ContactsAreStampedAndStoredOnlyWithTheSupplier)
{
    const FormDriver form = edit("000002").click("f_kplvpx_btDtNew").type("Els\n");
    // Makes an empty field compulsory, so that saving the supplier fails while a new contact is
    // waiting. The contact must not be stored ahead of its supplier.
    form.control("lv_gsm")._verplicht = true;
    form.press(keys::save);
    EXPECT_TRUE(contactsOf("000002").empty());

    form.enter("lv_gsm", "0470").press(keys::save);
    ASSERT_EQ(contactsOf("000002").size(), 1u);
    EXPECT_EQ(contactsOf("000002")[0].kp_cod, "000020");
    EXPECT_EQ(contactsOf("000002")[0].kp_datw, now());

    const FormDriver marking = open("full", {"000001"}).press(keys::edit).enter("kp_fax", "1");
    // The stamp is still empty while the contact is edited and is set by the save, which also
    // clears the mark of a change. The second contact was not touched and gets no stamp.
    EXPECT_TRUE(marking.control("kp_datw").isEmpty());
    marking.press(keys::save);
    EXPECT_EQ(contactsOf("000001")[0].kp_datw, now());
    EXPECT_FALSE(contactsOf("000001")[0].kp_gewijzigd);
    EXPECT_TRUE(contactsOf("000001")[1].kp_datw.isEmpty());
}

TEST_F(SupplierFormTest, OrdersAndRecentBookingsKeepASupplier)
{
    ms_lbj = "2026";
    F_bshpx order;
    order.bh_lev = "000001";
    insert(order);
    Hipx booking;
    booking.hi_cde = "L";
    booking.hi_drk = "000001";
    Leverancier_herkomst link;
    link.lh_code = "000001";
    insert(link);

    const FormDriver form = open("leveran", {"000001"});
    // One answer is enough: the order and the bookings of 2026 and 2021 stop the delete before the
    // question is asked.
    user.answers = {Answer::Yes};
    form.as<tmqdataform>().nvdelete();
    remove(order);
    // Counted from 2026, a booking of that year falls in the past year and one of 2021 still
    // within five years. One of 2020 is old enough to let the supplier go.
    for (const int year : {2026, 2021, 2020}) {
        booking.hi_bkj = year;
        save(booking);
        form.as<tmqdataform>().nvdelete();
    }
    EXPECT_EQ(user.messages, (QStringList{"Er zijn nog bestellingen bij deze leverancier",
                                          "Deze leverancier heeft afgelopen jaar nog boekingen verricht!",
                                          "Deze leverancier heeft de afgelopen 5 jaar nog boekingen verricht!",
                                          "Wilt u zeker dit record schrappen"}));
    EXPECT_FALSE(exists(Lvpx::code, "000001"));
    EXPECT_TRUE(contactsOf("000001").empty());
    // Contacts go with the supplier, but the link to an origin stays.
    EXPECT_TRUE(reread(link));
}

TEST_F(SupplierFormTest, InvoicingElsewhereLocksNameAndTerms)
{
    sysvar.facturatie_net = true;
    const FormDriver form = edit("000001");
    for (const char* locked : {"lv_opv", "lv_pnr", "lv_email", "lv_mnt", "cboStatus", "lv_bvw", "lv_kortkon"})
        EXPECT_FALSE(form.isEditable(locked)) << locked;
    for (const char* free : {"lv_gsm", "lv_website", "lv_typ", "lv_iban", "lv_nota"})
        EXPECT_TRUE(form.isEditable(free)) << free;
    EXPECT_TRUE(form.form().rights.allowadd);
    // With invoicing elsewhere, the ordinary form still allows new suppliers and the full form
    // does not.
    EXPECT_FALSE(open("full").form().rights.allowadd);
}

TEST_F(SupplierFormTest, DroppedFilesAndMailsAreCopiedAndLogged)
{
    const QString offer = appl.path("offerte.pdf"), mail = appl.path("mail.eml");
    replaceFile(offer, "prijzen");
    // The subject runs over two lines, since a header line that starts with a space continues the
    // one before. In its encoded part _ is a space and =C3=A9 is é. The blank line ends the
    // headers, so the later "Subject: no" is plain text and must not be taken.
    replaceFile(mail, "From: Marc\r\nTo: Els\r\nSubject: =?utf-8?Q?Re:_f=C3=A9vrier?=\r\n ../prijs?\r\n"
                      "Date: Tue, 03 Mar 2020 12:00:00 +0100\r\n\r\nSubject: no");
    const FormDriver form = open("full", {"000001"});
    // The missing file gives a message and ends the drop: the offer after it is not logged, which
    // leaves three lines.
    drop(form, {offer, offer, mail, appl.path("gone.txt"), offer});
    EXPECT_TRUE(user.messages.join(" ").contains("gone.txt"));

    const auto lines = Cursor(Leveran_log::code).all();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].ll_type + lines[0].ll_oms, "Dofferte.pdf");
    // The same file dropped twice gets two names, so the second copy does not overwrite the first.
    EXPECT_NE(lines[0].ll_bestand, lines[1].ll_bestand);
    EXPECT_EQ(readFile(bestand_path(supplierLog, "000001") + '/' + lines[1].ll_bestand), "prijzen");
    EXPECT_EQ(lines[2].ll_type + lines[2].ll_oms, "ERe: février ../prijs? (Marc -> Els)");
    // A mail is logged under the date in its header, not under the day of the drop.
    EXPECT_EQ(lines[2].ll_datum, Date(2020, 3, 3));
    // The subject holds /, : and ?, which must not reach the file name.
    EXPECT_FALSE(lines[2].ll_bestand.contains(QRegularExpression("[/:?]")));

    // A drop during editing adds nothing: the three earlier lines and the one typed by hand make
    // up the four below.
    drop(form.press(keys::edit), {offer});
    form.click("leveran_log_btDtNew").click("ll_oms").type("Gebeld").press(keys::newLine).press(keys::save);
    EXPECT_EQ(GridDriver(form, "leveran_log_BrowseList").texts(),
              (QStringList{"Document", "Document", "Email", "Telefoon"}));
    form.snapshot("supplier-log");
}

TEST_F(SupplierFormTest, SearchAndListsFollowTheStatus)
{
    // A supplier without a status must still appear in the standard search, next to those in use.
    Lvpx blank = stored("000002");
    blank.lv_lvstatus = "";
    update(blank);
    const FormDriver search = open("serlev");
    EXPECT_EQ(GridDriver(search).texts(), (QStringList{"HAUT-ESCAUT", "VANDOORNE"}));
    search.choose("cboStatus", "Leverancier buiten gebruik");
    EXPECT_EQ(GridDriver(search).texts(), QStringList{"SCHELDEBOORD"});
    search.close();

    open("prtlev").choose("taal", "Nederlands").click("btOk");
    EXPECT_THAT(printedText(desk.last()), HasSubstr("Vandoorne"));
    // The search above does list Haut-Escaut, but the list in Dutch leaves it out.
    EXPECT_THAT(printedText(desk.last()), Not(HasSubstr("Escaut")));
    EXPECT_THAT(printedText(desk.last()), Not(HasSubstr("Scheldeboord")));

    // The entries 2 and 3 reach supplier 000002, whose empty status becomes B, while 000001 has G.
    onDialog("leveranciers_updstatus", [](const FormDriver& change) { change.type("2\n3\n").click("btOk"); });
    user.answers = {Answer::Yes};
    appl.boek = true;
    open("leveran").press(keys::actions).pickFromMenu("Aanpassen status");
    EXPECT_EQ(stored("000001").lv_lvstatus + stored("000002").lv_lvstatus, "GB");
}

TEST_F(SupplierFormTest, PrintsACardAndALabel)
{
    const auto card = [this](const QString& code) {
        const FormDriver dialog = open("prtlev", {code});
        dialog.choose("lijst", "Leveranciersfiche").click("btOk");
        return printedText(desk.last());
    };
    EXPECT_THAT(card("000001"), testing::AllOf(HasSubstr("Haut-Escaut"), HasSubstr("Dutrieux"), HasSubstr("Lefort")));
    // Without a code the card is printed blank: its heading is there, but no supplier.
    EXPECT_THAT(card(""), testing::AllOf(HasSubstr("Leveranciersfiche"), Not(HasSubstr("Haut-Escaut"))));

    open("full", {"000002"}).click("btEtiket");
    EXPECT_THAT(printedText(desk.last()), HasSubstr("8800 ROESELARE"));
}

} // namespace
} // namespace quendral
