#include "devices/centre/exit_timer.h"

#include "devices/form_names.h"
#include "devices/hubs/comm_closing.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"

namespace quendral {
namespace {

void closeCentreThen(Milliseconds delay, void (*action)())
{
    commClosing.close();
    exittimer = std::make_unique<Timer>([action] {
        exittimer.reset();
        action();
    });
    exittimer->startOnce(delay);
}

void reopenCentre()
{
    // Someone may have opened it by hand meanwhile.
    if (!gse.Commcent)
        openForm(forms::commcent);
    if (!gse.Commcent)
        restartCommunication();
}

} // namespace

std::unique_ptr<Timer> exittimer;

void exitAfterCommunication()
{
    if (std::exchange(appl.restartcomm, false))
        exittimer.reset();
    if (exittimer)
        return;
    // Destroy refuses while screens are open, and the lanes must not have been closed for nothing.
    if (!gse.Commcent || appl.openscreens > 0) {
        appl.Destroy();
        return;
    }
    showNotice("CLOSING COMMUNICATION");
    closeCentreThen(3s, appl.Destroy);
}

void restartCommunication()
{
    appl.restartcomm = true;
    closeCentreThen(15s, reopenCentre);
}

} // namespace quendral
