#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/files/files.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/documents/document_lists.h"
#include "office/documents/mail_merge.h"
#include "office/documents/word_processor.h"
#include "office/register_office.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/io/formats/xls_reader.h"
#include "platform/io/formats/zip_archive.h"
#include "schema/codes/weighing.h"
#include "schema/grond_documenten_log.h"
#include "schema/grond_lot_office_log.h"
#include "schema/grond_loten_office_log.h"
#include "schema/grond_office_log.h"
#include "schema/samenvoegproject_documenten_log.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/io/smtp_test_server.h"
#include "support/printing/scripted_printing.h"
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
        officeDesktop = OfficeDesktop();
    }

    /// A letter of the soil projects, "Brief", with merge fields of the project's data.
    void addLetter(const QString& folderName = "grondrecyclage/Grond", const QByteArray& codeField = "grd_code")
    {
        const QByteArray ns = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
        const auto mergeField = [](const QByteArray& name) {
            return R"(<w:fldSimple w:instr=" MERGEFIELD )" + name + R"( "><w:r><w:t>«)" + name +
                   R"(»</w:t></w:r></w:fldSimple>)";
        };
        const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )" + ns +
                                    R"(><w:body><w:p><w:r><w:t xml:space="preserve">Beste </w:t></w:r>)" +
                                    mergeField("klt_naam") + R"(<w:r><w:t xml:space="preserve"> project </w:t></w:r>)" +
                                    mergeField(codeField) + R"(</w:p></w:body></w:document>)";
        const QByteArray types =
            R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
            R"(<Default Extension="xml" ContentType="application/xml"/>)"
            R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
        const QByteArray relations =
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
        QTemporaryDir work;
        writeZip(work.filePath("Brief.docx"),
                 {{"[Content_Types].xml", types}, {"_rels/.rels", relations}, {"word/document.xml", document}});
        const QString doc = WordProcessor().convert(work.filePath("Brief.docx"), "doc", work.path());
        const QString folder = QDir(programFolder()).filePath("@Office/" + folderName);
        QDir().mkpath(folder);
        replaceFile(QDir(folder).filePath("Brief.doc"), readFile(doc));
        changeDocumentLists(folder, [](DocumentLists& lists) {
            lists.types << "BRIEF";
            lists.documents.push_back({"_BRIEF", "Brief", 1, "BRIEF"});
        });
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

    QString archive(const QString& folder) const
    {
        return QDir(programFolder()).filePath("@DocumentArchief/" + folder);
    }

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
    EXPECT_THAT(user.messages.value(0).toStdString(), HasSubstr("een map en geen bestand"))
        << "the folder stops the drop";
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

TEST_F(SoilDocumentsTest, ALetterMergedForAProjectIsFiledInItsFolderAndListed)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "no word processor";
    addLetter();
    QStringList shown;
    officeDesktop.openFile = [&](const QString& path) {
        shown << path;
        return true;
    };
    const FormDriver form = open("grondrecyclage_weeg_grond", {"00000001"});
    onDialog("grondrecyclage_documenten", [this](const FormDriver& letters) {
        EXPECT_EQ(letters.text("sel_klant"), "000001") << "the project's customer is proposed";
        letters.choose("lstDocuments", "Brief");
        onDialog("tmqofficeautomation_merge_options",
                 [](const FormDriver& options) { options.type("Eerste analyse").click("btOk"); });
        letters.click("btCreate").click("btClose");
    });
    form.click("btnDocumenten");
    const auto logged = Cursor(Grond_office_log::code).range("00000001").all();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(std::tuple(logged[0].gol_klt, logged[0].gol_datasource, logged[0].gol_opmerking),
              std::tuple("000001", "Grond", "Eerste analyse"));
    EXPECT_EQ(logged[0].gol_document, "Brief_20260310_0930.doc");
    const QString merged = archive("project_00000001/Brief_20260310_0930.doc");
    EXPECT_EQ(shown, QStringList{merged});
    QTemporaryDir work;
    const QString text = QString::fromUtf8(readFile(WordProcessor().convert(merged, "txt", work.path())));
    EXPECT_THAT(text.toStdString(), HasSubstr("Beste BOUW NV project 00000001"));
    form.click("Word");
    EXPECT_EQ(GridDriver(form, "grond_office_log_BrowseList").texts(), QStringList{"Brief_20260310_0930.doc"});
}

