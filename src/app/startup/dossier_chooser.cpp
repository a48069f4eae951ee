/*
 * Proposes a dossier, lets the user pick another and hands the chosen name back as the form's
 * result. The inherited time-out runs beside this: F9, OK and the repair button stop it, and when
 * it runs out it stores a result of its own and exits.
 */
#include "app/startup/dossier_chooser.h"

#include "app/form_names.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "platform/base/text.h"
#include "ui/form/keys.h"

#include <QWidget>

namespace quendral {
namespace {

bool isBaseDossier(const QString& name)
{
    return sameName(name, "BASE.DOS");
}

} // namespace

bool tmqLicentie::Init()
{
    const QStringList tdossiers = dossierNames();
    // With BASE.DOS first of several, the second is proposed; alone, it is proposed itself. An
    // empty list yields an empty name, since value() accepts an index out of range.
    m_dossier = tdossiers.value(tdossiers.size() > 1 && isBaseDossier(tdossiers.first()) ? 1 : 0);
    // The chooser speaks the language of the dossier that it proposes, as the log-in after it will.
    if (const QString taal = dossierLanguage(m_dossier); !taal.isEmpty())
        appl.taal = taal;
    return StartDialog::Init();
}

Layout tmqLicentie::layout()
{
    setResult("");
    return Column{choice("Dossier", m_dossier, dossierNames())
                      .untranslated()
                      .changed([this] { setResult(m_dossier); })
                      .stretch()
                      .named("cboDossier"),
                  Buttons{button("Herstellen", [this] { repair(); })
                              .icon("tools-wizard")
                              .visibleWhen([this] { return m_offersRepair; })
                              .named("btRepair"),
                          okButton([this] { choose(); }).byDefault(), cancelButton()}};
}

void tmqLicentie::timedOut()
{
    setResult(timedOutResult);
    nvexit();
}

bool tmqLicentie::keyPressed(const QKeyEvent& key)
{
    if (!isKey(key, Qt::Key_F9))
        return StartDialog::keyPressed(key);
    // F9 is not passed to the inherited handler, which would start the time-out anew.
    stopTimeOut();
    m_offersRepair = true;
    refreshform();
    return true;
}

void tmqLicentie::choose()
{
    // Stopped first, or it could run out behind the warning. The base dossier is still accepted
    // after that.
    stopTimeOut();
    if (isBaseDossier(m_dossier))
        Dsp_Message(translated("Het basisdossier dient enkel om nieuwe dossiers aan te maken. Werk er niet in !"),
                    MessageKind::Warning);
    setResult(m_dossier);
}

void tmqLicentie::repair()
{
    stopTimeOut();
    if (hasDatabase(m_dossier))
        runForm(forms::repair, {m_dossier});
}

} // namespace quendral
