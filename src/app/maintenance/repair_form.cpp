#include "app/form_names.h"
#include "app/maintenance/maintenance.h"
#include "lib/dossier/dossier.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/progress.h"
#include "lib/maintenance/table_tools.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/db/upkeep/table_upkeep.h"
#include "platform/db/upkeep/upkeep.h"
#include "schema/tables.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {
namespace {

using Tables = std::vector<const Table*>;

enum class Method { WholeDatabase = 1, OneTable = 2 };

bool hasMemos(const Table& table)
{
    return std::ranges::any_of(table.fields(), [](const Field& field) { return field.type == FieldType::Memo; });
}

QStringList tableNames()
{
    QStringList names;
    for (const Schema::Entry& entry : schemaTables().entries)
        names << QString(entry.name).toUpper();
    return names;
}

/// Checks and repairs a dossier before anybody has logged in. The dossier is open only while a button does its work.
class tmqRepair final : public SmallDialog {
public:
    tmqRepair() : SmallDialog("repair", "Database herstellen") { windowing.LoadProperties = false; }

private:
    Layout layout() override
    {
        const auto isOneTable = [this] { return sel_controlemethode == Method::OneTable; };
        return Column{
            label("Met dit programma kan je een database controleren en herstellen. Er wordt aangeraden eerst een "
                  "scandisk uit te voeren alvorens dit programma uit te voeren ..")
                .wrap(),
            Group{"Bewerkingen", check("Reparatie alle bestanden en indexen", repair).named("repair"),
                  check("Volledige controle van alle bestanden", controlKeys).named("control"),
                  check("Optimalisatie van alle bestanden", pack).named("pack"),
                  check("Controle op corrupte dbf en memobestanden", sel_controle_table_corrupt).named("corrupt")},
            Group{"Bestanden",
                  options("", sel_controlemethode, {"Volledige database controleren", "Een bestand controleren"})
                      .named("methode"),
                  choice("Bestand", m_table, tableNames()).untranslated().enabledWhen(isOneTable).named("tTables")},
            Group{"status", label([this] { return m_status; }).stretch().named("lblStatus"),
                  label([this] { return m_fileCheck; }).wrap().named("lblResult")},
            Buttons{button("Bestanden nakijken", [this] { withDossier([this] { checkFiles(); }); }).named("btCheck"),
                    button("Log", [this] { showLog(); }),
                    button("Database MemoRepair", [this] { withDossier([this] { DatabaseMemoRepair(); }); }),
                    okButton([this] { return run(); }), cancelButton()}};
    }

    bool initvar() override
    {
        setTitle(QString("%1 [%2]").arg(oldcaption(), dossier()));
        return true;
    }

    QString dossier() const { return parameter(1).text(); }
    QString dataFile(const QString& fileName) const
    {
        return resolvePath("DATA/" + fileName, dossierFolder(dossier()));
    }
    QString repair_log() const { return dataFile("repair.txt"); }

    Tables chosenTables() const
    {
        if (sel_controlemethode == Method::WholeDatabase)
            return schemaTables().tables();
        return m_table.isEmpty() ? Tables() : Tables{&schemaTables().table(m_table)};
    }

    /// Does the work with the dossier to itself, or says why it cannot.
    void withDossier(const Action& work)
    {
        if (!hasDatabase(dossier()))
            return void(Dsp_Message(translated("Database niet gevonden")));
        try {
            Dossier open(dossier());
            if (!open.database().tryExclusiveUse())
                throw LockedError(dossier());
            if (open.database().schemaState() == SchemaState::Newer)
                throw NewerDatabaseError("Het dossier is bijgewerkt door een nieuwere versie van het programma");
            work();
        } catch (const LockedError&) {
            Dsp_Message(translated("programma is in gebruik"));
        }
    }

    /// False when the user has cancelled.
    bool forEach(const Tables& tables, const std::function<void(const Table&)>& work)
    {
        Progress progress(oldcaption(), std::ssize(tables));
        for (const Table* table : tables) {
            progress.setText(table->name().toUpper());
            if (!progress.step()) {
                m_status = translated("onderbroken");
                return false;
            }
            work(*table);
        }
        m_status = translated("voltooid");
        return true;
    }

    void showStage(const QString& stage, const Table& table)
    {
        m_status = translated(stage).arg(table.name().toUpper());
        refreshform();
        window()->repaint();
    }

    void log(const Table& table, const QString& text) const
    {
        appendToFile(repair_log(), QString("%1 %2: %3\n").arg(now().toString(), table.name(), text).toUtf8());
    }

