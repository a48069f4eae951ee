#include "app/form_names.h"
#include "app/maintenance/maintenance.h"
#include "lib/dossier/dossier.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/progress.h"
#include "lib/maintenance/dossier_updates.h"
#include "lib/maintenance/update_package.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// The dossiers of the program folder, to update them all at once or to check one.
class DossiersForm final : public tmqform {
public:
    DossiersForm() : tmqform("Dossiers bijwerken") { windowing.preferredSize = {760, 340}; }

private:
    Layout layout() override
    {
        for (const QString& dossier : dossierNames())
            tDosStatus.push_back({dossier});
        return Column{grid(tDosStatus, {column("Dossier", &DossierStatus::dossier).width(18),
                                        column("Status", &DossierStatus::status).width(36),
                                        column("Reden", &DossierStatus::reason).width(40)})
                          .named("log")
                          .as(m_log),
                      label(updateWaitsText).wrap().onlyIf(updatePackageWaits()),
                      label([this] { return StatusText; }).stretch().named("StatusText"),
                      Buttons{button("Synchronisatie controleren", [this] { checksync(); }).named("btCheck"),
                              button("Alle dossiers aanpassen", [this] { updatealldbc(); }).primary().named("btUpdate"),
                              button("Sluiten", [this] { nvexit(); }).cancels()}};
    }

    void updatealldbc()
    {
        Progress progress(oldcaption(), std::ssize(tDosStatus));
        for (DossierStatus& row : tDosStatus) {
            StatusText = translated("Aanpassen dossier %1").arg(row.dossier);
            progress.setText(StatusText);
            refreshform();
            if (!progress.step())
                break;
            row = updateDossier(row.dossier);
        }
        StatusText.clear();
    }

    void checksync()
    {
        constexpr int mostLines = 15;
        const auto chosen = m_log->current<DossierStatus>();
        QStringList differences;
        if (!chosen ||
            !reportingErrors([&] { differences = differencesOf(chosen->dossier); }, KiesTaal("_SYSTEEM.Update3")))
            return;
        Dsp_Message(differences.isEmpty()
                        ? translated("Database is syncroon")
                        : KiesTaal("_SYSTEEM.Update8") + u'\n' + differences.mid(0, mostLines).join(u'\n'));
    }

    std::vector<DossierStatus> tDosStatus;
    QString StatusText;
    tmqbrowse* m_log = nullptr;
};

} // namespace

void registerDossiersForm()
{
    registerForm<DossiersForm>(forms::dossiers);
}

} // namespace quendral
