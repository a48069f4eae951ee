#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/settings/sysvar.h"
#include "office/mail/mail_sender.h"
#include "office/register_office.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/io/transfers/http.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"
#include "support/io/smtp_test_server.h"
#include "support/masterdata/masterdata_test.h"

#include <QScopeGuard>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;

struct MailSenderTest : MasterdataTest {
    MailSenderTest()
    {
        registerOffice();
        sysvar.email_cdo_server = "127.0.0.1";
        sysvar.email_cdo_port = smtp.port();
        sysvar.email_cdo_from = "weegbrug@example.be";

        Klpx customer;
        customer.kl_cod = "000007";
        customer.kl_nam = "DUPONT";
        customer.kl_t = "F";
        customer.kl_email = "MAILTO:dupont@example.fr";
        insert(customer);
        F_kppx contact;
        contact.kp_ref = "000007";
        contact.kp_cod = "000020";
        contact.kp_nam = "Marie Dupont";
        contact.kp_email = "marie@example.fr";
        insert(contact);

        Nrpx counter;
        counter.nr_cod = "FAK";
        counter.nr_master = true;
        counter.nr_emailsubject = "Factuur";
        counter.nr_emailsubject_fr = "Facture [upper('du mois')]";
        counter.nr_emailbody = "In bijlage";
        counter.nr_emailbody_fr = "Ci-joint";
        insert(counter);
        replaceFile(pdf, "%PDF-1.4\n");
    }

    ReportMail report(const QString& klt = "000007") const
    {
        return {.attachment = pdf, .bestandscode = "FAK", .recipient = {.klt = klt}};
    }

    SmtpTestServer smtp;
    QString pdf = dossier.homePath("factuur.pdf");
};

TEST_F(MailSenderTest, ADocumentGoesToItsCustomerInTheCustomersLanguage)
{
    EXPECT_TRUE(mailReport(report()));
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_THAT(smtp.envelope(1), testing::ElementsAre("weegbrug@example.be", "dupont@example.fr"));
    const std::string mail = smtp.messages()[0].toStdString();
    EXPECT_THAT(mail, HasSubstr("Subject: Facture DU MOIS"));
    EXPECT_THAT(mail, HasSubstr(QByteArray("Ci-joint").toBase64().toStdString()));
    EXPECT_THAT(mail, HasSubstr("filename=\"factuur.pdf\""));

    // A contact person with an address has it before the customer.
    tmqemail mail2{.klt = "000007", .contact = "000020", .bestandscode = "FAK"};
    getemail(mail2);
    EXPECT_EQ(std::tuple(mail2.to, mail2.emailnaam, mail2.email_van_contact),
              std::tuple(QString("marie@example.fr"), QString("Marie Dupont"), true));
}

TEST_F(MailSenderTest, ASupplierIsAddressedAsACustomerIsAndAPartyThatIsGoneIsForgotten)
{
    Lvpx supplier;
    supplier.lv_cod = "000031";
    supplier.lv_nam = "GRINDHANDEL MAES ";
    supplier.lv_email = "info@maes.example";
    insert(supplier);
    F_kplvpx contact;
    contact.kp_ref = "000031";
    contact.kp_cod = "000001";
    contact.kp_nam = "Jan Maes";
    contact.kp_email = " jan@maes.example";
    insert(contact);
    F_kplvpx withoutAddress;
    withoutAddress.kp_ref = "000031";
    withoutAddress.kp_cod = "000002";
    withoutAddress.kp_nam = "Els Maes";
    insert(withoutAddress);

    struct Case {
        tmqemail mail;
        QString to, name, klt, lev;
        bool fromContact;
    };
    const Case cases[] = {
        {{.lev = "000031", .contact = "000001"}, "jan@maes.example", "Jan Maes", "", "000031", true},
        {{.lev = "000031", .contact = "000002"}, "info@maes.example", "GRINDHANDEL MAES", "", "000031", false},
        {{.lev = "000031"}, "info@maes.example", "GRINDHANDEL MAES", "", "000031", false},
        {{.lev = "000099", .contact = "000001"}, "", "", "", "", false},
        {{.klt = "000099"}, "", "", "", "", false},
    };
    for (Case c : cases) {
        c.mail.bestandscode = "FAK";
        const QString asked = c.mail.lev + c.mail.klt + "/" + c.mail.contact;
        if (c.to.isEmpty()) // without an address the window asks for one
            onDialog("sendmail", [](const FormDriver& window) { window.click("btAnnuleren"); });
        getemail(c.mail);
        EXPECT_EQ(std::tuple(c.mail.to, c.mail.emailnaam, c.mail.klt, c.mail.lev, c.mail.email_van_contact),
                  std::tuple(c.to, c.name, c.klt, c.lev, c.fromContact))
            << asked.toStdString();
    }
}

