/*
 * Registers the settings forms group by group through their own functions, then offers the values
 * of the editions.
 */
#include "settings/register_settings.h"

#include "settings/invoicing_settings_forms.h"
#include "settings/pages/edition_pages.h"
#include "settings/weighing_settings_form.h"

namespace quendral {

void registerSettings()
{
    registerWeighingSettings();
    registerCommunicationSettings();
    registerInvoicingSettings();
    registerMailServerSettings();
    offerEditionValues();
}

} // namespace quendral
