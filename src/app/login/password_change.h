#pragma once

#include "ui/dialogs/small_dialogs.h"

namespace quendral {

/// Argument: the verifier of the present password. Result: that of the new one, or `unchanged`.
class PasswordChange final : public SmallDialog {
public:
    PasswordChange() : SmallDialog("chpw", "Verander paswoord") { windowing.LoadProperties = false; }

    /// Verkeerd: wrong.
    static constexpr auto unchanged = "\\verkeerd";

private:
    Layout layout() override;
    void decide();

    QString m_old;
    QString m_new;
    QString m_confirmation;
};

/// A field for a password: masked, and in capitals.
tmqtextbox& passwordField(ControlFactory& form, const QString& caption, QString& typed);

} // namespace quendral
