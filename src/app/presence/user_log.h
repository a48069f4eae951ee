#pragma once

#include "app/presence/presence.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// Lists the running copies of all dossiers, and sends one of them a message or the order to close.
class tmqUserLog final : public SmallDialog {
public:
    tmqUserLog() : SmallDialog("tmquserlog", "Overzicht gebruikers die ingelogd zijn")
    {
        windowing.LoadProperties = false;
    }

private:
    Layout layout() override;
    void send();

    QString m_idFile;
};

/// Asks what to send. Result: the order; empty when cancelled.
class tmqUserLog_Message final : public SmallDialog {
public:
    tmqUserLog_Message() : SmallDialog("tmquserlog_message", "Bericht sturen")
    {
        windowing.LoadProperties = windowing.closable = false;
    }

private:
    Layout layout() override;

    QString m_kind = showOrder.toString();
    QString m_text;
};

/// Shows who is logged in.
void showusers();

} // namespace quendral
