#include "office/exchange/run_forms.h"
#include "lib/appl/services.h"
#include "lib/exchange/definitions.h"
#include "lib/exchange/exports.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/expimp.h"
#include "ui/controls/choice_controls.h"
#include "ui/forms.h"

#include <memory>

namespace quendral {
namespace {

/// A settings row of one direction, as the run forms list it.
struct Listed {
    bool cur_select = false; ///< run it
    QString cur_bestand;     ///< the definition's description
    QString cur_definitie;
    QString table;
};

/// A definition as its user knows it: by its description, or else by the name of its table, which a description that
/// only repeats the table's name stands for too.
QString shownName(const Expimp& row)
{
    const QString table = row.ei_table.trimmed();
    const QString description = row.ei_tablename.trimmed();
    if (!description.isEmpty() && description.compare(table, Qt::CaseInsensitive) != 0)
        return description;
    const Table* declared = findTable(table.toLower());
    return declared && !declared->caption().isEmpty() ? translated(declared->caption()) : table;
}

/// The settings rows of one direction, in table order, ticked when they are proposed.
std::vector<Listed> listed(const char* kind)
{
    fillStandardDefinition();
    std::vector<Expimp> rows = Cursor<Expimp>().where(col(&Expimp::ei_type) == QString(kind)).all();
    std::ranges::stable_sort(rows, {}, &Expimp::ei_table);
    std::vector<Listed> entries;
    for (const Expimp& row : rows) {
        entries.push_back({.cur_select = row.ei_sttrf,
                           .cur_bestand = shownName(row),
                           .cur_definitie = row.ei_definitie.trimmed(),
                           .table = row.ei_table.toLower()});
    }
    return entries;
}

/// Reads the import files of the tables by the standard definition. Each run's summary, which names the table as the
/// list does, goes to the log, and to the user who started it; an unattended run shows in passing what failed, since
/// nobody is there to answer a box.
void importfiles(const std::vector<Listed>& tables, bool unattended)
{
    /// Remarks on single lines that a box shows; the log has them all.
    constexpr int mostShown = 20;
    QStringList shown;
    bool isAmiss = false;
    for (const Listed& table : tables) {
        const ImportResult result = importRun(table.table, standardDefinition);
        const bool failed = !result.failure.isEmpty() || !result.refused.empty() || !result.scriptFailure.isEmpty();
        isAmiss |= failed;
        (failed ? logError : logInfo)(result.summary(table.cur_bestand));
        shown << result.summary(table.cur_bestand, mostShown);
        if (unattended && failed)
            showNotice(shown.last().section('\n', 0, 0));
    }
    if (!unattended && !shown.isEmpty())
        inform(shown.join("\n\n"), isAmiss ? MessageKind::Warning : MessageKind::Information);
}

/// Imports the tables once the program that prepares their files (`importprog`) has ended, or at once without one.
/// A program that does not start imports nothing. `wanted` tells, when it has ended, whether the import still is;
/// `done` learns whether it ran.
void runImports(std::vector<Listed> tables, bool unattended, std::function<bool()> wanted,
                std::function<void(bool)> done)
{
    const QString program = sysvar.importprog.trimmed();
    if (program.isEmpty()) {
        importfiles(tables, unattended);
        return done(true);
    }
    // It is waited for until it ends, which is when its window has closed.
    runInBackground([path = resolvePath(program)] { runProgram(path, {}, std::chrono::minutes(30)); },
                    [tables, unattended, wanted, done](std::exception_ptr failure) {
                        if (failure) {
                            logError(errorText(failure));
                            inform(translated("Uit te voeren programma niet gevonden !") + '\n' + errorText(failure),
                                   MessageKind::Warning);
                            return done(false);
                        }
                        if (!wanted())
                            return;
                        importfiles(tables, unattended);
                        done(true);
                    });
}

/// "Bestanden exporteren": runs the export definitions that the user ticks; unattended, those that are proposed.
class tmqexport final : public tmqform {
public:
    tmqexport() : tmqform("Bestanden exporteren", {.windowing = {.modal = true, .preferredSize = {560, 420}}}) {}

private:
    std::vector<Listed> m_entries;

