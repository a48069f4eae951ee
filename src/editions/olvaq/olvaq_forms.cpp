// The forms of the grain cooperative's exchange with its central system.

#include "editions/olvaq/central_files.h"
#include "editions/olvaq/form_names.h"
#include "editions/olvaq/register_olvaq.h"
#include "editions/olvaq/transfer_files.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "schema/codes/weighing.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Asks for the folder when none is set; false when there is none still.
bool haveFolder(QString& folder)
{
    // Blanks alone count as no folder. The choice is written through the reference, so it lands in
    // the caller's setting.
    if (folder.trimmed().isEmpty())
        folder = chooseFolder({});
    // Tested anew, because the chooser can bring back an empty string.
    return !folder.trimmed().isEmpty();
}

/// "Olvaq - Import bestanden": reads the chosen files of the central system.
class OlvaqImport final : public tmqform {
public:
    OlvaqImport() : tmqform("Olvaq - Import bestanden", {.windowing = {.modal = true}}) {}

private:
    // One flag per file, indexed by the value of CentralFile: Customers is 0, Varieties is 5. A
    // new kind needs an entry here as well as a step in run(). The flags start ticked whenever the
    // form is made and, unlike the folder and the filter, are not kept in the settings.
    std::array<bool, 6> m_read{true, true, true, true, true, true};

    Layout layout() override
    {
        // Ties a check box to the flag of its kind through the enum value, so the order of the
        // boxes in the layout has no bearing on which file is read.
        const auto read = [this](const char* caption, CentralFile kind, const char* name) -> tmqcheckbox& {
            return check(caption, m_read[static_cast<size_t>(kind)]).named(name).always();
        };
        // The folder, the filter bounds and the update-only choice are edited in sysvar itself,
        // without a working copy. That is why the second handler of okCancel saves too: leaving
        // the form that way keeps what was typed.
        return Column{
            Across{field("$_term.Directory", sysvar.olvaq_import_path).named("txtDirectory").always().width(40),
                   button("...", [this] { chooseImportFolder(); }).named("btDirectory").tabStop(false)},
            read("$_term.Inlezen_klanten", CentralFile::Customers, "chkKlanten"),
            read("$_term.Inlezen_producten", CentralFile::Products, "chkProducten"),
            read("$_term.Inlezen_productclausules", CentralFile::Clauses, "chkClausules"),
            read("$_term.Inlezen_vervoerstarieven", CentralFile::Tariffs, "chkVervoerstarieven"),
            read("$_term.Inlezen_silo's", CentralFile::Silos, "chkSilos"),
            read("$_term.Inlezen_varieteiten", CentralFile::Varieties, "chkVarieteiten"),
            Across{field("Filter :", sysvar.olvaq_import_produkt_filter_van).named("txtFilterVan").always(),
                   field("tot", sysvar.olvaq_import_produkt_filter_tot).named("txtFilterTot").always()},
            check("Geen nieuwe produkten aanmaken (enkel updaten)", sysvar.olvaq_import_produkt_niet_aanmaken)
                .named("chkNietAanmaken")
                .always(),
            okCancel([this] { return run(); }, [] { sysvar.save(); })};
    }

    void chooseImportFolder()
    {
        const QString chosen = chooseFolder(sysvar.olvaq_import_path);
        // A chooser left without a choice must not wipe out the folder that is already set.
        if (!chosen.isEmpty())
            sysvar.olvaq_import_path = chosen;
    }

