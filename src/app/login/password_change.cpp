#include "app/login/password_change.h"

#include "app/login/credentials.h"

#include <QWidget>

namespace quendral {

tmqtextbox& passwordField(ControlFactory& form, const QString& caption, QString& typed)
{
    return form.field(caption, typed).mask(QString(longestPassword, u'!')).password().noZoom().stretch();
}

Layout PasswordChange::layout()
{
    setResult(unchanged);
    return Column{passwordField(*this, "Oud paswoord", m_old).named("txtOld"),
                  passwordField(*this, "Nieuw paswoord", m_new).named("txtNew"),
                  passwordField(*this, "Bevestig paswoord", m_confirmation).named("txtConfirm"),
                  okCancel([this] { decide(); })};
}

void PasswordChange::decide()
{
    window()->hide();
    if (!matchesVerifier(parameter(1).text(), m_old)) {
        Dsp_Message(translated("Paswoord is verkeerd !"));
    } else if (m_new.trimmed() != m_confirmation.trimmed()) {
        Dsp_Message(translated("Bevestiging paswoord is niet gelijk !"));
    } else {
        Dsp_Message(translated("Paswoord wordt gewijzigd !"));
        setResult(passwordVerifier(m_new));
    }
}

} // namespace quendral
