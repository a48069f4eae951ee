/*
 * Adds the site's edition and one modal form that turns a workbook of lime-silo missions into
 * badges. The form keeps the customer and the file in sysvar itself: its fields edit them there,
 * choose() replaces the file, and run() hands both to importLimeMissions and shows what came back.
 * registerRulvana makes the edition and the form known, the form under the same name that its
 * constructor takes.
 */
#include "editions/rulvana/register_rulvana.h"

#include "editions/rulvana/form_names.h"
#include "editions/rulvana/lime_silo_import.h"
#include "lib/editions/edition.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "schema/klpx.h"
#include "ui/forms.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// "Import Excel gegevens kalk silo's": the missions of the planning's workbook become badges.
class RulvanaLimeSiloImport final : public tmqform {
public:
    RulvanaLimeSiloImport() : tmqform("Import Excel gegevens kalk silo's", {.windowing = {.modal = true}})
    {
        rename(forms::rulvana_import_kalksilo);
    }

private:
    Layout layout() override
    {
        return Column{key("Klant", sysvar.rulvana_kalk_klant, Klpx::lookup).named("keyKlant").always(),
                      Across{field("Bestand", sysvar.rulvana_kalk_bestand).named("txtExportPath").always().width(40),
                             button("...", [this] { choose(); }).named("btBestand").tabStop(false)},
                      okCancel([this] { run(); })};
    }

    void choose()
    {
        // The dialog opens in the folder of the file used last.
        const QString chosen = xGetFile(QFileInfo(sysvar.rulvana_kalk_bestand).path(),
                                        translated("Import bestand") + ";*.xls", "Selecteer");
        // An empty answer keeps the earlier path.
        if (!chosen.isEmpty())
            sysvar.rulvana_kalk_bestand = chosen;
    }

    void run()
    {
        const MissionImport done = importLimeMissions(sysvar.rulvana_kalk_bestand, sysvar.rulvana_kalk_klant);
        // A failure means that nothing was stored, so the counts are shown only without one.
        // Refusals are no failure: with 2 refusals there are 2 error messages, then the counts of
        // what did go in.
        if (!done.failure.isEmpty()) {
            Dsp_Message(done.failure, MessageKind::Error);
        } else {
            for (const QString& refusal : done.refusals)
                Dsp_Message(refusal, MessageKind::Error);
            Dsp_Message(translated("Badges ingelezen, nieuw : %1, aangepast : %2").arg(done.added).arg(done.updated));
        }
        // So that the customer and the file are offered again.
        sysvar.save();
    }
};

class Rulvana final : public Edition {
public:
    QString name() const override { return "Rulvana"; }

private:
    void fill(Extensions&) override {}
};

} // namespace

void registerRulvana()
{
    registerEdition(std::make_unique<Rulvana>());
    registerForm<RulvanaLimeSiloImport>(forms::rulvana_import_kalksilo);
}

} // namespace quendral