    Layout layout() override
    {
        return Column{
            grid(m_entries, {column("Export", &Listed::cur_select), column("Bestand", &Listed::cur_bestand).width(40),
                             column("Definitie", &Listed::cur_definitie).width(20)})
                .selectfield(0)
                .lines(10)
                .norequery()
                .named("lstExport"),
            label("Zorg ervoor dat de te exporteren bestanden afgesloten zijn !"),
            Buttons{button("Export", [this] { run(false); }).named("btExport").primary(),
                    button("Cancel", [this] { nvexit(); }).named("btCancel").always().cancels()}};
    }

    bool initvar() override
    {
        m_entries = listed(DefinitionRow::exportSettings);
        if (parameter(1).type() == ValueType::Logical && parameter(1).logical()) {
            run(true);
            return false;
        }
        return true;
    }

    void run(bool unattended)
    {
        for (const Listed& entry : m_entries) {
            if (!entry.cur_select)
                continue;
            showNotice(translated("Export : %1").arg(entry.table));
            exportfile({.table = entry.table, .definition = entry.cur_definitie, .quiet = unattended});
        }
        if (!sysvar.exportprog.trimmed().isEmpty() && !openOnDesktop(resolvePath(sysvar.exportprog.trimmed()))) {
            inform(translated("Uit te voeren programma niet gevonden !"), MessageKind::Warning);
            return;
        }
        if (!unattended)
            accept();
    }
};

/// "Bestanden importeren": reads the import files of the tables that the user ticks, by their standard definition,
/// after the program that prepares them has ended. Unattended it imports what is proposed without showing itself.
class tmqimport final : public tmqform {
public:
    tmqimport() : tmqform("Bestanden importeren", {.windowing = {.modal = true, .preferredSize = {560, 420}}}) {}

private:
    std::vector<Listed> m_entries;
    /// Whether the form is still open when the preparing program ends.
    std::shared_ptr<bool> m_open = std::make_shared<bool>(true);
    bool m_waiting = false;

    Layout layout() override
    {
        return Column{
            grid(m_entries, {column("Import", &Listed::cur_select), column("Bestand", &Listed::cur_bestand).width(40)})
                .selectfield(0)
                .lines(10)
                .norequery()
                .named("lstImport"),
            label("Opgelet !! Afhankelijk van de instellingen zullen bestanden aangepast of leeggezet worden "
                  "!!!!")
                .named("Tmqlabel1"),
            Buttons{button("Import", [this] { run(); }).named("btImport").primary().enabledWhen([this] {
                        return !m_waiting;
                    }),
                    button("Cancel", [this] { nvexit(); }).named("btCancel").always().cancels()}};
    }

    bool initvar() override
    {
        m_entries = listed(DefinitionRow::importSettings);
        // The import lines belong to the table, so each table is listed once.
        std::erase_if(m_entries,
                      [](const Listed& entry) { return entry.cur_definitie != QString(standardDefinition); });
        if (parameter(1).type() == ValueType::Logical && parameter(1).logical()) {
            runImports(
                ticked(), true, [] { return true; }, [](bool) {});
            return false;
        }
        return true;
    }

    void unload() override { *m_open = false; }

    std::vector<Listed> ticked() const
    {
        std::vector<Listed> tables;
        std::ranges::copy_if(m_entries, std::back_inserter(tables), &Listed::cur_select);
        return tables;
    }

    void run()
    {
        m_waiting = true;
        runImports(
            ticked(), false, [open = m_open] { return *open; },
            [this, open = m_open](bool imported) {
                if (!*open)
                    return;
                m_waiting = false;
                imported ? accept() : refreshform();
            });
    }
};

} // namespace

void registerRunForms()
{
    registerForm<tmqexport>(forms::export_);
    registerForm<tmqimport>(forms::tmqimport);
}

} // namespace quendral
