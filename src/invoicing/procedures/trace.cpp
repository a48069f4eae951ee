/*
 * Shows the text when the condition is true, the reverse of an ordinary assert, and changes
 * nothing for the caller.
 */
#include "invoicing/procedures/trace.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"

namespace quendral {

void SetAssert(bool condition, const QString& message)
{
    if (condition && appl.debug)
        Dsp_Message(message);
}

} // namespace quendral
