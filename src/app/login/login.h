#pragma once

#include "app/startup/start_dialog.h"

namespace quendral {

/// True when the log-in given this name lets its user in without showing itself: he has no password.
bool logsInUnasked(const QString& name);

/// The log-in. Argument: a log-in name, whose user is let in without the dialog when there is no password.
/// Result: false when someone is logged in, as `appl.login_loggedin` then says too.
class tmqLogin final : public StartDialog {
public:
    tmqLogin() : StartDialog("login", "Login") {}

private:
    bool Init() override;
    Layout layout() override;
    Layout modes();
    bool initvar() override;
    QString subtitle() const override;
    void unload() override;

    /// True when the dialog is done.
    bool tryLogIn();
    void changePassword();
    void toggleModes();

    QString usernaam;
    QString userpaswoord;
    int retrys = 3;
    bool m_showsModes = false;
    tmqtextbox* m_password = nullptr;
};

} // namespace quendral
