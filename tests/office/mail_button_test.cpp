#include "lib/files/files.h"
#include "office/mail/mail_button.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "schema/klpx.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/ad_hoc_form.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(MailButtonAddress, SplitsAtSemicolonsAndEscapesWhatAnAddressMayHoldButAMailtoMayNot)
{
    EXPECT_THAT(mailRecipients(" jan@example.be ;; marie@example.fr;  "),
                ElementsAre("jan@example.be", "marie@example.fr"));
    EXPECT_TRUE(mailRecipients(" ; ").isEmpty());

    struct Case {
        QStringList recipients;
        QString address;
    };
    for (const Case& each : std::vector<Case>{
             {{}, "mailto:"},
             {{"jan@example.be"}, "mailto:jan@example.be"},
             {{"jan@example.be", "marie.dupont@example.fr"}, "mailto:jan@example.be,marie.dupont@example.fr"},
             // "?" would start the headers, "&" the next one, "%" an escape and "," the next address.
             {{"a+b@example.be", "x?cc=y&z%2C@example.be"}, "mailto:a%2Bb@example.be,x%3Fcc%3Dy%26z%252C@example.be"},
             {{"jérôme@exemple.fr"}, "mailto:j%C3%A9r%C3%B4me@exemple.fr"}}) {
        SCOPED_TRACE(qPrintable(each.recipients.join(';')));
        EXPECT_EQ(mailtoAddress(each.recipients), each.address);
    }
}

TEST(MailButtonAddress, ARecipientThatIsNoAddressIsRefusedByName)
{
    try {
        mailtoAddress({"jan@example.be", "Jan Peeters"});
        FAIL() << "A name passed for an address";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Jan Peeters"));
    }
}

struct MailButtonTest : MasterdataTest {
    MailButtonTest()
    {
        desktopOpener = [this](const QString& target) {
            opened << target;
            return opens;
        };
        customer.kl_email = "jan@example.be; boekhouding@example.be";
    }
    ~MailButtonTest() override { desktopOpener = openOnDesktop; }

    /// A form with the customer and a mail button on the expression.
    FormDriver openWith(const QString& to)
    {
        return open(adHoc([this, to](tmqform& f) {
            f.bind(customer);
            return Column{f.make<tmqzendmail>(to)};
        }));
    }

    Klpx customer;
    QStringList opened;
    bool opens = true;
};

TEST_F(MailButtonTest, AClickHandsTheDesktopANewMessageToTheRecipientsOfItsExpression)
{
    const FormDriver form = openWith("kl_email");
    form.snapshot("mail_button");
    form.click("cmdMail");
    EXPECT_THAT(opened, ElementsAre("mailto:jan@example.be,boekhouding@example.be"));
    EXPECT_FALSE(form.form().control("cmdMail")->caption().size()) << "The button shows only its picture";

    // Without recipients the message opens empty, for the user to address.
    opened.clear();
    openWith("").click("cmdMail");
    EXPECT_THAT(opened, ElementsAre("mailto:"));
    EXPECT_TRUE(user.messages.isEmpty()) << qPrintable(user.messages.join('\n'));
}

TEST_F(MailButtonTest, NoAddressOrADesktopWithoutAMailProgramIsSaidAndNothingElseHappens)
{
    customer.kl_email = "jan@example.be; Boekhouding";
    openWith("kl_email").click("cmdMail");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_THAT(user.messages.join('\n').toStdString(), HasSubstr("Boekhouding"));

    user.messages.clear();
    opens = false;
    openWith("'jan@example.be'").click("cmdMail");
    EXPECT_THAT(opened, ElementsAre("mailto:jan@example.be"));
    EXPECT_THAT(user.messages, ElementsAre("Fout bij verzenden e-mail"));
}

} // namespace
} // namespace quendral
