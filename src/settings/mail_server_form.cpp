#include "lib/settings/sysvar.h"
#include "settings/form_names.h"
#include "settings/register_settings.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Email configuratie": the mail server over which the program sends what needs no user, such as the files of the
/// stored weighing filters. The password is stored protected and never shown.
class tmq_email_cdo_parameters final : public tmqform {
public:
    tmq_email_cdo_parameters() : tmqform("Email configuratie", {.windowing = {.modal = true, .closable = false}}) {}

private:
    Layout layout() override
    {
        return Column{field("SMTP server", sysvar.email_cdo_server).width(40).named("txtServer"),
                      field("Server Poort", sysvar.email_cdo_port).mask("9999").named("txtPort"),
                      field("User", sysvar.email_cdo_user).width(40).named("txtUser"),
                      field("Password", sysvar.email_cdo_password).password().width(40).named("txtPassword"),
                      check("Secure (SSL)", sysvar.email_cdo_secure).named("chkSecure"),
                      field("From", sysvar.email_cdo_from).width(40).named("txtFrom"),
                      choice("Authenticatie", sysvar.email_cdo_authenticate, {{1, "Geen"}, {2, "Basic"}})
                          .named("cboAuthenticate"),
                      okCancel([] {
                          sysvar.save();
                          return true;
                      })};
    }
};

} // namespace

void registerMailServerSettings()
{
    registerForm<tmq_email_cdo_parameters>(forms::tmq_email_cdo_parameters);
}

} // namespace quendral
