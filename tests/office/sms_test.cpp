/*
 * Follows a text message from the form or send_sms to an XML file in the outgoing folder and a row
 * in Sms_out, and back through a status file that readSmsStatuses matches to that row by its
 * number. The settings in sysvar point both directions at folders of the test's own dossier.
 * Further tests cover the refusals, which smsRefusal gives as text and the form shows as a
 * message, and the button that changes the customer's number.
 */
#include "lib/settings/sysvar.h"
#include "office/form_names.h"
#include "office/register_office.h"
#include "office/sms/sms.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/sms_message.h"
#include "schema/sms_out.h"
#include "support/masterdata/masterdata_test.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;

/// A customer with a mobile number, a standard text and the gateway's two folders.
struct SmsTest : MasterdataTest {
    SmsTest()
    {
        registerOffice();
        sysvar.sms_uit = dossier.homePath("Sms/Uit");
        sysvar.sms_in = dossier.homePath("Sms/In");
        // The spaces have to go on the way out: the message file is expected to hold
        // SENDER=Weegbrug.
        sysvar.sms_sender = " Weegbrug ";
        makeFolder(sysvar.sms_uit);
        makeFolder(sysvar.sms_in);
        Klpx customer;
        customer.kl_cod = "000007";
        customer.kl_nam = "DUPONT";
        // The file gets this number as +32475123456, without space, slash and dots, while the row
        // in Sms_out keeps it as it stands here.
        customer.kl_gsm = "+32 475/12.34.56";
        insert(customer);
        Sms_message text;
        text.sms_code = "KLAAR";
        text.sms_omschrijving = "Lading klaar";
        // The angle brackets and the ampersand must be escaped in the XML, or the parser would
        // stop on the file.
        text.sms_message = "Uw lading <zand & grind> staat klaar";
        insert(text);
    }

    QStringList outbox() const { return QDir(sysvar.sms_uit).entryList(QDir::Files, QDir::Name); }

    /// What a stock XML parser reads in a message file: its elements, one "tag=text" a line.
    static QString parsed(const QString& file)
    {
        // A parser from outside the program judges the file, so a mistake shared by the program's
        // own writer and reader can't hide. An empty element prints as a bare "TAG=", which keeps
        // it in the comparison. The test needs python3 at this path.
        QProcess python;
        python.start("/usr/bin/python3",
                     {"-c",
                      "import sys, xml.etree.ElementTree as t\n"
                      "for e in t.parse(sys.argv[1]).getroot(): print(e.tag + '=' + (e.text or ''))",
                      file});
        python.waitForFinished(15000);
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromUtf8(python.readAllStandardOutput());
    }

    // Plays the gateway's part: SynSmsId carries the number of the message the status belongs to.
    // The spaces around scstamp check that the value is stored trimmed.
    void answer(const QString& name, const QString& number, const QString& status)
    {
        dossier.writeFile(QDir(sysvar.sms_in).filePath(name),
                          ("<?xml version=\"1.0\" ?>\n<sms><SynSmsId>" + number + "</SynSmsId><status>" + status +
                           "</status><scstamp> 2027-01-04 08:00 </scstamp><stamp>2027-01-04 08:01</stamp></sms>")
                              .toLatin1());
    }
};

