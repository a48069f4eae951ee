#pragma once

#include "app/startup/start_dialog.h"

namespace quendral {

/// The dossier chooser. Result: the dossier's folder name, "Exit" when nobody answers, and after Cancel the name that
/// the user had picked in the list, if any. F9 reveals the repair button.
class tmqLicentie final : public StartDialog {
public:
    tmqLicentie() : StartDialog("licqndl", "TMQ, Oudervelde") {}

    static constexpr auto timedOutResult = "Exit";

private:
    bool Init() override;
    Layout layout() override;
    QString subtitle() const override { return translated("Weegbrugbeheer"); }
    void timedOut() override;
    bool keyPressed(const QKeyEvent& key) override;
    void choose();
    void repair();

    QString m_dossier;
    bool m_offersRepair = false;
};

} // namespace quendral
