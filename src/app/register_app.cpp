#include "app/register_app.h"

#include "app/form_names.h"
#include "app/login/login.h"
#include "app/login/password_change.h"
#include "app/maintenance/maintenance.h"
#include "app/presence/timed_message.h"
#include "app/presence/user_log.h"
#include "app/startup/dossier_chooser.h"
#include "app/system/system_forms.h"
#include "app/users/users.h"
#include "app/window/workplace.h"
#include "devices/form_names.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "ui/form/commands.h"

#include <ranges>

namespace quendral {
namespace {

/// Every weighing starts in the window of an indicator, and the communication centre opens those.
void showWeighbridges()
{
    // The invoicing package has no devices to show.
    if (!appl.trevinox)
        return;
    if (std::ranges::none_of(sysvar.aanduiderN, std::identity()))
        showNotice(translated("Er is geen aanduider in gebruik : zie Instellingen, Instellingen communicatie"), 8s);
    if (!gse.Commcent)
        openForm(forms::commcent);
    // Each comes forward, the oldest last: the keyboard goes to the first bridge's.
    std::vector<tmqform*> stations = openForms();
    std::erase_if(stations, [](const tmqform* form) { return !form->name().startsWith(u"aanduider"); });
    for (tmqform* form : std::views::reverse(stations))
        form->activate();
}

} // namespace

void registerApp()
{
    registerForm<tmqLicentie>(forms::licqndl);
    registerForm<tmqLogin>(forms::login);
    registerForm<PasswordChange>(forms::chpw);
    registerForm<TimedMessage>(forms::timed_message, {"Quendral", 30, true});
    registerForm<tmqUserLog>(forms::tmquserlog);
    registerForm<tmqUserLog_Message>(forms::tmquserlog_message);
    registerRepairForm();
    registerDossiersForm();
    registerUserForms();
    registerTranslationForms();
    registerOptionForms();
    registerCommandWindow();
    registerShortcutEditor();

    registerCommand("weighbridges", showWeighbridges);
    registerCommand("exit", ExitProcWeight);
}

} // namespace quendral
