/*
 * Forks a process that exports three weighings and stops it by a signal at a chosen export step,
 * then checks from the parent that applying the export marks marks the records whose lines reached
 * the file. Parent and child share only the database file and the temporary folder with the export
 * file and the journals. Each side opens its own connection after the fork, and the parent waits
 * for the child to stop before it looks. The last test forks nothing and writes a journal entry by
 * hand.
 */
#include "lib/exchange/export_marks.h"
#include "lib/exchange/exports.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/tables.h"
#include "schema/weeg.h"
#include "support/db/test_database.h"
#include "support/lib/dossier_test.h"

#include <QCryptographicHash>
#include <QDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace quendral {
namespace {

using Seen = std::pair<QString, QString>;

/// Lanes on a database of their own, so that a process can be killed while it exports.
struct ExportMarksTest : DossierTest {
    QTemporaryDir folder;
    // Declared after `folder`, because its initializer needs the folder's path and members are
    // initialized in order of declaration.
    const DatabaseLocation shared = makeTestDatabase(schemaTables(), folder.filePath("velton.db"));
    const QString file = folder.filePath("weeg.txt");

    // Static, because the step hook in the child is a lambda without captures. The child sets its
    // own copies after the fork, so the parent's values stay as they are.
    static inline ExportStep stopAt = ExportStep::Announced;
    static inline int stepsToGo = 0;
    static inline int stopSignal = SIGKILL;

    /// Exports W1, W2 and W3 in a process of its own that stops at the given step of W2's export. No SQLite connection
    /// may be open across a fork, which is why the weighings are in `shared`.
    pid_t exportInAnotherProcess(ExportStep step, int signal)
    {
        // The parent returns here with the child's pid and has to wait for it. The child never
        // returns from this method, or a second process would go on running the tests.
        const pid_t child = fork();
        if (child != 0)
            return child;
        try {
            Database own(shared, schemaTables());
            const UseDatabase use(own);
            Definition definition = loadDefinition("weeg", "WEEG2");
            definition.exports.kind = FileKind::Separated;
            definition.exports.append = true;
            definition.exports.file = file;
            definition.exports.afterExport = "weeg.wg_transfer = true";
            definition.exports.lines = {{.expression = "wg_code"}, {.expression = "wg_netto"}};
            // `exportRecord` gets only the definition's name, so the changes have to be saved
            // before the first export.
            saveDefinition(definition);
            std::vector<Weeg> weighings;
            for (const char* code : {"W1", "W2", "W3"}) {
                Weeg wg;
                wg.wg_code = code;
                wg.wg_netto = 100;
                insert(wg);
                weighings.push_back(wg);
            }
            stopAt = step;
            stopSignal = signal;
            // The first hit of the step belongs to W1 and takes the count to 1; the second belongs
            // to W2, takes it to 0 and raises the signal. W3 is therefore not exported.
            stepsToGo = 2;
            exportStepReached = [](ExportStep reached) {
                if (reached == stopAt && --stepsToGo == 0)
                    raise(stopSignal);
            };
            for (const Weeg& wg : weighings)
                exportRecord(wg, "WEEG2");
        } catch (...) {
            _exit(1);
        }
        // Reached only if the signal did not end the process; the parent then sees a normal exit
        // and its check on the wait status fails.
        _exit(0);
    }

    /// The weighings whose line is in the file, and those that are marked.
    std::pair<QString, QString> linesAndMarks()
    {
        QStringList lines;
        // A missing file counts as empty. The split leaves an empty piece after the last line end,
        // which is skipped; "W1;100;" yields "W1".
        for (const QString& line : fromWindows1252(QFile::exists(file) ? readFile(file) : QByteArray()).split("\r\n"))
            if (!line.isEmpty())
                lines << line.section(';', 0, 0);
        QStringList marked;
        for (const Weeg& wg : Cursor(Weeg::code).all())
            if (wg.wg_transfer)
                marked << wg.wg_code.trimmed();
        return {lines.join(' '), marked.join(' ')};
    }

