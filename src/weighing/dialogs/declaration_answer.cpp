/*
 * Reads a chosen XML answer as Windows-1252 text, lets declarationOutcome() interpret it and shows
 * the result.
 */
#include "weighing/dialogs/declaration_answer.h"

#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "weighing/rules/outside/vedizizu.h"

namespace quendral {

void textfostplus()
{
    const QString path = xGetFile({}, translated("Antwoord Vedizizu") + ";*.xml");
    if (path.isEmpty())
        return;
    const DeclarationOutcome outcome = declarationOutcome(fromWindows1252(readFile(path)).toLower());
    // A message goes before the number, which is shown only when there is no message.
    Dsp_Message(outcome.message.isEmpty() ? outcome.number : outcome.message, MessageKind::Information);
}

} // namespace quendral
