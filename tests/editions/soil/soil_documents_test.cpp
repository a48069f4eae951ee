#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/editions/edition.h"
#include "lib/files/files.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/register_office.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/grond_documenten_log.h"
#include "schema/samenvoegproject_documenten_log.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/io/smtp_test_server.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "weighing/register_weighing.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;

struct SoilDocumentsTest : FormTest {
    SoilDocumentsTest()
    {
        registerWeighing();
        registerMasterdata();
        registerStations();
        registerOffice();
        registerRoutines();
        registerSoil();
        sysvar.weeg_versie = "grondrecyclage";
        desktopOpener = [this](const QString& path) {
            opened << path;
            return true;
        };
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "BOUW NV"}});
        addRow("grond", {{"gr_code", "00000001"},
                         {"gr_oms", "Sanering Hasselt"},
                         {"gr_klt", "000001"},
                         {"gr_email_to", "klant@example.be; geen adres"},
                         {"gr_email_onderwerp", "Analyse Hasselt"}});
    }
    ~SoilDocumentsTest() override
    {
        clearEditions();
        desktopOpener = openOnDesktop;
    }

    static void drop(const FormDriver& form, const QString& list, const QStringList& files)
    {
        QMimeData data;
        data.setUrls(QUrl::fromStringList(QStringList(files).replaceInStrings(QRegularExpression("^"), "file://")));
        QWidget* target = GridDriver(form, list).grid().view()->viewport();
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }

    QString archive(const QString& folder) const { return QDir(programFolder()).filePath("@DocumentArchief/" + folder); }

    QTemporaryDir desktop;
    QStringList opened;
};

TEST_F(SoilDocumentsTest, AProjectKeepsWhatIsDroppedOnItAndTheMailsItSent)
{
    const QString pdf = desktop.filePath("labo.rapport.pdf");
    replaceFile(pdf, "%PDF-1.4 analyse");
    const FormDriver form = open("grondrecyclage_weeg_grond", {"00000001"});
    form.click("Analyse");
    drop(form, "vwgrond_documenten_log_a_BrowseList", {pdf, desktop.path(), pdf});
    EXPECT_THAT(user.messages.value(0).toStdString(), HasSubstr("een map en geen bestand")) << "the folder stops the drop";
    const auto logged = Cursor(Grond_documenten_log::code).range("00000001").all();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(std::tuple(logged[0].gdl_soort, logged[0].gdl_type, logged[0].gdl_oms),
              std::tuple("A", "F", "labo.rapport.pdf"));
    const QString stored = archive("project_00000001/" + logged[0].gdl_document);
    EXPECT_TRUE(logged[0].gdl_document.startsWith("labo.rapport_")) << logged[0].gdl_document.toStdString();
    EXPECT_EQ(readFile(stored), "%PDF-1.4 analyse");

    drop(form, "vwgrond_documenten_log_a_BrowseList", {pdf});
    const auto twice = Cursor(Grond_documenten_log::code).range("00000001").all();
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_NE(twice[1].gdl_document, twice[0].gdl_document) << "the same name in the same second overwrites nothing";

    GridDriver(form, "vwgrond_documenten_log_a_BrowseList").doubleClick(0);
    EXPECT_EQ(opened, QStringList{stored});

    // A mail with the chosen document goes over the mail server and is filed under Emails.
    const SmtpTestServer server;
    sysvar.email_cdo_server = "127.0.0.1";
    sysvar.email_cdo_port = server.port();
    sysvar.email_cdo_from = "weegbrug@example.be";
    user.answers = {Answer::Yes};
    onDialog("grondrecyclage_email", [](const FormDriver& mail) {
        EXPECT_EQ(mail.text("txtAan"), "klant@example.be");
        mail.enter("txtOnderwerp", "Analyse: Hasselt/noord").click("btVerzenden");
    });
    form.click("btnOutlook");
    EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("toevoegen ?"));
    ASSERT_EQ(server.messages().size(), 1);
    EXPECT_THAT(server.messages()[0].toStdString(), HasSubstr("labo.rapport_"));
    const auto mails = Cursor(Grond_documenten_log::code).range(Key("00000001", "E")).all();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].gdl_oms, "Analyse: Hasselt/noord (weegbrug@example.be to klant@example.be)");
    EXPECT_TRUE(mails[0].gdl_document.startsWith("Analyse Hasseltnoord_")) << mails[0].gdl_document.toStdString();
    EXPECT_THAT(QString::fromUtf8(readFile(archive("project_00000001/" + mails[0].gdl_document))).toStdString(),
                HasSubstr("Subject: Analyse: Hasselt/noord"));
}