TEST_F(SmsTest, TheFormSendsAFileThatAStockParserReadsAndAStatusFileMakesItSent)
{
    // The handler is set before runForm, since it acts while the form is open.
    onDialog("tmqformsms", [](const FormDriver& form) {
        EXPECT_EQ(form.title(), "Versturen Sms-bericht : DUPONT - 1-ABC-123");
        EXPECT_EQ(form.text("txtKlantGsm"), "+32 475/12.34.56");
        form.enter("keySms", "KLAAR");
        EXPECT_EQ(form.text("txtOmschrijving"), "Lading klaar");
        form.enter("txtOmschrijving", "Lading klaar vandaag").click("chkNummerplaat").click("btOk");
    });
    runForm(forms::tmqformsms, {"1-ABC-123", "DUPONT", "000007"});
    ASSERT_EQ(outbox(), QStringList{"sms00000001.xml"});
    const QString file = QDir(sysvar.sms_uit).filePath("sms00000001.xml");
    EXPECT_TRUE(
        readFile(file).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<SMS>\n<ID>00000001</ID>\n"));
    // The number plate goes into the file only; the row's content below is the bare text. The
    // title typed in the form, in turn, is kept in the row and not sent.
    EXPECT_EQ(parsed(file), "ID=00000001\nCONTENT=Nrplt : 1-ABC-123, Uw lading <zand & grind> staat klaar\n"
                            "RECIPIENT=+32475123456\nSENDER=Weegbrug\nSMSPORT=\nSMSID=\nSTATUS=\nSCSTAMP=\nSTAMP=\n");
    const Sms_out row = find(Sms_out::code, QString("00000001")).value();
    EXPECT_EQ(row.clientgsm, "+32 475/12.34.56");
    EXPECT_EQ(row.content, "Uw lading <zand & grind> staat klaar");
    EXPECT_EQ(row.sms_message_title, "Lading klaar vandaag");
    EXPECT_TRUE(row.status.isEmpty());

    answer("sms1.xml", "00000001", "1");
    answer("sms2.xml", "00000099", "1");
    const QStringList notices = readSmsStatuses(DateTime(Date(2024, 3, 7), 9, 5, 3));
    // One notice for two files: number 00000099 has no row, so its file gives none. The notice
    // takes the number and text from the row, hence no number plate.
    EXPECT_EQ(notices,
              QStringList{"SMS Verzonden Gsmnr : +32 475/12.34.56Bericht : Uw lading <zand & grind> staat klaar"});
    const Sms_out sent = find(Sms_out::code, QString("00000001")).value();
    EXPECT_EQ(sent.status, "Sent");
    EXPECT_EQ(sent.scstamp, "2027-01-04 08:00");
    // A handled file is renamed, so that it isn't read as a new status again. The suffix fits the
    // moment passed in: 20240307, then 9 and 5 without leading zeros, then 32703, which is 9 *
    // 3600 + 5 * 60 + 3, the seconds since midnight.
    EXPECT_EQ(QDir(sysvar.sms_in).entryList(QDir::Files, QDir::Name),
              (QStringList{"sms1.xml.202403079532703", "sms2.xml"}))
        << "a file of an unknown number waits";
}

TEST_F(SmsTest, ASecondMessageToTheCustomerKeepsTheFirstAndAFailureShowsItsStatus)
{
    const SmsRequest sms{.customer = "000007", .customerName = "DUPONT", .gsm = "+32475123456", .text = "Eén"};
    send_sms(sms);
    // The same request again takes the next number, so the first file and row are not overwritten.
    send_sms(sms);
    EXPECT_EQ(outbox(), (QStringList{"sms00000001.xml", "sms00000002.xml"}));

    answer("sms1.xml", "00000001", "16");
    answer("sms2.xml", "00000002", "8");
    const QStringList notices = readSmsStatuses(DateTime(Date(2027, 1, 4), 9, 0));
    // value(0) gives an empty string for an empty list, so a missing notice fails the check
    // instead of ending the program.
    EXPECT_THAT(notices.value(0).toStdString(), HasSubstr("SMS Out of credit Gsmnr"));
    EXPECT_EQ(find(Sms_out::code, QString("00000001"))->status, "Out of credit");
    EXPECT_EQ(find(Sms_out::code, QString("00000002"))->status, "Unknow status");
}

TEST_F(SmsTest, WhatIsMissingIsRefusedInTheFormsOrder)
{
    struct Case {
        SmsRequest sms;
        QString refusal;
    };
    const SmsRequest good{.customer = "000007", .gsm = "+32475123456", .text = "Klaar"};
    // Each copy spoils one field of a good request, so that a refusal can come from that field
    // alone. Blanks count as no text, and a number without its + and country code is refused like
    // an empty one.
    SmsRequest noCustomer = good, noText = good, noGsm = good, localGsm = good;
    noCustomer.customer.clear();
    noText.text = "  ";
    noGsm.gsm.clear();
    localGsm.gsm = "0475123456";
    for (const Case& each :
         {Case{noCustomer, "Geleive een klant te selecteren !"}, Case{noText, "Gelieve een bericht in te vullen !"},
          Case{noGsm, "Het gsmnummer heeft het verkeerde formaat +99999999999"},
          Case{localGsm, "Het gsmnummer heeft het verkeerde formaat +99999999999"}, Case{good, ""}})
        EXPECT_EQ(smsRefusal(each.sms), each.refusal) << each.refusal.toStdString();
    sysvar.sms_sender.clear();
    EXPECT_EQ(smsRefusal(good), "Gelieve een verzender in te vullen in systeem/instellingen");
    // The sender is still empty here, so getting the folder's refusal shows that the folder is
    // checked before the sender.
    sysvar.sms_in = dossier.homePath("Geen");
    EXPECT_EQ(smsRefusal(good), "Gelieve een sms-in directory te selecteren (systeem/instellingen) !");
}

TEST_F(SmsTest, ARefusedMessageKeepsTheFormOpenWithWhatWasTyped)
{
    onDialog("tmqformsms", [this](const FormDriver& form) {
        form.enter("txtKlantGsm", "0475 12 34 56").enter("edtBericht", "Uw lading staat klaar").click("btOk");
        EXPECT_THAT(user.messages, testing::Contains("Het gsmnummer heeft het verkeerde formaat +99999999999"));
        ASSERT_TRUE(form.isOpen());
        EXPECT_EQ(form.text("edtBericht"), "Uw lading staat klaar");
        form.enter("txtKlantGsm", "+32 475 12 34 56").click("btOk");
    });
    runForm(forms::tmqformsms, {"", "DUPONT", "000007"});
    // One file, with the first number: the refused try wrote nothing and used up no number.
    EXPECT_EQ(outbox(), QStringList{"sms00000001.xml"});
}

TEST_F(SmsTest, ChangingTheNumberStoresItWithTheCustomerAndSaysSoWhenThereIsNone)
{
    onDialog("tmqformsms", [](const FormDriver& form) {
        // The change is stored by this button itself; cancelling the form afterwards doesn't undo
        // it.
        form.enter("txtKlantGsm", "+32 499 00 00 00").click("btWijzigen");
        form.click("btAnnuleren");
    });
    runForm(forms::tmqformsms, {"", "DUPONT", "000007"});
    EXPECT_EQ(find(Klpx::code, QString("000007"))->kl_gsm, "+32 499 00 00 00");
    EXPECT_THAT(user.messages, testing::Contains("Klantnummer aangepast !"));

    // Without this the message from the first form would still be in the list and fail the check
    // below.
    user.forget();
    onDialog("tmqformsms", [](const FormDriver& form) {
        form.enter("txtKlantGsm", "+32 499 00 00 01").click("btWijzigen");
        form.click("btAnnuleren");
    });
    runForm(forms::tmqformsms);
    EXPECT_THAT(user.messages, testing::Not(testing::Contains("Klantnummer aangepast !")));

    // An empty number is not of the form either.
    user.forget();
    onDialog("tmqformsms", [](const FormDriver& form) {
        form.enter("txtKlantGsm", "").click("btWijzigen");
        form.click("btAnnuleren");
    });
    runForm(forms::tmqformsms, {"", "DUPONT", "000007"});
    // Compares the whole list, so a success message beside the refusal would fail too. The
    // customer keeps the number stored by the first form.
    EXPECT_EQ(user.messages, QStringList{"Het gsmnummer heeft het verkeerde formaat +99999999999"});
    EXPECT_EQ(find(Klpx::code, QString("000007"))->kl_gsm, "+32 499 00 00 00");
}

} // namespace
} // namespace quendral
