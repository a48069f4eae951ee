/*
 * Checks that archive log rows keep their id when they are rewritten, and that the trace file is
 * written when its setting is on.
 */
#include "lib/archive/archive_log.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "schema/archief_log.h"
#include "support/lib/dossier_test.h"

#include <QTemporaryDir>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

struct ArchiveLog : DossierTest {};

// Without an id the call makes one, an underscore and nine characters, and returns it. With an id
// it rewrites that row and returns the same id, which callers can therefore keep using.
TEST_F(ArchiveLog, ANewIdIsGivenOnceAndItsRowRewrittenUnderIt)
{
    const QString id = Update_Archief_Log("IVF", "12", "000001", Date(2026, 3, 1), "", Decimal(0));
    EXPECT_THAT(id.toStdString(), MatchesRegex("_[0-9A-Z]{9}"));
    EXPECT_NE(Update_Archief_Log("IVF", "13", "000001", Date(2026, 3, 1), "", Decimal(0)), id);

    EXPECT_EQ(Update_Archief_Log("AKF", "14", "000002", Date(2026, 3, 2), "AK", Decimal(5), id, "DEMO"), id);
    const auto row = find(Archief_log::code, id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->al_document_type, "AKF");
    // The first call, for an IVF, fixed this at K. The rewrite as AKF changes type and number but
    // leaves it alone, while the new RTB row below gets L.
    EXPECT_EQ(row->al_relatie_soort, "K"); // set when the row was made
    EXPECT_EQ(row->al_document_nr, "14");
    EXPECT_EQ(row->al_dossier, "DEMO");

    // An id that the log lacks still names a PDF, so it gets its row.
    EXPECT_EQ(Update_Archief_Log("RTB", "15", "000003", Date(2026, 3, 3), "", Decimal(0), "_GIVEN"), "_GIVEN");
    EXPECT_EQ(find(Archief_log::code, QString("_GIVEN")).value().al_relatie_soort, "L");
}

TEST_F(ArchiveLog, StepsAreTracedOnlyWhenLoggingIsOn)
{
    QTemporaryDir folder;
    // The log subfolder does not exist yet; writing the first line has to create it.
    sysvar.digitaal_archief_logging_directory = folder.filePath("log");
    digitaal_archief_logging("niet");
    EXPECT_FALSE(QFile::exists(folder.filePath("log/digitaalArchief.txt")));

    sysvar.digitaal_archief_logging = true;
    digitaal_archief_logging("  Aanmaken pdf... ");
    const QStringList lines = readLines(folder.filePath("log/digitaalArchief.txt"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_THAT(lines[0].toStdString(),
                MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} - [0-9:]{8} - .+ # .+ - Aanmaken pdf..."));
    // The user sees the text with its blanks, whereas the line in the file is trimmed.
    EXPECT_THAT(user.notices, ElementsAre("  Aanmaken pdf... "));
}

} // namespace
} // namespace quendral