TEST_F(SoilDocumentsTest, AStoragePlaceExportsItsWeighingsAsASheet)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "no spreadsheet program";
    addRow("grond_samenvoegproject", {{"gs_code", "MP1"}, {"gs_omschrijving", "HASSELT"}});
    addRow("grond_samenvoegproject_stockageplaatsen", {{"gss_samenvoegproject", "MP1"},
                                                       {"gss_det", "000020"},
                                                       {"gss_stockageplaats", "VAK A"},
                                                       {"gss_omschrijving", "Noordvak"}});
    addRow("herkomst", {{"hk_code", "000001"}, {"hk_werf", "Werf Noord"}, {"hk_pnr", "3500"}, {"hk_wpl", "Hasselt"}});
    for (const auto& [code, kg] : {std::pair("1", 12'340), {"2", 12'000}}) {
        addRow("weeg", {{"wg_code", code},
                        {"wg_nr", QString("00000") + code},
                        {"wg_samenvoegproject", "MP1"},
                        {"wg_stockageplaats", "000020"},
                        {"wg_herkomst", "000001"},
                        {"wg_wg1adat", Date(2026, 3, 10)},
                        {"wg_netto", kg}});
    }
    const FormDriver form = open("grondrecyclage_grond_samenvoegproject", {"MP1"});
    // Without a template of the site's own, the shipped one is installed and used.
    form.click("btnNTMG");
    ASSERT_EQ(opened.size(), 1) << user.messages.join('|').toStdString();
    const XlsSheet shipped = readXlsSheet(opened[0], "Stockageplaats");
    EXPECT_EQ(shipped.cell(0, 0), Value("Samenvoegproject - overzicht stockageplaats")) << "the template's title stays";
    EXPECT_EQ(shipped.cell(5, 0), Value("LOT : Noordvak"));
    EXPECT_EQ(shipped.cell(10, columnOf("B")), Value("Werf Noord"));
    EXPECT_EQ(shipped.cell(11, columnOf("K")), Value(12'000));
    EXPECT_EQ(shipped.cell(10, columnOf("I")), Value("2026-03-10")) << "a date, and not its day number";
    EXPECT_TRUE(QFileInfo(QDir(programFolder()).filePath("@templates/ntmg.xls")).isFile());
    opened.clear();

    // The template of the installation: a title in row 1 that stays.
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)";
    const QByteArray packageRelations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const QByteArray workbook =
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="NTMG" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray workbookRelations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Grondbank</t></is></c></row></sheetData></worksheet>)";
    QTemporaryDir work;
    writeZip(work.filePath("ntmg.xlsx"), {{"[Content_Types].xml", types},
                                          {"_rels/.rels", packageRelations},
                                          {"xl/workbook.xml", workbook},
                                          {"xl/_rels/workbook.xml.rels", workbookRelations},
                                          {"xl/worksheets/sheet1.xml", sheet}});
    QDir().mkpath(QDir(programFolder()).filePath("@templates"));
    replaceFile(QDir(programFolder()).filePath("@templates/ntmg.xls"),
                readFile(WordProcessor().convert(work.filePath("ntmg.xlsx"), "xls", work.path())));

    form.click("btnNTMG");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0].toStdString(), HasSubstr("samenvoegproject_MP1/000020/Export_Excel_HASSELT_Lot VAK A_"));
    EXPECT_TRUE(readFile(opened[0]).startsWith("\xD0\xCF\x11\xE0")) << "a workbook of the older format";
    const QStringList lines =
        QString::fromUtf8(readFile(WordProcessor().convert(opened[0], "csv", work.path()))).split('\n');
    ASSERT_GE(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith("Grondbank")) << "the template's own cells stay";
    EXPECT_TRUE(lines[5].startsWith("LOT : Noordvak"));
    EXPECT_TRUE(lines[9].trimmed().endsWith("24340")) << lines[9].toStdString();
    EXPECT_TRUE(lines[10].startsWith(",Werf Noord,,000001,,,,3500 Hasselt,")) << lines[10].toStdString();
    EXPECT_TRUE(lines[10].trimmed().endsWith(",12340")) << lines[10].toStdString();
    const auto logged = Cursor(Samenvoegproject_documenten_log::code).range(Key("MP1", "000020")).all();
    ASSERT_EQ(logged.size(), 2u) << "one for each export";
    EXPECT_EQ(logged[1].sdl_oms, "Export Excel");
}

