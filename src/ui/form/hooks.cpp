/*
 * Turns a check's answer into yes or no, telling the user any reason.
 */
#include "ui/form/hooks.h"

#include "lib/interaction/messages.h"

namespace quendral {

bool passes(const QString& checkResult)
{
    if (!checkResult.isEmpty() && checkResult != alreadyTold)
        Dsp_Message(checkResult);
    return checkResult.isEmpty();
}

} // namespace quendral
