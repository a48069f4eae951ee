/*
 * Carries messages, notices, status texts and sounds to the user interface in use. Dsp_Message()
 * is the one path to a waiting box, and confirm() and inform() go through it; the others do not
 * wait for an answer.
 */
#include "lib/interaction/messages.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "lib/interaction/user_interface.h"
#include "platform/base/text.h"
#include "platform/db/transaction.h"

namespace quendral {
namespace {

// Empty until the message service sets it; showMessageServer() then does nothing.
std::function<void()> messageServerOpener;

} // namespace

Answer defaultAnswer(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Question: return Answer::No;
    case MessageKind::QuestionOrCancel: return Answer::Cancel;
    case MessageKind::AbortRetryIgnore: return Answer::Abort;
    case MessageKind::QuestionYes: return Answer::Yes;
    default: return Answer::Ok;
    }
}

Answer Dsp_Message(const QString& text, MessageKind kind, const QString& caption)
{
    // Kind 0 counts as Information. Other values outside 1 to 8, such as 9, return None without a
    // box.
    if (kind == MessageKind{})
        kind = MessageKind::Information;
    if (kind < MessageKind::Warning || kind > MessageKind::Alert)
        return Answer::None;
    assertNoTransaction();
    // The pair goes first: replacing '\r' first would turn "a\r\nb" into "a\n\nb", with an empty
    // line between.
    const QString lines = QString(text).replace("\r\n", "\n").replace('\r', '\n');
    return userInterface().message(lines, kind, isBlank(caption) ? "TMQ" : caption);
}

bool confirm(const QString& question, MessageKind kind)
{
    // Cancel, No and the None of an unknown kind all count as a refusal.
    return Dsp_Message(question, kind) == Answer::Yes;
}

void inform(const QString& text, MessageKind kind)
{
    // The notice has no icon or buttons, so `kind` is lost inside a transaction.
    if (inTransaction())
        showNotice(text);
    else
        Dsp_Message(text, kind);
}

void DSP_Debug(const QString& text)
{
    if (appl.debug)
        inform(text);
}

void showNotice(const QString& text, std::chrono::milliseconds duration)
{
    userInterface().notice(text, duration);
}

void showStatus(const QString& text)
{
    userInterface().status(text);
}

void showTrouble(const QString& key, const QString& text)
{
    userInterface().trouble(key, text);
}

void xMessageBeep(Beep kind)
{
    // A value outside 1 to 5 sounds as Question.
    userInterface().beep(kind < Beep::Default || kind > Beep::Information ? Beep::Question : kind);
}

QString Screen_AddLabel(const ScreenLabel& label)
{
    const QString name = UniqueFileName("Lbl");
    userInterface().addScreenLabel(name, label);
    return name;
}

void showMessageServer()
{
    if (messageServerOpener)
        messageServerOpener();
}

void setMessageServerOpener(std::function<void()> show)
{
    messageServerOpener = std::move(show);
}

} // namespace quendral
