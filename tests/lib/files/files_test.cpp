/*
 * Exercises the library's file helpers against real files in a temporary folder: line reading and
 * writing, separated files, copying, emptying and deleting folders, lock checks, unique names and
 * a folder's clock. Each test gets its own folder through the fixture, whose write helper creates
 * missing parent folders first, so a test can name a deep path directly. Line functions run on
 * in-memory buffers instead, which keeps their exact bytes visible.
 */
#include "lib/dates/time_of_day.h"
#include "lib/files/files.h"
#include "lib/files/line_files.h"
#include "lib/text/separated.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "support/lib/dossier_test.h"
#include "sys/file.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace quendral {
namespace {

struct FilesTest : DossierTest {
    QString write(const QString& name, QByteArrayView content = "x")
    {
        makeFolder(QFileInfo(path(name)).path());
        replaceFile(path(name), content);
        return path(name);
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(FilesTest, ReadsLinesInPiecesOfTheMaximum)
{
    QByteArray bytes = "abcdef\r\na\r\x80\r\nlast";
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    // With a maximum of 4, "abcdef" comes back as "abcd" and "ef". A lone CR does not end a line,
    // byte 0x80 is read as the euro sign, and the end of the file gives an empty string.
    for (const char* line : {"abcd", "ef", "a\r€", "last", ""})
        EXPECT_EQ(F_ReadLn(file, 4), line);
}

TEST_F(FilesTest, MarkedLinesMayHoldLineEnds)
{
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    F_WriteLnX(file, "a;\r\n\4b");
    F_WriteLnX(file, "c");
    file.seek(0);
    EXPECT_EQ(F_ReadLnX(file, 500), "a;\r\n\4b");
    EXPECT_EQ(F_ReadLnX(file, 500), "c");
    file.close();
    file.open(QIODevice::ReadOnly);
    EXPECT_THROW(F_WriteLnX(file, "d"), Error);
}

TEST_F(FilesTest, ReadsASeparatedFileIntoEqualRows)
{
    const QString file = write("a.csv", "a;\"b\";c\r\nd;e\r\n;;;\r\n;;;\r\n");
    // The short row "d;e" is padded to three fields, and the two rows of bare separators are
    // dropped. The default call below keeps them, hence 4 rows.
    EXPECT_EQ(csvToArray(file, ';', true), (QList<QStringList>{{"a", "b", "c"}, {"d", "e", ""}}));
    EXPECT_EQ(csvToArray(file).size(), 4);
    EXPECT_TRUE(csvToArray(path("none.csv")).isEmpty());
    EXPECT_EQ(user.statusLine, "");
}

TEST_F(FilesTest, CopiesOverWhatIsThereButNotIntoItself)
{
    write("from/sub/a.txt", "new");
    // The target differs only in case, so the copy has to land on this file rather than beside it.
    write("to/SUB/A.TXT", "old");
    XCopy(path("FROM\\"), path("to"));
    EXPECT_EQ(readFile(resolvePath(path("to/sub/a.txt"))), "new");
    EXPECT_THROW(XCopy(path("from"), path("from/sub")), FileError);
}

TEST_F(FilesTest, DeletingStaysInsideTheFolder)
{
    const QString outside = write("keep/a.txt");
    write("gone/sub/.hidden");
    // The link points at a folder outside the one being deleted; following it would remove
    // keep/a.txt.
    QFile::link(path("keep"), path("gone/link"));
    EXPECT_TRUE(EmptyDir(path("gone")));
    XDel(path("gone"), true);
    EXPECT_TRUE(QDir(path("gone")).exists() && QDir(path("gone")).isEmpty());
    XDel("");
    EXPECT_TRUE(QFile::exists(outside) && !QDir(programFolder()).isEmpty());

    EXPECT_FALSE(EmptyDir(path("keep")));
    EXPECT_TRUE(EmptyDir(path("keep"), true));
    EXPECT_FALSE(QFile::exists(outside));
}

TEST_F(FilesTest, ALockedFileIsInUse)
{
    QFile file(write("a.txt"));
    EXPECT_FALSE(isInUse(file.fileName()) || isInUse(path("none")));
    file.open(QIODevice::ReadOnly);
    ::flock(file.handle(), LOCK_SH);
    EXPECT_TRUE(isInUse(file.fileName()));
}

TEST_F(FilesTest, UniqueNamesAndTheServersClock)
{
    EXPECT_THAT(UniqueFileName("a:/ b.").toStdString(), testing::MatchesRegex("a b\\._[0-9A-Z]{8}"));
    EXPECT_NE(UniqueFileName(), UniqueFileName());
    EXPECT_LT(std::chrono::abs(GetServerTime(folder.path()) - DateTime(QDateTime::currentDateTime())), 60s);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    // A folder that does not exist falls back to the program's own clock.
    EXPECT_EQ(GetServerTime(path("none")), now());
}

} // namespace
} // namespace quendral
