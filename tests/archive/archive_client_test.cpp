#include "archive/client/archive_client.h"
#include "support/archive/archive_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

struct ArchiveClient : ArchiveTest {
    ArchiveClient()
    {
        fileDocument(1, "_AB1.pdf", "Leveringsbon 12 voor Janssens", DateTime(Date(2026, 3, 1), 8, 0), "%PDF v1");
        fileDocument(2, "_AB1.pdf", "Leveringsbon 12 voor Janssens", DateTime(Date(2026, 3, 2), 8, 0), "%PDF v2");
        fileDocument(3, "XAB1.pdf", "Factuur 7 voor Peeters");
        fileDocument(4, "_AB10.pdf", "Leveringsbon 13 voor Peeters 100%");
    }

    static QStringList ids(const std::optional<std::vector<ArchivedFile>>& files)
    {
        QStringList all;
        for (const ArchivedFile& file : files.value())
            all << file.id;
        return all;
    }

    const tmqdigitaal_archief client{archive};
};

TEST_F(ArchiveClient, TheNewestVersionOfAnArchiveIdIsFetched)
{
    const auto newest = client.newestVersion(" _ab1 ");
    ASSERT_TRUE(newest && *newest);
    EXPECT_EQ((*newest)->id, "2");
    EXPECT_EQ((*newest)->data, "%PDF v2");
    EXPECT_EQ((*newest)->fileName, "_AB1.pdf");
    EXPECT_FALSE(client.newestVersion("_AB").value());

    EXPECT_EQ(client.fileById("3").value()->fileName, "XAB1.pdf");
    EXPECT_FALSE(client.fileById("99").value());
}

TEST_F(ArchiveClient, TheFullTextIsSearchedBlindToCaseWithItsWildcards)
{
    EXPECT_THAT(ids(client.getfilenames(" janssens ")), UnorderedElementsAre("1", "2"));
    EXPECT_THAT(ids(client.getfilenames("bon 1_ ")), UnorderedElementsAre("1", "2", "4"));
    EXPECT_THAT(ids(client.getfilenames("")), UnorderedElementsAre("1", "2", "3", "4"));
    EXPECT_THAT(ids(client.getfilenames("'")), IsEmpty());
    EXPECT_THAT(client.archiveIdsByText("peeters").value(), UnorderedElementsAre("XAB1", "_AB10"));

    runOdbc(archive, "insert into fileindex values (10, 3, 'Maatschappij', 'demo dossier', 2, null)");
    EXPECT_THAT(ids(client.getfilenames("peeters", "DEMO DOSSIER 2")), ElementsAre("3"));
    EXPECT_THAT(client.getfilenamesindexkeys("3").value().size(), 2u);
}

TEST_F(ArchiveClient, WithoutAStringOrAConnectionItSaysSo)
{
    appl.sql_connectionstring = "";
    EXPECT_FALSE(tmqdigitaal_archief::create());
    EXPECT_THAT(user.messages, ElementsAre("Geen digitaal archief connectiestring in de tmq.ini file"));

    appl.sql_connectionstringpelidor = "DSN=pelidor";
    appl.sql_connectionstring = archive;
    EXPECT_EQ(tmqdigitaal_archief::create()->pelidorconnectionstring(), "DSN=pelidor");

    user.messages.clear();
    const tmqdigitaal_archief absent("DRIVER=SQLite3;Database=" + folder.filePath("absent/archive.db"));
    EXPECT_FALSE(absent.getfilenames("x"));
    EXPECT_FALSE(client.sqlexec("select * from nothing"));
    EXPECT_THAT(user.messages, ElementsAre("Problemen met de SqlConnectie, bestaat de digitaal_archief odbc ?!",
                                           "Fout tijdens het verwerken van de gegevens !"));
}

TEST_F(ArchiveClient, ADocumentIsWrittenAsItCameAndOpened)
{
    const QString path = folder.filePath("_AB1.pdf");
    EXPECT_TRUE(tmqdigitaal_archief::opendoc(QByteArray("%PDF\0binary", 11), path));
    EXPECT_THAT(desk.openedFiles, ElementsAre(path));
    EXPECT_FALSE(tmqdigitaal_archief::opendoc("x", folder.filePath("absent/x.pdf")));
    EXPECT_THAT(user.messages, ElementsAre("Problemen tijdens het terug zetten van het document !"));
}

} // namespace
} // namespace quendral
