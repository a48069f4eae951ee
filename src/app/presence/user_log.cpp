/*
 * Lets a user pick a running copy and leave an order for it. The list yields the path of the
 * chosen copy's Id file, a second dialog composes the order, and `sendOrder` stores it beside that
 * file. The other copy reads it at a later tick of its own.
 */
#include "app/presence/user_log.h"
#include "app/form_names.h"

namespace quendral {

Layout tmqUserLog::layout()
{
    windowing.preferredSize = {620, 300};
    Choices copies;
    // Read once, as the dialog is laid out: a copy that logs in later is not listed.
    for (const RunningCopy& copy : runningCopies())
        copies.emplace_back(copy.idFile, copy.description);

    const auto sendToChosen = [this] { send(); };
    return Column{listBox("", m_idFile, copies).untranslated().selectFirst().onChosen(sendToChosen).named("lstUsers"),
                  Buttons{button("Bericht sturen", sendToChosen)
                              .icon("mail-send")
                              .enabledWhen([this] { return !m_idFile.isEmpty(); })
                              .named("btSend"),
                          button("Sluiten", [this] { nvexit(); }).cancels().named("btClose")}};
}

void tmqUserLog::send()
{
    // Choosing a line in the list also leads here, past the button's `enabledWhen`.
    if (m_idFile.isEmpty())
        return;
    if (const QString order = runForm(forms::tmquserlog_message).text(); !order.isEmpty())
        sendOrder(m_idFile, order);
}

Layout tmqUserLog_Message::layout()
{
    windowing.preferredSize = {440, 0};
    const Choices tMessage{{showOrder.toString(), "Bericht Sturen"}, {quitOrder.toString(), "Programma afsluiten"}};
    const auto hasText = [this] { return m_kind == showOrder; };
    // The kind leads the text, so "Hallo" becomes "*MHallo"; closing sends "*Q" alone, whatever
    // was typed before.
    return Column{choice("Actie", m_kind, tMessage).named("cboKind"),
                  memo("Bericht", m_text).lines(5).enabledWhen(hasText).named("edtMessage"),
                  okCancel([=, this] { setResult(hasText() ? m_kind + m_text : m_kind); })};
}

void showusers()
{
    runForm(forms::tmquserlog);
}

} // namespace quendral
