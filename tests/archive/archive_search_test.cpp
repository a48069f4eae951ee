#include "archive/form_names.h"
#include "lib/archive/archive_log.h"
#include "platform/base/files.h"
#include "schema/klpx.h"
#include "support/archive/archive_test.h"
#include "support/ui/grid_driver.h"

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ArchiveSearch : ArchiveTest {
    ArchiveSearch()
    {
        Klpx customer;
        customer.kl_cod = "000001";
        customer.kl_nam = "Janssens";
        insert(customer);
        sysvar.__digitaal_archief_directory = folder.filePath("documents");
        QDir().mkpath(sysvar.__digitaal_archief_directory);
    }

    /// Logs a delivery note and prints it into the archive, whose service files it.
    QString printDeliveryNote(const QString& number, const Date& date)
    {
        const QString id = Update_Archief_Log("LVB", number, "000001", date, "", Decimal(0));
        const FormDriver list = open("vehicles");
        list.as<VehicleList>().archiveName = id + ".pdf";
        list.click("btOk");
        serviceRound();
        return id;
    }

    QByteArray opened() const { return desk.openedFiles.isEmpty() ? QByteArray() : readFile(desk.openedFiles.last()); }
};

TEST_F(ArchiveSearch, APrintFiledByTheServiceIsFoundByItsTextAndOpened)
{
    archiveCode("LST");
    const QString id = printDeliveryNote("00012", Date(2026, 3, 1));

    const FormDriver form = open(forms::digitaal_archief.name());
    EXPECT_EQ(form.title(), "Digitaal archief");
    form.choose("method", "Vrij opzoeken").enter("sel_zoekterm1", "bbb #1").click("btZoeken");
    const GridDriver files(form, "files");
    ASSERT_THAT(files.texts(), ElementsAre(id));
    EXPECT_THAT(files.texts(3), ElementsAre("00012"));
    EXPECT_THAT(files.texts(4), ElementsAre("Janssens"));
    files.doubleClick(0);
    ASSERT_THAT(desk.openedFiles, ElementsAre(QDir(sysvar.__digitaal_archief_directory).filePath(id + ".pdf")));
    EXPECT_TRUE(opened().startsWith("%PDF"));
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(ArchiveSearch, KeywordsFindTheLogAndOpenTheNewestVersion)
{
    const QString id = Update_Archief_Log("LVB", "00012", "000001", Date(2026, 3, 1), "", Decimal(0));
    Update_Archief_Log("VKF", "13", "000001", Date(2026, 3, 2), "VK1", Decimal(0));
    fileDocument(1, id + ".pdf", "Leveringsbon twaalf", DateTime(Date(2026, 3, 1), 8, 0), "%PDF old");
    fileDocument(2, id + ".pdf", "Leveringsbon twaalf", DateTime(Date(2026, 3, 2), 8, 0), "%PDF new");

    const FormDriver form = open(forms::digitaal_archief.name());
    const GridDriver logged(form, "keywords");
    form.enter("sel_documentno", "12").click("btZoeken");
    EXPECT_THAT(user.messages, ElementsAre("Geef een selectie in"));

    form.enter("klant", "1").click("btZoeken");
    EXPECT_THAT(logged.texts(1), ElementsAre("LVB"));
    form.enter("sel_documentno", "012").click("btZoeken");
    EXPECT_THAT(logged.texts(1), IsEmpty());
    EXPECT_EQ(user.messages.last(), "Geen resultaten gevonden");

    form.enter("sel_documentno", "").enter("sel_keysearchvalue", "twaalf").click("btZoeken");
    EXPECT_THAT(logged.texts(1), ElementsAre("LVB"));
    logged.doubleClick(0);
    EXPECT_EQ(opened(), "%PDF new");

    EXPECT_EQ(form.text("sel_bedrag"), "0.00");
    form.enter("sel_bedrag", "12.5").click("btReset");
    EXPECT_THAT(logged.texts(1), IsEmpty());
    EXPECT_EQ(form.text("sel_bedrag"), "0.00");
    form.choose("sel_documenttype", "Verkoopfactuur").click("btZoeken");
    EXPECT_THAT(logged.texts(1), ElementsAre("VK1"));
}

TEST_F(ArchiveSearch, TheRelationFollowsTheDocumentType)
{
    const FormDriver form = open(forms::digitaal_archief.name());
    form.choose("sel_documenttype", "Aankoopfactuur");
    EXPECT_EQ(form.text("sel_relatietype"), "Leverancier");
    EXPECT_TRUE(form.isVisible("leverancier"));
    form.choose("sel_documenttype", "Leveringsbon").choose("sel_relatietype", "Leverancier");
    EXPECT_THAT(user.messages, ElementsAre("Verkeerde derde - document relatie !"));
    EXPECT_EQ(form.text("sel_relatietype"), "Klant");

    // Backspace clears the kind, which no document type goes without.
    form.press(Qt::Key_Backspace);
    EXPECT_EQ(form.text("sel_relatietype"), "");
    EXPECT_EQ(user.messages.value(1), "Ongeldige combinatie tussen document- en klanttype !");
    EXPECT_FALSE(form.isVisible("klant"));
}

TEST_F(ArchiveSearch, WithoutAConnectionStringItDoesNotOpen)
{
    appl.sql_connectionstring = "";
    open(forms::digitaal_archief.name());
    EXPECT_THAT(user.messages, ElementsAre("Geen digitaal archief connectiestring in de tmq.ini file"));
}

TEST_F(ArchiveSearch, Gallery)
{
    showGallery(beforeArchive);
}

} // namespace
} // namespace quendral