    int journalsLeft() const { return int(QDir(folder.path()).entryList({"exports-*.journal"}).size()); }
};

TEST_F(ExportMarksTest, AKilledLaneLeavesEachRecordMarkedExactlyWhenItsLineIsWritten)
{
    const struct {
        ExportStep step;
        const char* written;
    } cases[] = {
        {ExportStep::Announced, "W1"},      // W2's line was never written
        {ExportStep::LineWritten, "W1 W2"}, // it was, and the journal never heard
        {ExportStep::Journalled, "W1 W2"},  // its mark was still to go in
    };
    for (const auto& [step, written] : cases) {
        SCOPED_TRACE(written);
        // The export appends, so lines of the previous case would otherwise be counted again.
        QFile::remove(file);
        const pid_t child = exportInAnotherProcess(step, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Opened after the fork and closed at the end of each pass, so no connection is open when
        // the next pass forks.
        Database survivor(shared, schemaTables());
        const UseDatabase use(survivor);
        // Even W1, whose export was complete, has no mark yet: marks appear only once they are
        // applied.
        EXPECT_EQ(linesAndMarks(), Seen(written, ""));
        applyExportMarks();
        EXPECT_EQ(linesAndMarks(), Seen(written, written));
        EXPECT_EQ(journalsLeft(), 0) << "the dead lane's journal is gone";
        applyExportMarks();
        EXPECT_EQ(linesAndMarks().second, written) << "applied twice, it changes nothing";
        eraseTable(Weeg::staticTable());
    }
}

TEST_F(ExportMarksTest, ARunMarksWhatARunningLaneHasWritten)
{
    const pid_t child = exportInAnotherProcess(ExportStep::Journalled, SIGSTOP);
    int status = 0;
    // Without WUNTRACED this would not return for a child that is merely stopped.
    waitpid(child, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    {
        Database other(shared, schemaTables());
        const UseDatabase use(other);
        applyExportMarks();
        EXPECT_EQ(linesAndMarks(), Seen("W1 W2", "W1 W2"));
        EXPECT_EQ(journalsLeft(), 1) << "the running lane keeps its journal";
    }
    // SIGKILL also ends a stopped process, and the second wait collects it.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(ExportMarksTest, AJournalThatAnEarlierVersionLeftIsStillApplied)
{
    // Such a journal checks its lines by SHA-1.
    const QByteArray line = "W1;100;\r\n";
    const struct {
        QByteArray checked;
        const char* marked;
    } cases[] = {
        {.checked = line, .marked = "W1"},
        {.checked = "W9;100;\r\n", .marked = ""}, // another line stands where its entry says
    };
    for (const auto& [checked, marked] : cases) {
        SCOPED_TRACE(marked);
        Database survivor(shared, schemaTables());
        const UseDatabase use(survivor);
        Weeg wg;
        wg.wg_code = "W1";
        insert(wg);
        replaceFile(file, line);
        const auto base64 = [](const QString& text) { return text.toUtf8().toBase64(); };
        // Both cases give the same size, 9 bytes, so only the digest decides whether W1 is marked.
        // Base64 keeps the spaces in the mark's expression from splitting the entry.
        const QByteArray entry = "E 1 " + QByteArray::number(wg.rowId()) + " 0 " + QByteArray::number(line.size()) +
                                 ' ' + QCryptographicHash::hash(checked, QCryptographicHash::Sha1).toHex() + ' ' +
                                 base64("weeg") + ' ' + base64(file) + ' ' + base64("weeg.wg_transfer = true") + '\n';
        replaceFile(folder.filePath("exports-1-00000000.journal"), entry);
        applyExportMarks();
        EXPECT_EQ(linesAndMarks(), Seen("W1", marked));
        // The journal goes in both cases, even when its entry did not match and marked nothing.
        EXPECT_EQ(journalsLeft(), 0);
        eraseTable(Weeg::staticTable());
    }
}

} // namespace
} // namespace quendral
