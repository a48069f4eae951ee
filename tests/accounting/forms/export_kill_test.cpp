// "Facturen exporten naar de boekhouding" killed at each step of its run: the package never finds a file whose
// documents are not marked, nor marked documents that no file of its ever holds, and each document reaches it once.

#include "accounting/register_accounting.h"
#include "accounting/rules/accounting_export.h"
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "schema/f_hfpx.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

// Runs the export in a child process that stops at a chosen step, and then looks from the test's
// own process at the folder, the marks and the settings that are left. Every test runs once per
// database engine.
struct ExportKillTest : testing::WithParamInterface<Engine>, FormTest {
    ExportKillTest() : FormTest(ShippedRows::Demo, GetParam())
    {
        clock.setNow(DateTime(Date(2026, 4, 2), 9, 0));
        registerInvoicing();
        registerAccounting();
        sysvar.factuur_export_path = folder.path();
        sysvar.facturatie_periode = "2603";
        QDir().mkpath(folder.path());
        // The three documents have hf_afd filled from the start and are exported without being
        // printed here. Each has one line on one account and so one row in the file: 10 x 14, 10 x
        // 9.8 and 10 x 28.
        for (const auto& [kind, number, customer, price] :
             {std::tuple("F", "00000001", "000001", "14"), std::tuple("F", "00000002", "000002", "9.8"),
              std::tuple("K", "00000001", "000001", "28")}) {
            addRow("f_hfpx", {{"hf_doc", kind},
                              {"hf_nr", number},
                              {"hf_klt", customer},
                              {"hf_naam", customer},
                              {"hf_mnt", "000001"},
                              {"hf_firma", 1},
                              {"hf_dat", Date(2026, 3, 9)},
                              {"hf_afd", "*"}});
            addRow("f_dfpx", {{"df_doc", kind},
                              {"df_nr", number},
                              {"df_rnr", "000020"},
                              {"df_det", "000020"},
                              {"df_oms", "Zeefzand 0/2"},
                              {"df_aant", 10},
                              {"df_vkp", Decimal::leading(QString(price))},
                              {"df_btw", "3"},
                              {"df_imp", "700000"}});
        }
    }

    // Static, so that the hook below can read them without capturing anything.
    static inline AccountingExportStep stopAt{};
    static inline int stopSignal = SIGKILL;

    /// The export of the firm's March, in a process of its own that gets `signal` at `step`, as the form would run it.
    static pid_t exportStoppedAt(AccountingExportStep step, int signal, TestDossier& dossier)
    {
        // The child starts with a copy of this process's memory, so the hook and the step set in
        // it do not reach the parent. It opens its own connection, because two processes talking
        // over one inherited connection would mix their traffic.
        const pid_t child = fork();
        if (child == 0) {
            try {
                const auto own = dossier.connectAgain();
                const UseDatabase use(*own);
                stopAt = step;
                stopSignal = signal;
                accountingExportStepReached = [](AccountingExportStep reached) {
                    // SIGKILL ends the child at this point, with no destructor or handler run.
                    // After SIGSTOP it waits here, and on SIGCONT raise() returns and the export
                    // goes on to its end.
                    if (reached == stopAt)
                        raise(stopSignal);
                };
                exportToAccounting({.folder = sysvar.factuur_export_path,
                                    .period = sysvar.facturatie_periode,
                                    .invoiceJournal = sysvar.facturatie_dagboek_fak,
                                    .creditNoteJournal = sysvar.facturatie_dagboek_kn,
                                    .firm = 1,
                                    .firmName = firm});
            } catch (...) {
                // No exception may leave the child, or the copied test runner would go on with the
                // tests in a second process. _exit also skips the exit handlers and the buffered
                // output inherited from the parent. The status 1 tells a failed export from a
                // finished one.
                _exit(1);
            }
            _exit(0);
        }
        return child;
    }

    static void exportKilledAt(AccountingExportStep step, TestDossier& dossier)
    {
        int status = 0;
        waitpid(exportStoppedAt(step, SIGKILL, dossier), &status, 0);
        // False if the export ended by itself: the step was never reached, or an exception gave
        // exit status 1.
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    }

    /// The export run from its form, as the clerk starts it; what it said.
    QString exportFromTheForm()
    {
        user.forget();
        // The period comes from the setting made in the constructor. The messages are joined, so a
        // test that compares the result also notices an extra box.
        open("factuur_export").choose("cbxFirma", firm).click("btOk");
        return user.messages.join('|');
    }

    static int marked()
    {
        int count = 0;
        for (const F_hfpx& header : Cursor<F_hfpx>())
            count += header.hf_overgeboekt ? 1 : 0;
        return count;
    }

    static QString pendingSetting()
    {
        // A child process changes the stored setting but not the copy in this process, so the
        // value is read again first.
        sysvar.reload(*settingAt(&sysvar.factuur_export_pending));
        return sysvar.factuur_export_pending;
    }

    // A new QDir reads the folder as it is now. Sorted by name, "facturen_" comes before
    // "klanten_", which is the order the tests expect.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    /// As before any export: no files, no marks.
    void startAgain() const
    {
        for (const QString& name : filesInFolder())
            QFile::remove(QDir(folder.path()).filePath(name));
        for (F_hfpx header : Cursor<F_hfpx>().all()) {
            header.hf_overgeboekt = false;
            update(header);
        }
    }