TEST_F(SoilDocumentsTest, AMailThatCannotGoIsNotFiled)
{
    sysvar.email_cdo_server = "127.0.0.1";
    sysvar.email_cdo_port = 1;
    const FormDriver form = open("grondrecyclage_weeg_grond", {"00000001"});
    onDialog("grondrecyclage_email", [](const FormDriver& mail) {
        mail.click("btVerzenden");
        mail.click("btAnnuleren");
    });
    form.click("btnOutlook");
    EXPECT_THAT(user.messages.value(0).toStdString(), HasSubstr("Email kan niet worden verstuurd : "));
    EXPECT_EQ(Cursor(Grond_documenten_log::code).range("00000001").count(), 0);
    EXPECT_TRUE(QDir(archive("project_00000001")).isEmpty());
}

TEST_F(SoilDocumentsTest, AStoragePlaceExportsItsWeighingsAsCsv)
{
    addRow("grond_samenvoegproject", {{"gs_code", "MP1"}, {"gs_omschrijving", "HASSELT: NOORD"}});
    addRow("grond_samenvoegproject_stockageplaatsen",
           {{"gss_samenvoegproject", "MP1"}, {"gss_det", "000020"}, {"gss_stockageplaats", "VAK A"}});
    addRow("herkomst", {{"hk_code", "000001"}, {"hk_werf", "Werf Noord"}, {"hk_straat", "Kerkstraat 1"},
                        {"hk_pnr", "3500"}, {"hk_wpl", "Hasselt"}});
    addRow("bestem", {{"bs_code", "000002"}, {"bs_werf", "Stort"}, {"bs_straat", "Baan 2"}, {"bs_pnr", "3600"},
                      {"bs_wpl", "Genk"}});
    addRow("weeg", {{"wg_code", "1"}, {"wg_samenvoegproject", "MP1"}, {"wg_stockageplaats", "000020"},
                    {"wg_soort", Soort::Aanvoer}, {"wg_herkomst", "000001"}, {"wg_klt", "000001"},
                    {"wg_wg1adat", Date(2026, 3, 2)}, {"wg_info1", "A1"}, {"wg_netto", 12'340}});
    addRow("weeg", {{"wg_code", "2"}, {"wg_samenvoegproject", "MP1"}, {"wg_stockageplaats", "000020"},
                    {"wg_soort", Soort::Afvoer}, {"wg_bestem", "000002"}, {"wg_wg1adat", Date(2026, 3, 3)},
                    {"wg_netto", 12'000}});
    const FormDriver form = open("grondrecyclage_grond_samenvoegproject", {"MP1"});
    form.click("btnCSV");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0].toStdString(), HasSubstr("@DocumentArchief/samenvoegproject_MP1/000020/Export_CSV_HASSELT NOORD_Lot VAK A_"));
    EXPECT_EQ(readFile(opened[0]), "20260302;Werf Noord;;KERKSTRAAT 1;3500      HASSELT;BOUW NV;A1;12,34\r\n"
                                   "20260303;Stort;;BAAN 2;3600      GENK;;;12\r\n");
    const auto logged = Cursor(Samenvoegproject_documenten_log::code).range(Key("MP1", "000020")).all();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(std::tuple(logged[0].sdl_soort, logged[0].sdl_oms), std::tuple("D", "Export CSV"));

    onDialog("grondrecyclage_grond_samenvoegproject_wegingen", [](const FormDriver& weighings) {
        EXPECT_EQ(weighings.text("lblTotaalNetto"), "24.340 kg");
        weighings.click("btnAfsluiten");
    });
    GridDriver(form, "grond_samenvoegproject_stockageplaatsen_BrowseList").doubleClick(0);
}

} // namespace
} // namespace quendral