TEST_F(MailSenderTest, WithoutAnAddressTheWindowAsksAndACancelSendsNothing)
{
    onDialog("sendmail", [](const FormDriver& window) { window.click("btAnnuleren"); });
    EXPECT_FALSE(mailReport(report("999999")));
    EXPECT_TRUE(smtp.messages().isEmpty());

    // A list has no customer: the user types the address.
    onDialog("sendmail", [](const FormDriver& window) {
        window.click("btVerzenden");
        window.enter("txtAan", "kantoor@example.be");
        window.click("btVerzenden");
    });
    EXPECT_TRUE(mailReport(report("")));
    EXPECT_THAT(user.messages,
                testing::Contains("De velden 'Aan', 'Onderwerp' en 'Tekst' dienen verplicht ingevuld te worden."));
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_THAT(smtp.envelope(1), testing::ElementsAre("weegbrug@example.be", "kantoor@example.be"));

    // Mail through the desktop's mail program shows an incomplete mail before it goes, in the mail window.
    sysvar.__email_outlook = true;
    onDialog("sendmail",
             [](const FormDriver& window) { window.enter("txtAan", "boekhouding@example.be").click("btVerzenden"); });
    EXPECT_TRUE(mailReport(report("")));
    ASSERT_EQ(smtp.messages().size(), 2);
    EXPECT_THAT(smtp.envelope(2), testing::ElementsAre("weegbrug@example.be", "boekhouding@example.be"));
}

TEST_F(MailSenderTest, TheWindowNamesItsPartyAndItsTextTakesTheRoom)
{
    // A merged letter's mail names no party: its caption has no empty brackets. The address and the text take the
    // width that the hidden list of contacts leaves.
    for (const auto& [party, caption] : {std::pair{"DUPONT", "e-mail versturen (DUPONT)"}, {"", "e-mail versturen"}}) {
        tmqemail mail{.to = "a@example.be", .subject = "Brief", .body = "Tekst", .emailnaam = party};
        if (!QString(party).isEmpty())
            mail.klt = "000007";
        bool listed = false;
        QString title;
        int textHeight = 0, textWidth = 0, windowHeight = 0, windowWidth = 0, toEnd = 0, textEnd = 0;
        onDialog("sendmail", [&](const FormDriver& window) {
            title = window.title();
            const QWidget* text = window.control("edtText").widget();
            textHeight = text->height();
            textWidth = text->width();
            windowWidth = window.form().window()->width();
            const auto rightEdge = [](const QWidget* widget) {
                return widget->mapToGlobal(widget->rect().topRight()).x();
            };
            textEnd = rightEdge(text);
            toEnd = rightEdge(window.control("txtAan").widget());
            windowHeight = window.form().window()->height();
            if (window.isVisible("btKontakten")) {
                // The contacts come beside the mail, which keeps its width.
                window.click("btKontakten");
                window.snapshot("sendmail-contacts");
                listed = window.isVisible("lstKontakten") && text->width() >= textWidth - 8;
            }
            window.click("btAnnuleren");
        });
        EXPECT_FALSE(runSendMailDialog(mail));
        EXPECT_EQ(title, QString(caption));
        EXPECT_EQ(listed, !mail.klt.isEmpty()) << party;
        EXPECT_GT(textHeight, windowHeight / 2) << party;
        EXPECT_GT(textWidth, windowWidth * 3 / 4) << party;
        EXPECT_GE(toEnd, textEnd - 4) << party;
    }
}

TEST_F(MailSenderTest, BewarenKeepsTheTypedAddressOnTheCustomer)
{
    Nrpx counter = find(Nrpx::master, QString("FAK")).value();
    counter.nr_emaildlg = true;
    update(counter);
    onDialog("sendmail", [](const FormDriver& window) {
        window.enter("txtAan", "compta@example.fr");
        window.click("chkBewaren");
        window.click("btVerzenden");
    });
    EXPECT_TRUE(mailReport(report()));
    EXPECT_EQ(find(Klpx::code, QString("000007"))->kl_email, "compta@example.fr");
    EXPECT_THAT(smtp.envelope(1), testing::ElementsAre("weegbrug@example.be", "compta@example.fr"));
}

TEST_F(MailSenderTest, AServerThatIsNotThereIsToldInTheUsersLanguageAndTheDetailIsLogged)
{
    const QString log = dossier.homePath("Log/mail.log");
    openLog(log);
    const auto closeLog = qScopeGuard([] { openLog({}); });
    appl.taal = "F";
    const auto shown = [this]() -> QString {
        try {
            mailReport(report());
        } catch (const TransferError& failure) {
            return errorText(failure);
        }
        return "sent";
    };

    sysvar.email_cdo_port = 1;
    EXPECT_EQ(shown(), "L'e-mail ne peut pas être envoyé : 127.0.0.1: Le serveur de messagerie est injoignable");
    EXPECT_THAT(readTextFile(log).toStdString(), HasSubstr("Mail to 127.0.0.1:1 not sent: Failed to connect"));
    sysvar.email_cdo_server = " ";
    EXPECT_EQ(shown(), "L'e-mail ne peut pas être envoyé : Aucun serveur de messagerie n'est configuré");
    EXPECT_TRUE(smtp.messages().isEmpty());
}

} // namespace
} // namespace quendral