    // Static because exportStoppedAt, which has no fixture object, needs it too.
    static inline const QString firm = "Recyclagepark De Kanaalkom NV";
    const QDir folder{QDir(programFolder()).filePath("PROACC")};
    // Built from folder, so it has to be declared after it.
    const QString invoices = folder.filePath("facturen_" + firm + ".txt");
};
ON_BOTH_ENGINES(ExportKillTest);

TEST_P(ExportKillTest, AKillAtAnyStepLeavesTheFileAndTheMarksBothOrNeitherOnceTheNextRunHasSettledIt)
{
    // What a run that is not killed writes.
    ASSERT_EQ(exportFromTheForm(), "Facturen overgeboekt : 3");
    const QByteArray whole = readFile(invoices);
    // Three documents with one row each, and the closing "99".
    ASSERT_EQ(whole.count("\r\n"), 4);
    EXPECT_EQ(filesInFolder(), (QStringList{"facturen_" + firm + ".txt", "klanten_" + firm + ".txt"}));

    const QString placed = QDir::toNativeSeparators(invoices);
    // The commit is the turning point. Killed before it, the marks are rolled back to 0 and the
    // next run exports all three again. Killed after it, the 3 marks stand and the next run only
    // puts the finished file in its place. Killed once the file is in place, nothing is left to do
    // and the next run is refused because the file is there.
    const struct {
        AccountingExportStep step;
        const char* name;
        bool inPlace;
        int markedAfterKill;
        QString nextRun;
    } cases[] = {
        {AccountingExportStep::CustomersWritten, "customers written", false, 0, "Facturen overgeboekt : 3"},
        {AccountingExportStep::InvoicesWritten, "invoices written", false, 0, "Facturen overgeboekt : 3"},
        {AccountingExportStep::Marked, "marked, not committed", false, 0, "Facturen overgeboekt : 3"},
        {AccountingExportStep::Committed, "committed", false, 3,
         "Het bestand van een onderbroken export staat nu klaar : " + placed},
        {AccountingExportStep::Placed, "in place", true, 3,
         "Export kan niet worden uitgevoerd omdat het bestand reeds bestaat. Gelieve het eerst in te lezen of te "
         "hernoemen en dan de export opnieuw te starten : " +
             placed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        exportKilledAt(c.step, dossier);
        EXPECT_EQ(QFile::exists(invoices), c.inPlace) << "what the package can read";
        EXPECT_EQ(marked(), c.markedAfterKill);

        EXPECT_EQ(exportFromTheForm(), c.nextRun);
        // Whichever step the kill came at, the package ends up with the same bytes as from a run
        // that was not disturbed.
        EXPECT_EQ(readFile(invoices), whole);
        EXPECT_EQ(marked(), 3);
        EXPECT_EQ(filesInFolder(), (QStringList{"facturen_" + firm + ".txt", "klanten_" + firm + ".txt"}))
            << "nothing left beside them";
        EXPECT_EQ(pendingSetting(), "");

        // The package reads the file; the next run finds nothing more to give it.
        QFile::remove(invoices);
        // With all documents marked, the run still writes a file, holding just the closing row.
        // startAgain removes it before the next case.
        EXPECT_EQ(exportFromTheForm(), "Facturen overgeboekt : 0");
        EXPECT_EQ(readFile(invoices), "99\r\n");
    }
}

TEST_P(ExportKillTest, ARunElsewhereKeepsItsFileAndAKilledRunsFileWaitsForItsPlace)
{
    // Another workstation's run that has written its file and not yet marked its documents.
    const pid_t elsewhere = exportStoppedAt(AccountingExportStep::InvoicesWritten, SIGSTOP, dossier);
    int status = 0;
    // WUNTRACED makes waitpid return for a child that has stopped; without it the call would wait
    // for an end that does not come.
    waitpid(elsewhere, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(exportFromTheForm(), "De facturen worden al naar de boekhouding geëxporteerd op een andere werkpost");
    EXPECT_TRUE(QFile::exists(pendingFileName(invoices))) << "its file is not taken for a killed run's";
    // The stopped run goes on from its step. Exit status 0 and the 3 marks show that the refused
    // run in between did it no harm.
    kill(elsewhere, SIGCONT);
    waitpid(elsewhere, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(marked(), 3);
    const QByteArray whole = readFile(invoices);

    // Killed once its marks were in, while the package's folder still held a file of that name.
    startAgain();
    exportKilledAt(AccountingExportStep::Committed, dossier);
    // Stands for an earlier export that the package has not read yet. It differs from the pending
    // file, so the last comparison can tell which of the two ended up in place.
    replaceFile(invoices, "99\r\n");
    EXPECT_EQ(exportFromTheForm(),
              "Export kan niet worden uitgevoerd omdat het bestand reeds bestaat. Gelieve het eerst "
              "in te lezen of te hernoemen en dan de export opnieuw te starten : " +
                  QDir::toNativeSeparators(invoices));
    EXPECT_TRUE(QFile::exists(pendingFileName(invoices))) << "kept for when the package has read the other";
    QFile::remove(invoices);
    // Nothing is exported anew here: the documents were already marked by the killed run, and its
    // waiting file is moved into the place that has come free.
    EXPECT_EQ(exportFromTheForm(),
              "Het bestand van een onderbroken export staat nu klaar : " + QDir::toNativeSeparators(invoices));
    EXPECT_EQ(readFile(invoices), whole);
    EXPECT_EQ(marked(), 3);
}

} // namespace
} // namespace quendral