    // False when no file is ticked or there is still no folder, and then nothing has been read.
    // True once the ticked files have been gone through, even when some were missing or refused,
    // because those are reported one by one.
    bool run()
    {
        // Saved ahead of the checks, so that an edited folder or filter is kept even when the run
        // goes no further.
        sysvar.save();
        const bool any = std::ranges::any_of(m_read, [](bool on) { return on; });
        // The ticks are tested first: with none set, the folder chooser does not open.
        if (!any || !haveFolder(sysvar.olvaq_import_path))
            return false;
        // Saved a second time, because haveFolder() may just have put a newly chosen folder into
        // the setting.
        sysvar.save();
        // Joins a kind of file to the status shown while it is read and to the warning for when it
        // is not in the folder. The texts are kept untranslated and go through translated() at the
        // moment they are shown.
        struct Step {
            CentralFile kind;
            const char* status;
            const char* missing;
        };
        // The order of this table is the order of the run. Leaving out a kind does not change the
        // order of the others.
        static const std::array<Step, 6> steps{{
            {CentralFile::Customers, "Inlezen klanten... ",
             "Geen klantenbestand gevonden of verkeerde bestandslocatie"},
            {CentralFile::Products, "Inlezen producten... ", "Geen producten gevonden of verkeerde bestandslocatie"},
            {CentralFile::Clauses, "Inlezen produktclausules... ",
             "Geen clausulebestand gevonden of verkeerde bestandslocatie"},
            {CentralFile::Tariffs, "Inlezen vervoerstarieven... ",
             "Geen Vervoersbestand gevonden of verkeerde bestandslocatie"},
            {CentralFile::Silos, "Inlezen silo's... ", "Geen Silobestand gevonden of verkeerde bestandslocatie"},
            {CentralFile::Varieties, "Inlezen varieteiten... ",
             "Geen Varieteitenbestand gevonden of verkeerde bestandslocatie"},
        }};
        // By the contract in central_files.h, bounds of 1000 and 1999 take product 1500 and leave
        // out 2000, while 0 and 1999 switch the filter off.
        const CentralImportOptions options{.productsFrom = sysvar.olvaq_import_produkt_filter_van,
                                           .productsTo = sysvar.olvaq_import_produkt_filter_tot,
                                           .updateOnly = sysvar.olvaq_import_produkt_niet_aanmaken};
        // The files stand apart from one another: one that is missing or refused is reported, and
        // the loop goes on with the next.
        for (const Step& step : steps) {
            if (!m_read[static_cast<size_t>(step.kind)])
                continue;
            showStatus(translated(step.status));
            const CentralImport done = importCentralFile(sysvar.olvaq_import_path, step.kind, options);
            // The missing file is tested first, as it has a warning of its own; a refusal concerns
            // a file that was there. A file that went in gives no message.
            if (!done.found)
                Dsp_Message(translated(step.missing), MessageKind::Warning);
            else if (!done.refusal.isEmpty())
                Dsp_Message(translated("%1 werd niet ingelezen:").arg(centralFileName(step.kind)) + '\n' + done.refusal,
                            MessageKind::Error);
        }
        showStatus({});
        // Tells that the run is over, whatever the separate files gave.
        Dsp_Message(translated("Import klaar"));
        return true;
    }
};

/// "Olvaq Instellingen": the two folders of the edition.
class OlvaqSettings final : public tmqform {
public:
    OlvaqSettings() : tmqform("Olvaq Instellingen", {.windowing = {.modal = true}}) {}

private:
    // Working copies, taken from the settings when the form is made. The fields and choosers
    // change these, and the OK handler writes both back, so leaving without OK keeps the settings
    // as they were.
    QString m_import = sysvar.olvaq_import_path;
    QString m_export = sysvar.olvaq_export_path;

    Layout layout() override
    {
        return Column{Group{"$_term.Import_Export",
                            Across{field("$_term.Importmap", m_import).named("txtImportmap").always().width(40),
                                   button("...", [this] { choose(m_import); }).named("btImportmap").tabStop(false)},
                            Across{field("$_term.Exportmap", m_export).named("txtExportmap").always().width(40),
                                   button("...", [this] { choose(m_export); }).named("btExportmap").tabStop(false)}},
                      okCancel([this] {
                          sysvar.olvaq_import_path = m_import;
                          sysvar.olvaq_export_path = m_export;
                          sysvar.save();
                      })};
    }

    // Serves both rows: the reference is the working copy that belongs to the button pressed, so
    // sysvar stays untouched until OK.
    void choose(QString& folder)
    {
        const QString chosen = chooseFolder(folder);
        if (!chosen.isEmpty())
            folder = chosen;
    }
};

