#include "weighing/rules/tickets/routes.h"

#include "lib/translation/translation.h"
#include "platform/base/error.h"

namespace quendral {

void sendToDesktopPrinter(const Printers&, const QString& report, const Ticket&, const Weeg&, const Job::Task&)
{
    throw Error(translated("%1 is niet beschikbaar").arg(report));
}

} // namespace quendral
