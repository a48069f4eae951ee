// "Facturen exporten naar de boekhouding": the customers and the documents of a month, for an outside package.

#include "accounting/form_names.h"
#include "accounting/forms/accounting_forms.h"
#include "accounting/rules/accounting_export.h"
#include "invoicing/form_names.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "schema/f_hfpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// The documents behind each count, by the name under which the overview is opened.
std::map<QString, QList<F_hfpx>>& countedLists()
{
    static std::map<QString, QList<F_hfpx>> lists;
    return lists;
}

void keepCounts(const ExportCounts& counts)
{
    countedLists() = {{"sqlFacturenNietGeexporteerd", counts.ready},
                      {"sqlFacturenNietAfgedrukt", counts.unprinted},
                      {"sqlFacturenReedsGeexporteerd", counts.exported},
                      {"sqlFacturenNietGeexporteerdVorigePeriodes", counts.earlier}};
}

class ExportForm final : public tmqform {
public:
    ExportForm() : tmqform("Facturen exporten naar de boekhouding") { windowing.modal = true; }

private:
    int sel_firma = 0;
    /// The journals shown and exported: the chosen firm's where it has them, else the dossier's. With firms they are
    /// the run's own and never go into the dossier's settings.
    QString dagboek_fak, dagboek_kn;
    QString dossierFak, dossierKn;
    std::optional<ExportMonth> month;
    ExportCounts counts;
    QString title, progress;

    bool initvar() override
    {
        dossierFak = sysvar.facturatie_dagboek_fak;
        dossierKn = sysvar.facturatie_dagboek_kn;
        showJournals();
        overzicht_facturen();
        return true;
    }

    /// With firms the journals are those of the chosen firm: none while no firm is chosen, so that no former firm's
    /// journal stands there.
    void showJournals()
    {
        const Firm* chosen = firm();
        const bool byFirm = appl.firma_count > 0;
        dagboek_fak = chosen && !isBlank(chosen->dagboek_fak) ? chosen->dagboek_fak
                      : byFirm && !chosen                     ? QString()
                                                              : dossierFak;
        dagboek_kn = chosen && !isBlank(chosen->dagboek_kn) ? chosen->dagboek_kn
                     : byFirm && !chosen                    ? QString()
                                                            : dossierKn;
    }

    const Firm* firm() const
    {
        for (const Firm& firm : std::as_const(appl.tFirma)) {
            if (firm.number == sel_firma)
                return &firm;
        }
        return nullptr;
    }

    Layout count(const QString& caption, QList<F_hfpx> ExportCounts::*list, const QString& name, bool warn = false)
    {
        auto& shown = label([this, caption, list] {
                          return translated(caption) + " " + QString::number((counts.*list).size());
                      }).named("lbl" + name);
        if (warn) {
            shown.toneFrom([this, list] { return (counts.*list).isEmpty() ? Tone::Normal : Tone::Bad; });
        }
        return Across{shown.stretch(), button("..", [this, name] { showList(name); }).named("btn" + name)};
    }

    Layout layout() override
    {
        return Column{
            choice("Firma", sel_firma, firmChoices).named("cbxFirma").onlyIf(appl.firma_count > 0).changed([this] {
                return firmChosen();
            }),
            field("$_term.periode", sysvar.facturatie_periode).named("txtPeriode").mask("!!!!").changed([this] {
                return overzicht_facturen(), true;
            }),
            field("$_term.dagboek fak", dagboek_fak).named("txtDagboekFak").mask("9999").enabledWhen([] {
                return appl.firma_count == 0;
            }),
            field("$_term.dagboek kn", dagboek_kn).named("txtDagboekKn").mask("9999").enabledWhen([] {
                return appl.firma_count == 0;
            }),
            Across{field("Path Export", sysvar.factuur_export_path).named("txtPath").readOnly().stretch(),
                   button("..", [this] { chooseExportFolder(); }).named("btnPath")},
            Group{
                "Overzicht", count("Klaar om over te boeken :", &ExportCounts::ready, "NietGeexporteerd"),
                count("Niet afgedrukt :", &ExportCounts::unprinted, "NietAfgedrukt", true),
                count("Reeds overgeboekt :", &ExportCounts::exported, "ReedsGeexporteerd"),
                count("Niet overgeboekt, vorige periodes :", &ExportCounts::earlier, "NietGeexporteerdVorigePeriodes")},
            label([this] { return title; }).named("lblTitel").bold(),
            label([this] { return progress; }).named("lblProgress"),
            Buttons{button("Uitvoeren", [this] { run(); }).named("btOk").shortcut(Qt::ALT | Qt::Key_U), cancelButton()},
        };
    }