/// "Olvaq - Export bestanden": the transfer files of the completed weighings, and the weighings to send again.
class OlvaqExport final : public tmqform {
public:
    OlvaqExport() : tmqform("Olvaq - Export bestanden", {.windowing = {.modal = true}}) {}

private:
    TransferKinds m_kinds;
    // The number chosen on the second page goes unchanged to reactivateTransfers(), which compares
    // it with wg_soort.
    int m_kind = Soort::Aanvoer;
    // Entering the first date copies it to the second, so a single day takes one entry and a
    // longer period needs its end date filled in afterwards. With the first date empty, the dates
    // do not limit the choice.
    Date m_from, m_to;

    Layout layout() override
    {
        return Pages{
            Page{"Export wegingen",
                 Across{field("$_term.bestandslocatie", sysvar.olvaq_export_path)
                            .named("txtBestandslocatie")
                            .always()
                            .width(40),
                        button("...", [this] { chooseExportFolder(); }).named("btBestandslocatie").tabStop(false)},
                 check("$_term.export_aanvoer", m_kinds.incoming).named("chkAanvoer").always(),
                 check("$_term.export_afvoer", m_kinds.outgoing).named("chkAfvoer").always(),
                 check("$_term.export_intern", m_kinds.internal).named("chkIntern").always(),
                 okCancel([this] { return exportWeighings(); }, [] { sysvar.save(); })},
            Page{"Activeren geëxporteerde wegingen",
                 options("Type weging", m_kind, {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden"})
                     .named("opgType")
                     .always(),
                 field("Datum van", m_from).named("txtDatumVan").always().changed([this] { m_to = m_from; }),
                 field("Datum tot", m_to).named("txtDatumTot").always(),
                 // Named apart from those of the first page.
                 Buttons{button("&OK", [this] { reactivate(); }).named("btOkActiveren").always().primary(),
                         button("&Annuleren", [this] { nvexit(); }).named("btCancelActiveren").always()}}};
    }

    void chooseExportFolder()
    {
        const QString chosen = chooseFolder(sysvar.olvaq_export_path);
        if (!chosen.isEmpty())
            sysvar.olvaq_export_path = chosen;
    }

    /// Stays open, so that another kind can follow.
    bool exportWeighings()
    {
        sysvar.save();
        // Here only a blank folder is caught; whether the folder exists is tested by
        // exportTransferFiles(), which answers with a refusal.
        if (!(m_kinds.incoming || m_kinds.outgoing || m_kinds.internal) || !haveFolder(sysvar.olvaq_export_path))
            return false;
        showStatus(translated("Samenstellen txt bestand,..."));
        const TransferRun run = exportTransferFiles(sysvar.olvaq_export_path, m_kinds);
        showStatus({});
        // Notices can come with a refusal as well as with a finished export. They name kinds with
        // nothing due and weighings that were passed over, so they are shown before the outcome.
        for (const QString& notice : run.notices)
            Dsp_Message(notice, MessageKind::Information);
        if (!run.refusal.isEmpty())
            Dsp_Message(run.refusal, MessageKind::Error);
        else
            Dsp_Message(translated("Export klaar"));
        return false;
    }

    // Clears the transfer mark, so that the next export takes these weighings again. Files written
    // earlier are not touched: if they are still in the folder, the same weighings are added
    // behind their first lines.
    void reactivate()
    {
        if (Dsp_Message(translated("Zeker om deze wegingen terug te activeren ?"), MessageKind::Question,
                        translated("Activeren wegingen")) != Answer::Yes)
            return;
        showStatus(translated("Activeren wegingen...."));
        reactivateTransfers(m_kind, m_from, m_to);
        showStatus(translated("Wegingen actief gezet !"));
    }
};

} // namespace

// Ties the form classes to the names by which they are opened, so it has to run before one of
// these names is used.
void registerOlvaqForms()
{
    registerForm<OlvaqImport>(forms::olvaq_import);
    registerForm<OlvaqSettings>(forms::olvaq_instellingen);
    registerForm<OlvaqExport>(forms::olvaq_export);
}

} // namespace quendral
