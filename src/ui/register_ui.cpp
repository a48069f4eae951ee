/*
 * Sets the program up in two independent steps: one installs the opener and fills the form
 * registry, the other applies the style and routes messages and failures to the screen.
 */
#include "ui/register_ui.h"

#include "lib/interaction/errors.h"
#include "platform/base/log.h"
#include "ui/dialogs/calculator.h"
#include "ui/dialogs/code_editor.h"
#include "ui/dialogs/desktop_interface.h"
#include "ui/dialogs/selection_dialogs.h"
#include "ui/form_names.h"
#include "ui/style/style.h"

namespace quendral {

void registerUi()
{
    setFormOpener(&registryOpener());

    registerForm<CalculatorForm>(forms::calculator);
    registerForm<tmqcalendar>(forms::tmqcalendar);
    registerForm<tmqcodeeditor>(forms::tmqcodeeditor, {"script.lua"});
    registerForm<tmqdocumentopmaak_keuze>(forms::tmqdocumentopmaak_keuze, {"1001000000"});
    registerForm<tmqfilename>(forms::tmqfilename);
    registerForm<tmqinfo>(forms::tmqinfo);
    registerForm<tmqinputbox>(forms::tmqinputbox);
    registerForm<tmqintresses>(forms::tmqintresses);
    registerForm<tmqzoom>(forms::tmqzoom, {"Gewassen zand 0/2"});
}

void useDesktop()
{
    // Static, because the installed interface and the failure handler go on using it after this
    // function returns; that is also why the lambda needs no capture.
    static DesktopInterface desktop;
    applyStyle();
    setUserInterface(&desktop);
    // A description of the work gets a line above the error text; without one, no blank line is
    // left.
    setFailureHandler([](const std::exception& failure, const QString& work) {
        desktop.failure((work.isEmpty() ? QString() : work + '\n') + errorText(failure));
    });
}

} // namespace quendral