    bool firmChosen()
    {
        showJournals();
        // Only the period's own field and the opening complain of a period that is not a month: a box here would
        // take the click that moves on to the period, on a dossier that has none yet.
        overzicht_facturen(Complaint::Silent);
        return true;
    }

    void chooseExportFolder()
    {
        const QString folder = chooseFolder(sysvar.factuur_export_path, "Select Path Export");
        if (!folder.isEmpty())
            sysvar.factuur_export_path = folder;
    }

    enum class Complaint { Shown, Silent };

    /// Recounts the documents of the month by their state.
    void overzicht_facturen(Complaint complaint = Complaint::Shown)
    {
        if (appl.firma_count > 0 && sel_firma == 0)
            return;
        month = exportMonth(sysvar.facturatie_periode);
        if (!month) {
            if (complaint == Complaint::Shown)
                Dsp_Message(translated("Periode is ongeldig"), MessageKind::Error);
            return;
        }
        counts = exportCounts(sel_firma, *month);
        keepCounts(counts);
    }

    void showList(const QString& name)
    {
        runForm(forms::factuur_export_overzicht, {"sqlFacturen" + name});
        overzicht_facturen();
    }

    void run()
    {
        const auto refuse = [](const char* text) { Dsp_Message(translated(text), MessageKind::Error); };
        if (isBlank(sysvar.factuur_export_path))
            return refuse("Vul eerst een exportpath in");
        // With firms the journals come from the firm and cannot be typed: the firm is asked for first.
        if (appl.firma_count > 0 && !firm())
            return refuse("Selecteer eerst een firma");
        if (isBlank(dagboek_fak))
            return refuse("Vul eerst een dagboek voor facturen in");
        if (isBlank(dagboek_kn))
            return refuse("Vul eerst een dagboek voor kredienotas in");
        if (isBlank(sysvar.facturatie_periode))
            return refuse("Vul eerst een periode in");

        const ExportChoice choice{.folder = sysvar.factuur_export_path,
                                  .period = sysvar.facturatie_periode,
                                  .invoiceJournal = dagboek_fak,
                                  .creditNoteJournal = dagboek_kn,
                                  .firm = sel_firma,
                                  .firmName = firm() ? firm()->name : QString()};
        // A folder that is not there is said before anything is written, and the clerk can choose another.
        if (const QString missing = missingExportFolder(choice); !missing.isEmpty()) {
            Dsp_Message(missing, MessageKind::Error);
            return;
        }
        // Journals typed without firms are the dossier's, and stay for the next run. A firm's are its own: they serve
        // this run only, so that a firm without journals still finds the dossier's.
        if (appl.firma_count == 0) {
            sysvar.facturatie_dagboek_fak = dagboek_fak;
            sysvar.facturatie_dagboek_kn = dagboek_kn;
        }
        try {
            const ExportOutcome outcome =
                exportToAccounting(choice, [this](const QString& heading, const QString& item) {
                    title = heading;
                    progress = item;
                    refreshform();
                });
            Dsp_Message(outcome.message, outcome.written ? MessageKind::Information : MessageKind::Error);
        } catch (const FileError& failure) {
            Dsp_Message(errorText(failure), MessageKind::Error); // which file, and why
        } catch (const std::exception& failure) {
            Dsp_Message(tryErrorMessage(failure), MessageKind::Error);
        }
        sysvar.save();
        accept();
    }
};

/// "Overzicht facturen": the documents behind one count; a double click opens one.
class ExportOverview final : public tmqform {
public:
    ExportOverview() : tmqform("Overzicht facturen") { windowing.modal = true; }

private:
    std::vector<F_hfpx> rows;

    bool initvar() override
    {
        // Opened on its own, it counts the month of the settings for all firms.
        if (const auto month = exportMonth(sysvar.facturatie_periode); countedLists().empty() && month)
            keepCounts(exportCounts(0, *month));
        const auto list = countedLists().find(parameter(1).toString());
        if (list == countedLists().end())
            return false;
        rows.assign(list->second.begin(), list->second.end());
        return true;
    }

    Layout layout() override
    {
        auto& documents = grid(rows, {column("Doc", &F_hfpx::hf_doc), column(&F_hfpx::hf_nr),
                                      column("Klant", &F_hfpx::hf_naam), column(&F_hfpx::hf_dat)})
                              .named("grdFacturen");
        documents.onChosen([&documents] {
            if (const auto chosen = documents.current<F_hfpx>())
                runForm(forms::factuur, {chosen->hf_doc, chosen->hf_nr});
        });
        return Column{documents, okButton()};
    }
};

} // namespace

void registerExportForms()
{
    registerForm<ExportForm>(forms::factuur_export);
    registerForm<ExportOverview>(forms::factuur_export_overzicht, {"sqlFacturenNietGeexporteerd"});
}

} // namespace quendral