TEST_F(SoilDocumentsTest, ALetterOfAStoragePlaceGoesToItsFolderAndWordPage)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "no word processor";
    addLetter("samenvoegproject/Spj", "spj_code");
    addRow("grond_samenvoegproject", {{"gs_code", "MP1"}, {"gs_omschrijving", "HASSELT"}});
    addRow("grond_samenvoegproject_stockageplaatsen",
           {{"gss_samenvoegproject", "MP1"}, {"gss_det", "000020"}, {"gss_stockageplaats", "VAK A"}});
    officeDesktop.openFile = [](const QString&) { return true; };
    const FormDriver form = open("grondrecyclage_grond_samenvoegproject", {"MP1"});
    form.click("Word").click("btnOfficeAutomation");
    EXPECT_EQ(user.messages.value(0), "Selecteer eerst een stockageplaats");
    form.choose("cbxStockageplaatsWord", "VAK A");
    onDialog("grondrecyclage_samenvoegproject_documenten", [this](const FormDriver& letters) {
        letters.choose("lstDocuments", "Brief");
        onDialog("tmqofficeautomation_merge_options", [](const FormDriver& options) { options.click("btOk"); });
        letters.click("btCreate").click("btClose");
    });
    form.click("btnOfficeAutomation");
    const QString merged = archive("samenvoegproject_MP1/000020/Brief_20260310_0930.doc");
    ASSERT_TRUE(QFileInfo(merged).isFile());
    QTemporaryDir work;
    EXPECT_THAT(QString::fromUtf8(readFile(WordProcessor().convert(merged, "txt", work.path()))).toStdString(),
                HasSubstr("project MP1"));
    EXPECT_EQ(GridDriver(form, "samenvoegproject_office_log_BrowseList").texts(),
              QStringList{"Brief_20260310_0930.doc"});
}

TEST_F(SoilDocumentsTest, ALetterOfAProjectLotIsForTheProjectsCustomerAndItsOutgoingWeighings)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "no word processor";
    addLetter("grondrecyclage/Grond Lot", "lot_code");
    addRow("klpx", {{"kl_cod", "000002"}, {"kl_nam", "ANDERE NV"}});
    addRow("grond_lot", {{"gl_code", "A12"}, {"gl_omschrijving", "Zeefzand"}});
    addRow("grond_loten",
           {{"glt_grond", "00000001"}, {"glt_lot", "A12"}, {"glt_volgnummer", 1}, {"glt_code", "A12.01"}});
    officeDesktop.openFile = [](const QString&) { return true; };
    const FormDriver soil = open("grondrecyclage_weeg_grond", {"00000001"});
    soil.click("Loten");
    GridDriver(soil, "grond_loten_BrowseList").doubleClick(0);
    const FormDriver window = FormTest::opened("grondrecyclage_weeg_grond_lot");
    window.click("Word");
    // The project-lot's letters go by the name of the lot's.
    onDialog("grondrecyclage_lot_documenten", [this](const FormDriver& letters) {
        EXPECT_EQ(letters.text("sel_klant"), "000001");
        // Another customer typed here gives way to the soil project's own.
        letters.enter("sel_klant", "2");
        letters.choose("lstDocuments", "Brief");
        onDialog("tmqofficeautomation_merge_options",
                 [](const FormDriver& options) { options.type("Voor de klant").click("btOk"); });
        letters.click("btCreate").click("btClose");
    });
    window.click("btnDocumenten");
    const QString merged = archive("grond_00000001/lot_A12/Brief_20260310_0930.doc");
    ASSERT_TRUE(QFileInfo(merged).isFile());
    QTemporaryDir work;
    EXPECT_THAT(QString::fromUtf8(readFile(WordProcessor().convert(merged, "txt", work.path()))).toStdString(),
                HasSubstr("Beste BOUW NV project A12.01"));
    EXPECT_EQ(GridDriver(window, "lstDocumenten").texts(), QStringList{"Brief_20260310_0930.doc"});
    const auto logged = Cursor(Grond_loten_office_log::code).range("00000001A12").all();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(std::tie(logged[0].gld_klt, logged[0].gld_datasource, logged[0].gld_opmerking),
              std::tuple("000001", "Grond Lot", "Voor de klant"));
}

