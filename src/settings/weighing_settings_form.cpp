/*
 * Saves the settings through the base form first, then writes the register key from
 * `sysvar.autocom`.
 */
#include "settings/weighing_settings_form.h"

#include "lib/access/register.h"

namespace quendral {

void WeighingSettingsForm::store()
{
    SettingsForm::store();
    MachineRegisterKey("ATC", sysvar.autocom ? "YES" : "NO");
}

} // namespace quendral