    /// True when the form has done its work and can close.
    bool run()
    {
        bool finished = false;
        QStringList outOfStep;
        const auto repairOne = [&](const Table& table) {
            if (!repairtable(table))
                outOfStep << table.name().toUpper();
        };
        withDossier([&] {
            finished = (!sel_controle_table_corrupt || checkFiles()) && forEach(chosenTables(), repairOne);
            if (!finished || !outOfStep.isEmpty())
                return;
            if (sel_controlemethode == Method::WholeDatabase)
                currentDatabase().migrate();
            if (pack)
                giveSpaceBack(currentDatabase());
        });
        if (!finished)
            return false;

        refreshform();
        const bool isWhole = sel_controlemethode == Method::WholeDatabase;
        const QString verdict = !outOfStep.isEmpty()
                                    ? translated("Database is niet gesyncroniseerd : ") + u'\n' + outOfStep.join(u'\n')
                                : isWhole ? translated("Database is syncroon")
                                          : translated("Controle voltooid");
        Dsp_Message(isWhole && sel_controle_table_corrupt ? verdict + "\n\n" + m_fileCheck : verdict);
        return isWhole;
    }

    /// True when the table is in step afterwards. One that fails does not keep the others from being repaired.
    bool repairtable(const Table& table)
    {
        Database& database = currentDatabase();
        const auto isInStep = [&] { return missingParts(database, table).isEmpty(); };
        try {
            if (!isInStep()) {
                showStage("updating %1..", table);
                updateTable(database, table);
            }
            if (repair) {
                showStage("reparatie %1..", table);
                reindexTable(database, table);
            }
            if (pack)
                packOrTell(table);
            if ((controlKeys || !isInStep()) && deleteSuspects(table)) {
                packOrTell(table);
                updateTable(database, table);
            }
            return isInStep();
        } catch (const DbError& error) {
            log(table, error.message());
            return false;
        }
    }

    void packOrTell(const Table& table)
    {
        showStage("packing %1..", table);
        reportingErrors([&] { packTable(currentDatabase(), table); },
                        translated("Error packing table : ") + table.name().toUpper());
    }

    bool deleteSuspects(const Table& table)
    {
        showStage("checking %1..", table);
        std::vector<Row> doomed = askRowsToDelete(suspectRows(table));
        transaction([&] { std::ranges::for_each(doomed, [](Row& row) { remove(row); }); });
        return !doomed.empty();
    }

    /// Looks for damage, and builds the indexes of a damaged table anew. False when the user has cancelled.
    bool checkFiles()
    {
        QStringList repaired, corrupted;
        const bool finished = forEach(chosenTables(), [&](const Table& table) {
            showStage("Check file structure %1", table);
            try {
                if (const QStringList damage = damageOf(currentDatabase(), table); !damage.isEmpty()) {
                    log(table, damage.join(u'\n'));
                    reindexTable(currentDatabase(), table);
                    (damageOf(currentDatabase(), table).isEmpty() ? repaired : corrupted) << table.name();
                }
            } catch (const DbError& error) {
                log(table, error.message());
                corrupted << table.name();
            }
        });
        QStringList lines;
        if (!repaired.isEmpty())
            lines << translated("Hersteld: %1").arg(repaired.join(u' '));
        if (!corrupted.isEmpty())
            lines << translated("Beschadigd: %1").arg(corrupted.join(u' '));
        m_fileCheck = lines.isEmpty() && finished ? translated("Table structres are ok") : lines.join(u'\n');
        return finished;
    }

    void DatabaseMemoRepair()
    {
        Tables tables = schemaTables().tables();
        std::erase_if(tables, [](const Table* table) { return !hasMemos(*table); });
        QString report;
        forEach(tables, [&](const Table& table) {
            report += table.name().toUpper().leftJustified(10) + " -> ";
            try {
                const Salvage rows = salvageTable(currentDatabase(), table);
                report += QString("%1 Copie ok ; %2 Recover zonder memo ; %3 Geen revover\r\n")
                              .arg(rows.whole)
                              .arg(rows.withoutMemos)
                              .arg(rows.lost);
            } catch (const DbError& error) {
                report += errorText(error).simplified() + "\r\n";
            }
        });
        const QString path = dataFile("tmq_memorepair_result.txt");
        replaceFile(path, report.toUtf8());
        showTextFile(path);
    }

    void showLog() const
    {
        if (QFile::exists(repair_log()))
            showTextFile(repair_log());
        else
            Dsp_Message(translated("Geen logbestand"));
    }

    bool repair = true;
    bool controlKeys = false;
    bool pack = false;
    bool sel_controle_table_corrupt = false;
    Method sel_controlemethode = Method::WholeDatabase;
    QString m_table;
    QString m_status = translated("niet gestart ..");
    QString m_fileCheck;
};

} // namespace

void registerRepairForm()
{
    registerForm<tmqRepair>(forms::repair, {"DEMO.DOS"});
}

} // namespace quendral