TEST_F(SoilDocumentsTest, ALetterOfALotIsLoggedUnderTheLot)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "no word processor";
    addLetter("grondrecyclage/Lot", "lot_code");
    addRow("grond_lot", {{"gl_code", "A12"}, {"gl_omschrijving", "Zeefzand"}});
    officeDesktop.openFile = [](const QString&) { return true; };
    const FormDriver letters = open("grondrecyclage_lot_documenten", {"A12", archive("")});
    letters.choose("lstDocuments", "Brief");
    onDialog("tmqofficeautomation_merge_options",
             [](const FormDriver& options) { options.type("Keuring").click("btOk"); });
    letters.click("btCreate");
    EXPECT_TRUE(QFileInfo(archive("lot_A12/Brief_20260310_0930.doc")).isFile());
    const auto logged = Cursor(Grond_lot_office_log::code).range("A12").all();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(std::tie(logged[0].gll_type, logged[0].gll_datasource, logged[0].gll_document, logged[0].gll_opmerking,
                       logged[0].gll_user),
              std::tuple(0, "Lot", "Brief_20260310_0930.doc", "Keuring", appl.user));
    EXPECT_EQ(logged[0].gll_aanmaak, now());
}

TEST_F(SoilDocumentsTest, ADataSourceWithoutLettersStartsWithTheOneThatIsShipped)
{
    const FormDriver letters = open("grondrecyclage_lot_documenten", {"LOT1", archive("")});
    EXPECT_EQ(letters.choices("lstDocuments"), QStringList{"Fiche lot"});
    EXPECT_TRUE(QFileInfo(QDir(programFolder()).filePath("@Office/grondrecyclage/Lot/Fiche lot.doc")).isFile());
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
    addRow("herkomst", {{"hk_code", "000001"},
                        {"hk_werf", "Werf Noord"},
                        {"hk_straat", "Kerkstraat 1"},
                        {"hk_pnr", "3500"},
                        {"hk_wpl", "Hasselt"}});
    addRow(
        "bestem",
        {{"bs_code", "000002"}, {"bs_werf", "Stort"}, {"bs_straat", "Baan 2"}, {"bs_pnr", "3600"}, {"bs_wpl", "Genk"}});
    addRow("weeg", {{"wg_code", "1"},
                    {"wg_samenvoegproject", "MP1"},
                    {"wg_stockageplaats", "000020"},
                    {"wg_soort", Soort::Aanvoer},
                    {"wg_herkomst", "000001"},
                    {"wg_klt", "000001"},
                    {"wg_wg1adat", Date(2026, 3, 2)},
                    {"wg_info1", "A1"},
                    {"wg_netto", 12'340}});
    addRow("weeg", {{"wg_code", "2"},
                    {"wg_samenvoegproject", "MP1"},
                    {"wg_stockageplaats", "000020"},
                    {"wg_soort", Soort::Afvoer},
                    {"wg_bestem", "000002"},
                    {"wg_wg1adat", Date(2026, 3, 3)},
                    {"wg_netto", 12'000}});
    const FormDriver form = open("grondrecyclage_grond_samenvoegproject", {"MP1"});
    form.click("btnCSV");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0].toStdString(),
                HasSubstr("@DocumentArchief/samenvoegproject_MP1/000020/Export_CSV_HASSELT NOORD_Lot VAK A_"));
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

namespace quendral {
namespace {

TEST_F(SoilDocumentsTest, TheDayListAddsUpEachProjectByCustomerProductAndStoragePlace)
{
    const struct {
        const char* code;
        const char* project;
        int soort;
        const char* product;
        int kg;
        Date first;
    } weighings[] = {{"1", "00000001", Soort::Aanvoer, "PUIN", 12'000, Date(2026, 3, 10)},
                     {"2", "00000001", Soort::Afvoer, "PUIN", 3'000, Date(2026, 3, 10)},
                     {"3", "", Soort::Aanvoer, "PUIN", 99'000, Date(2026, 3, 10)},
                     {"4", "00000001", Soort::Aanvoer, "PUIN", 50'000, Date(2026, 3, 9)}};
    for (const auto& w : weighings) {
        addRow("weeg", {{"wg_code", w.code},
                        {"wg_grond", w.project},
                        {"wg_soort", w.soort},
                        {"wg_klt", "000001"},
                        {"wg_prod", w.product},
                        {"wg_netto", w.kg},
                        {"wg_wg1adat", w.first}});
    }
    ScriptedPrinting desk;
    open("grondrecyclage_weeg_print").click("btOk");
    const QString list = desk.lastLines().join('\n');
    EXPECT_THAT(list.toStdString(), HasSubstr("00000001"));
    EXPECT_THAT(list.toStdString(), HasSubstr("15.000")) << "both kinds of today in one group";
    EXPECT_FALSE(list.contains("99.000")) << "a weighing without soil project is left out";
    EXPECT_FALSE(list.contains("50.000")) << "yesterday is outside the period";
}

} // namespace
} // namespace quendral
