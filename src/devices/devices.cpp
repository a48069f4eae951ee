/*
 * Ties the names in form_names.h to the classes that make the forms, so that they can be opened by
 * name. Tag reader and diagnostic windows are registered by their own modules.
 */
#include "devices/devices.h"

#include "devices/form_names.h"
#include "devices/forms/commcent.h"
#include "devices/forms/diagnostics.h"
#include "devices/forms/tag_reader_window.h"
#include "devices/forms/tmqcom.h"
#include "devices/forms/touch_keyboard.h"
#include "ui/form/form_registry.h"

namespace quendral {

void registerDevices()
{
    registerForm<CommcentForm>(forms::commcent);
    registerForm<tmqcom>(forms::tmqcom);
    registerForm<tmqkeyboardform>(forms::tmqkeyboardform, {"", 80, 60, "Nummerplaat"});
    // One class serves the three kiosks; the factory is there to pass kioskKeyboard to its
    // constructor.
    for (const FormRef& kiosk :
         {forms::touchscreen_qerna_keyboard, forms::touchscreen_osterwijn_keyboard, forms::touchscreen_zedra_keyboard})
        registerForm(kiosk, [] { return std::make_unique<tmqkeyboardform>(kioskKeyboard); }, {"", 80, 60});
    registerTagReaderWindow();
    registerDiagnostics();
}

} // namespace quendral
