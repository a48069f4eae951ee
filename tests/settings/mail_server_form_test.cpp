/*
 * Fills in the mail server form, checks the settings that Ok leaves behind, and looks at the
 * stored password row and at the reopened form to see that the password is readable in neither.
 */
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/f_sysvar.h"
#include "settings/register_settings.h"
#include "support/ui/form_test.h"

#include <QLineEdit>

namespace quendral {
namespace {

struct MailServerForm : FormTest {
    MailServerForm() { registerSettings(); }
};

TEST_F(MailServerForm, StoresTheServerWithItsPasswordProtectedAndNeverShown)
{
    const FormDriver form = open("tmq_email_cdo_parameters");
    form.enter("txtServer", "smtp.example.be").enter("txtPort", "58712").enter("txtUser", "weegbrug");
    form.enter("txtPassword", "geheim").choose("cboAuthenticate", "Basic").click("chkSecure").click("btOk");

    EXPECT_EQ(sysvar.email_cdo_server, "smtp.example.be");
    // Five digits were typed, 58712, and the last one is dropped.
    EXPECT_EQ(sysvar.email_cdo_port, 5871) << "four digits at most";
    EXPECT_EQ(sysvar.email_cdo_authenticate, 2);
    EXPECT_TRUE(sysvar.email_cdo_secure);
    // Looks in the table row, because the setting in memory says nothing about how it was stored.
    EXPECT_FALSE(find(F_sysvar::code, "EMAIL_CDO_PASSWORD")->sv_valuec.contains("geheim"));

    const FormDriver again = open("tmq_email_cdo_parameters");
    const auto* password = again.form().window()->findChild<QLineEdit*>("txtPassword");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    again.click("btCancel");
}

} // namespace
} // namespace quendral
