#include "archive/client/archive_client.h"
#include "support/archive/archive_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ArchiveDrops : ArchiveTest {
    void printVehicles(const QString& archiveName = "A17.pdf")
    {
        const FormDriver form = open("vehicles");
        form.as<VehicleList>().archiveName = archiveName;
        form.click("btOk");
    }

    QStringList dropped() const { return QDir(input).entryList(QDir::Files); }

    /// A drop as a document dialog makes it, whose PDF holds the given bytes.
    void drop(const QString& fileName, bool archivedBefore, bool written = true)
    {
        dropInArchive({"LST", fileName, archivedBefore, false, [=](const QString& path) {
                           return written && (TestDossier::writeFile(path, "%PDF new"), true);
                       }});
    }
};

TEST_F(ArchiveDrops, APrintedListIsFiledByTheServiceAndFoundByItsText)
{
    archiveCode("LST");
    printVehicles();
    EXPECT_THAT(dropped(), ElementsAre("A17.pdf")); // under the name that the print form gave
    EXPECT_EQ(serviceRound(), 1);
    EXPECT_THAT(dropped(), IsEmpty());

    const tmqdigitaal_archief client(archive);
    const auto found = client.getfilenames(" aaa #1 ");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->front().fileName, "A17.pdf");
    const auto newest = client.newestVersion("a17");
    ASSERT_TRUE(newest && *newest);
    EXPECT_TRUE((*newest)->data.startsWith("%PDF"));
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(ArchiveDrops, OnlyArchivedCodesWantTheInputFolder)
{
    sysvar.digitaal_archief_input_directory = "";
    printVehicles();
    EXPECT_THAT(user.messages, IsEmpty());

    archiveCode("LST");
    printVehicles();
    EXPECT_THAT(user.messages, ElementsAre("Document kan niet gearchiveerd worden.  De directory bestaat niet !"));
}

TEST_F(ArchiveDrops, AReprintReplacesTheEarlierCopyOnceItsPdfIsMade)
{
    archiveCode("LST");
    fileDocument(1, "a17.pdf", "oud");
    fileDocument(2, "a170.pdf", "ander");

    drop("A17.pdf", true, false);
    EXPECT_EQ(count("\"file\""), 2);
    EXPECT_THAT(dropped(), IsEmpty());

    drop("../../A17.pdf", true); // the earlier copy was filed under the name in lower case
    EXPECT_THAT(dropped(), ElementsAre("A17.pdf"));
    EXPECT_EQ(count("\"file\""), 1);
    EXPECT_EQ(count("fileindex"), 1);
    EXPECT_EQ(tmqdigitaal_archief(archive).newestVersion("A170").value()->id, "2");

    drop("A170.pdf", false);
    EXPECT_EQ(count("\"file\""), 1);
    EXPECT_THAT(dropped(), ElementsAre("A17.pdf", "A170.pdf"));
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(ArchiveDrops, AnUnreachableArchiveIsSaidAndTheCopyStillGoesIn)
{
    archiveCode("LST");
    fileDocument(1, "a17.pdf", "oud");
    appl.sql_connectionstring = "DRIVER=SQLite3;Database=" + folder.filePath("absent/archive.db");
    drop("A17.pdf", true);
    EXPECT_THAT(dropped(), ElementsAre("A17.pdf"));
    EXPECT_THAT(user.messages,
                ElementsAre("Het digitaal archief is niet bereikbaar: de vorige versie van A17.pdf blijft er ook in."));
}

} // namespace
} // namespace quendral
