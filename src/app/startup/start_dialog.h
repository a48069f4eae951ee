#pragma once

#include "platform/base/clock.h"
#include "ui/dialogs/small_dialogs.h"

#include <memory>

namespace quendral {

/// A dialog of the start-up: it bears the program's name, and gives up after a minute without a key press.
class StartDialog : public SmallDialog {
protected:
    using SmallDialog::SmallDialog;

    /// What stands under the program's name.
    virtual QString subtitle() const = 0;
    virtual void timedOut() { nvexit(); }

    /// Runs another dialog, whose keys this one does not see.
    void withoutTimeOut(const Action& action);
    void stopTimeOut() { m_timeOut.stop(); }

    /// As wide as its title needs, with what the title bar shows after it.
    bool Init() override;
    Layout frame(Layout content) override;
    void presented() override;
    bool keyPressed(const QKeyEvent& key) override;
    void unload() override;

private:
    Timer m_timeOut{[this] { timedOut(); }};
    /// Sees the keys of a list that one of its controls has dropped down, which the form itself does not see.
    std::unique_ptr<QObject> m_listKeys;
};

} // namespace quendral
