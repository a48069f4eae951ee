#include "settings/register_settings.h"

#include "settings/weighing_settings_form.h"

namespace quendral {

void registerSettings()
{
    registerWeighingSettings();
    registerCommunicationSettings();
}

} // namespace quendral
