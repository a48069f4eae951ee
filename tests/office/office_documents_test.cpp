/*
 * Checks the making of form letters end to end: merging records into a docx in memory, the shared
 * lists of documents, the manager form that drives both, and the edited copies that flow back into
 * their main document. The helpers at the top build a small letter and drive LibreOffice through
 * macros, so that results are judged by what a word processor reads in them. The fixture replaces
 * the desktop's open and print actions with recorders, and addLetter() must come before the jobs
 * that use the letter. Dialog handlers and user answers are set before the click or merge that
 * needs them.
 */
#include "lib/settings/sysvar.h"
#include "office/documents/document_lists.h"
#include "office/documents/edited_copies.h"
#include "office/documents/mail_merge.h"
#include "office/documents/merge_document.h"
#include "office/documents/office_automation.h"
#include "office/documents/word_processor.h"
#include "office/register_office.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/io/formats/dbf.h"
#include "platform/io/formats/zip_archive.h"
#include "platform/io/transfers/smtp.h"
#include "schema/klpx.h"
#include "support/io/smtp_test_server.h"
#include "support/masterdata/masterdata_test.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Both prefixes are needed at the root of the document part and of the header part: w for the
// elements themselves, r for the r:id by which the section points at its header.
const QByteArray ns = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// The field is spread over five runs: begin, instruction, separator, shown result and end. Only
// the result run is bold, so a merged letter that still holds <w:b/> shows that the value took
// over the look of the result and not of the other runs.
QByteArray complexField(const QByteArray& name)
{
    return R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> MERGEFIELD )" +
           name +
           R"( \* MERGEFORMAT </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
           R"(<w:r><w:rPr><w:b/></w:rPr><w:t>«)" +
           name + R"(»</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
}

// The same kind of field in its short form: one element with the instruction in an attribute and
// the result inside it. A merge has to recognise both forms, and letterDocx() therefore uses both.
QByteArray simpleField(const QByteArray& name)
{
    return R"(<w:fldSimple w:instr=" MERGEFIELD )" + name + R"( "><w:r><w:t>«)" + name +
           R"(»</w:t></w:r></w:fldSimple>)";
}

/// A letter with a complex and a simple merge field in its text and a simple one in its header.
QByteArray letterDocx()
{
    // The fields are written as kl_nam and KL_COD while the records name their columns in small
    // letters, so a merge that compared the names by case would leave the code empty.
    const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )" + ns +
                                R"(><w:body><w:p><w:r><w:t xml:space="preserve">Beste </w:t></w:r>)" +
                                complexField("kl_nam") +
                                R"(<w:r><w:t>,</w:t></w:r></w:p><w:p><w:r><w:t )"
                                R"(xml:space="preserve">Uw code is </w:t></w:r>)" +
                                simpleField("KL_COD") +
                                R"(</w:p><w:sectPr><w:headerReference w:type="default" r:id="rId9"/></w:sectPr>)"
                                R"(</w:body></w:document>)";
    // The header has a field of its own, so each record needs its own header part and not just its
    // own text.
    const QByteArray header = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:hdr )" + ns +
                              R"(><w:p><w:r><w:t xml:space="preserve">Voor </w:t></w:r>)" + simpleField("kl_nam") +
                              R"(</w:p></w:hdr>)";
    // A part of the package needs a content type, either by its extension or by an override with
    // its full path. The merge has to add such overrides for the header parts it makes.
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/></Types>)";
    const QByteArray packageRelations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    // The rId9 here must equal the r:id of the headerReference in the document part; that pair is
    // the only link between the section and header1.xml.
    const QByteArray relations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/></Relationships>)";
    // The zip is written to a file first, and its bytes are read back before the folder is removed
    // at the end of the function.
    QTemporaryDir folder;
    writeZip(folder.filePath("letter.docx"), {{"[Content_Types].xml", types},
                                              {"_rels/.rels", packageRelations},
                                              {"word/_rels/document.xml.rels", relations},
                                              {"word/document.xml", document},
                                              {"word/header1.xml", header}});
    return readFile(folder.filePath("letter.docx"));
}

// Gives the bytes of the part with exactly this path. A part that does not exist gives the same
// empty result as an empty part, so a check that something is absent needs another beside it that
// finds text.
QByteArray partOf(const QByteArray& docx, const QString& path)
{
    for (const ArchiveFile& file : readZip(docx))
        if (file.path == path)
            return file.content;
    return {};
}

/// The texts of the w:t elements of a part, joined.
QString textOf(const QByteArray& xml)
{
    QString text;
    // The search also stops at longer names that begin alike, such as <w:tbl> or <w:tab/>; the
    // check on the next character sorts these out.
    for (qsizetype at = 0; (at = xml.indexOf("<w:t", at)) >= 0;) {
        const qsizetype start = xml.indexOf('>', at) + 1;
        // The character after the four of "<w:t" decides: '>' or a blank, as in <w:t
        // xml:space="preserve">, means a text element. For <w:tab/> it is 'a', and the search goes
        // on behind that tag.
        if (xml[at + 4] != '>' && xml[at + 4] != ' ') {
            at = start;
            continue;
        }
        const qsizetype end = xml.indexOf("</w:t>", start);
        // Only the ampersand is turned back, which is enough for the names used here: "PEETERS
        // &amp; ZONEN" in the XML is compared as "PEETERS & ZONEN".
        text += QString::fromUtf8(xml.mid(start, end - start)).replace("&amp;", "&");
        // Continuing at the closing tag is enough, since "</w:t>" does not itself match "<w:t". No
        // separator is added, so the texts of successive paragraphs and records run together.
        at = end;
    }
    return text;
}

/// Runs StarBasic lines in LibreOffice without a screen, in a profile of its own, as a user's actions in the word
/// processor. The lines may print to `#report`; returns what they printed, or the error that stopped them.
QString runMacro(const QStringList& lines)
{
    // The profile, the macro and its report live in this folder and go with it, so no run sees
    // settings or modules of an earlier one.
    QTemporaryDir work;
    const QString profile = QUrl::fromLocalFile(work.filePath("profile")).toString(QUrl::FullyEncoded);
    // A profile folder of its own keeps this office apart from one that the user has running,
    // which would otherwise take over the command. Each start gets two minutes.
    const auto office = [&](const QStringList& arguments) {
        return runProgram("soffice", QStringList{"-env:UserInstallation=" + profile, "--headless"} + arguments,
                          std::chrono::minutes(2));
    };
    // The first start only lets the office set up its new profile. The module is put in after
    // that, and the second start finds it there.
    office({"--terminate_after_init"});
    // The report is opened before the error handler is set, because the handler prints to it.
    // Success jumps over the handler, and both ways meet at Done, where the report is closed and
    // the office ended; without that last step the program would stay running after the macro.
    const QStringList macro =
        QStringList{"Sub RunMacro", "  report = FreeFile",
                    R"(  Open ")" + work.filePath("report.txt") + R"(" For Output As #report)",
                    "  On Error GoTo Failed"} +
        lines + QStringList{"  GoTo Done", "Failed:",         R"(  Print #report, "error " & Err & ": " & Error$)",
                            "Done:",       "  Close #report", "  StarDesktop.terminate()",
                            "End Sub"};
    // A Basic module is stored as XML, so the lines are escaped: the & that joins strings in the
    // handler becomes &amp; and the quotes become &quot;.
    replaceFile(
        work.filePath("profile/user/basic/Standard/Module1.xba"),
        (R"(<?xml version="1.0" encoding="UTF-8"?><script:module xmlns:script="http://openoffice.org/2000/script" )"
         R"(script:name="Module1" script:language="StarBasic">)" +
         macro.join('\n').toHtmlEscaped() + "</script:module>")
            .toUtf8());
    office({"macro:///Standard.Module1.RunMacro()"});
    // Print ends its line with a line break; trimming it lets callers compare the whole answer, as
    // in "saved 1".
    return QString::fromUtf8(readFile(work.filePath("report.txt"))).trimmed();
}

// The macros need file URLs, not paths. Full encoding turns a blank into %20, so that a URL fits
// in a Basic string and means the same file.
QString urlOf(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

/// The word processor's own mail merge of a document that names its data source, as a user starts it from the
/// document: all records into one document, whose text is returned.
QString mergedByTheWordProcessor(const QString& document)
{
    QTemporaryDir out;
    // The source, command and command type are taken from the settings of the loaded document and
    // not from the test. The merge thus succeeds only if the document itself carries a working
    // link to its records.
    const QStringList macro{"  Dim props(0) As New com.sun.star.beans.PropertyValue",
                            R"(  props(0).Name = "Hidden")",
                            "  props(0).Value = True",
                            R"(  doc = StarDesktop.loadComponentFromURL("%1", "_blank", 0, props()))",
                            R"(  settings = doc.createInstance("com.sun.star.text.DocumentSettings"))",
                            R"(  job = CreateUnoService("com.sun.star.text.MailMerge"))",
                            R"(  job.DocumentURL = "%1")",
                            "  job.DataSourceName = settings.CurrentDatabaseDataSource",
                            "  job.Command = settings.CurrentDatabaseCommand",
                            "  job.CommandType = settings.CurrentDatabaseCommandType",
                            "  job.OutputType = com.sun.star.text.MailMergeType.FILE",
                            R"(  job.OutputURL = "%2")",
                            "  job.SaveAsSingleFile = True",
                            R"(  job.FileNamePrefix = "merged")",
                            "  job.execute(Array())",
                            R"(  Print #report, "merged " & settings.CurrentDatabaseDataSource)",
                            "  doc.close(True)"};
    // The lines are joined so that %1, which stands in two of them, is filled everywhere at once.
    // Both values go in one arg() call, which replaces in a single pass: with two calls in a row,
    // the %20 of an encoded blank in the first URL could be taken for the place %2.
    const QString report = runMacro(macro.join('\n').arg(urlOf(document), urlOf(out.path())).split('\n'));
    EXPECT_THAT(report.toStdString(), testing::StartsWith("merged"));
    const QStringList merged = filesIn(out.path());
    // The check above does not stop the function. When there is not exactly one result, the
    // macro's report is returned instead, so the error text appears in the caller's failing
    // comparison.
    if (merged.size() != 1)
        return report;
    return QString::fromUtf8(readFile(WordProcessor().convert(merged[0], "txt", out.path())));
}

/// The user changes a word of an opened document and saves it, as the word processor saves: in its own format, in
/// the document's place. Returns what the macro said.
QString savedByTheWordProcessor(const QString& document, const QString& word, const QString& by)
{
    // store() writes to the place and in the format the document was loaded from. replaceAll()
    // answers the number of places changed, so "saved 1" proves both that the word was found once
    // and that the save was reached; otherwise the answer is the text of the error.
    const QStringList macro{"  Dim props(0) As New com.sun.star.beans.PropertyValue",
                            R"(  props(0).Name = "Hidden")",
                            "  props(0).Value = True",
                            R"(  doc = StarDesktop.loadComponentFromURL("%1", "_blank", 0, props()))",
                            "  finder = doc.createReplaceDescriptor()",
                            R"(  finder.SearchString = "%2")",
                            R"(  finder.ReplaceString = "%3")",
                            "  changed = doc.replaceAll(finder)",
                            "  doc.store()",
                            R"(  Print #report, "saved " & changed)",
                            "  doc.close(True)"};
    return runMacro(macro.join('\n').arg(urlOf(document), word, by).split('\n'));
}

// The ampersand in the second name is there to show that values are escaped when they enter the
// XML. These rows are for mergeDocx(); tests that start from a table on disk write their own.
const MergeData threeCustomers{{"kl_cod", "kl_nam"},
                               {{"000001", "JANSSENS"}, {"000002", "PEETERS & ZONEN"}, {"000003", "MAES"}}};

TEST(MergeDocument, AFormLetterIsOneSectionPerRecordWithItsOwnHeader)
{
    const QByteArray merged = mergeDocx(letterDocx(), threeCustomers, MergeKind::Letters);
    const QByteArray document = partOf(merged, "word/document.xml");
    // The expected text has all three letters back to back, because textOf() puts nothing between
    // paragraphs or sections.
    EXPECT_EQ(textOf(document), "Beste JANSSENS,Uw code is 000001Beste PEETERS & ZONEN,Uw code is 000002"
                                "Beste MAES,Uw code is 000003");
    EXPECT_FALSE(document.contains("MERGEFIELD"));
    // The letter has one section, so three records give three section properties. Each section can
    // then refer to its own header, which a single one could not.
    EXPECT_EQ(document.count("<w:sectPr"), 3);
    EXPECT_TRUE(document.contains("<w:b/>")) << "the field's result keeps its look";
    // The header parts are told apart by the number of the record: merge1_1.xml for the first and
    // merge3_1.xml for the third.
    EXPECT_EQ(textOf(partOf(merged, "word/merge1_1.xml")), "Voor JANSSENS");
    EXPECT_EQ(textOf(partOf(merged, "word/merge3_1.xml")), "Voor MAES");
    // An added part is reachable only if it is both declared in the content types and related to
    // the document; the second record's header stands for the others here.
    EXPECT_TRUE(partOf(merged, "[Content_Types].xml").contains("/word/merge2_1.xml"));
    EXPECT_TRUE(partOf(merged, "word/_rels/document.xml.rels").contains("merge2_1.xml"));
}

TEST(MergeDocument, ACatalogueListsAllRecordsInOneSection)
{
    // The same letter and records as for the form letters, so the difference comes from the merge
    // kind alone: the texts follow one another in the one section the letter had.
    const QByteArray merged = mergeDocx(letterDocx(), threeCustomers, MergeKind::Catalogue);
    const QByteArray document = partOf(merged, "word/document.xml");
    EXPECT_EQ(document.count("<w:sectPr"), 1);
    EXPECT_THAT(textOf(document).toStdString(), HasSubstr("MAES,Uw code is 000003"));
    // One section has one header, and that can show only one record: the first.
    EXPECT_EQ(textOf(partOf(merged, "word/header1.xml")), "Voor JANSSENS");
}

TEST(MergeDocument, AnUnknownFieldIsEmptyAndNoRecordsIsAnError)
{
    // These records lack the column for the name. Its field goes away without a trace, which
    // leaves the blank and the comma of "Beste ," around nothing, while the code is still filled
    // in.
    const MergeData other{{"kl_cod"}, {{"000001"}}};
    EXPECT_EQ(textOf(partOf(mergeDocx(letterDocx(), other, MergeKind::Letters), "word/document.xml")),
              "Beste ,Uw code is 000001");
    // Columns without rows are refused with an Error, so a merge never yields a document without
    // letters.
    EXPECT_THROW(mergeDocx(letterDocx(), {{"kl_cod"}, {}}, MergeKind::Letters), Error);
}

TEST(DocumentLists, AChangeIsMadeOnTheListsAsTheyAreOnDiskAndReadBack)
{
    QTemporaryDir folder;
    // The folder has no lists yet: the change starts from empty ones and creates them.
    changeDocumentLists(folder.path(), [](DocumentLists& lists) {
        lists.types << "OFFERTE";
        lists.documents.push_back({"_A", "Brief1", 0, "OFFERTE"});
    });
    // Another workstation's change since this one read the lists is kept.
    const DocumentLists stale = readDocumentLists(folder.path());
    changeDocumentLists(folder.path(), [](DocumentLists& lists) {
        lists.documents.push_back({"_B", "Brief2.doc", 3, "OFFERTE"});
    });
    changeDocumentLists(folder.path(), [](DocumentLists& lists) { lists.types << "FACTUUR"; });
    // What was read earlier is a value of its own and does not follow the later change on disk.
    // The next change still kept both documents, since its function is given freshly read lists.
    EXPECT_EQ(stale.documents.size(), 1u);
    const DocumentLists lists = readDocumentLists(folder.path());
    EXPECT_EQ(lists.types, (QStringList{"OFFERTE", "FACTUUR"}));
    ASSERT_EQ(lists.documents.size(), 2u);
    // A name listed without an extension gets .doc, and one that has it already, like Brief2.doc,
    // does not get it twice.
    EXPECT_EQ(lists.documents[0].fileName(), "Brief1.doc");
    // A listed number of 0 copies still prints one; the number itself is kept as it was given, as
    // the 3 of the second document shows.
    EXPECT_EQ(lists.documents[0].copiesToPrint(), 1);
    EXPECT_EQ(lists.documents[1].fileName(), "Brief2.doc");
    EXPECT_EQ(lists.documents[1].copies, 3);
    EXPECT_EQ(newDocumentCode().size(), 10);
    EXPECT_TRUE(newDocumentCode().startsWith('_'));
}

/// A document manager for customers, as an edition would make one.
class CustomerDocuments final : public tmqofficeautomation {
public:
    // The blanks around the code are deliberate test input: folder() expects a path without them,
    // so the manager has to trim the code before it makes a folder of it.
    CustomerDocuments() { automation_code = " KLANTEN "; }

    // The arguments of one document_log() call, kept so that a test can check what was logged and
    // how often.
    struct Logged {
        QString datasource, file;
        DocumentMode mode;
        QString remark;
    };
    std::vector<Logged> logged;
    // What select_data() hands to a merge, whatever data source is asked for; openManager() fills
    // it before the form is opened.
    MergeRecords records;

private:
    void initvar_user() override { tDatasources = {{"Klanten", "KLANTEN"}, {"Leveranciers", "LEVERANCIERS"}}; }
    Layout selection(const QString& datasource) override { return Column{label("Selectie " + datasource)}; }
    MergeRecords select_data(const QString&) override { return records; }
    QString select_merge_name(const QString&, const OfficeDocument& document) override
    {
        // The name has a colon, which file names may not have on Windows, and no extension. The
        // manager must make a usable name of it: "_BRIEF1 12:30" is expected on disk as "_BRIEF1
        // 1230.doc".
        return QDir(get_automation_archief_path()).filePath(document.code + " 12:30");
    }
    void document_log(const QString& datasource, const QString& file, DocumentMode mode, const QString& remark) override
    {
        logged.push_back({datasource, file, mode, remark});
    }
};

// Common ground for the tests with a manager form or a real merge. officeDesktop is shared by the
// whole program, so its actions are replaced at the start of each test and put back at the end;
// the recorders fill openedFiles and printed.
struct OfficeDocumentsTest : MasterdataTest {
    OfficeDocumentsTest()
    {
        registerOffice();
        // Answers true, as a desktop that did open the file, so that the job goes on as a success
        // without a window appearing.
        officeDesktop.openFile = [this](const QString& path) {
            openedFiles << path;
            return true;
        };
        // The content is checked here, at the moment of printing, as the file need not outlive the
        // job. Only the number of copies is kept.
        officeDesktop.printPdf = [this](const QString& pdf, int copies) {
            EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
            printed.push_back(copies);
        };
    }
    // The recorders hold a pointer to this fixture, so they must be gone before it is; a later
    // print or open would otherwise reach a destroyed object.
    ~OfficeDocumentsTest() override { officeDesktop = OfficeDesktop(); }

    // Opens the manager on the first customer with the archive folder as second argument. The
    // plain pointer is taken before the form is handed over and owns nothing: use it only while
    // the form is open.
    std::pair<FormDriver, CustomerDocuments*> openManager()
    {
        auto form = std::make_unique<CustomerDocuments>();
        CustomerDocuments* manager = form.get();
        manager->records = {{{.name = "kl_cod", .type = FieldType::Text, .width = 6},
                             {.name = "kl_nam", .type = FieldType::Text, .width = 40}},
                            {{"000001", "JANSSENS"}, {"000002", "PEETERS"}, {"000003", "MAES"}}};
        return {open(std::move(form), {"000001", archive.path()}), manager};
    }

    // The folder where the manager is expected to keep its documents and their lists. addLetter()
    // writes to the same place, so the form finds the letter as if it had been added there before.
    QString folder() const { return QDir(programFolder()).filePath("@Office/KLANTEN/KLANTEN"); }

    /// Puts the letter into the folder as a Word 97 document, listed under the type BRIEF.
    void addLetter(int copies)
    {
        QTemporaryDir work;
        replaceFile(work.filePath("Brief1.docx"), letterDocx());
        WordProcessor word;
        // The conversion is done by the real word processor, so each test that calls this needs
        // LibreOffice, also where the merge itself is not the point.
        const QString doc = word.convert(work.filePath("Brief1.docx"), "doc", work.path());
        makeFolder(folder());
        replaceFile(QDir(folder()).filePath("Brief1.doc"), readFile(doc));
        changeDocumentLists(folder(), [&](DocumentLists& lists) {
            lists.types << "BRIEF";
            // The document is listed without its extension, though the file is Brief1.doc. Its
            // code _BRIEF1 is what select_merge_name() builds the merged name from.
            lists.documents.push_back({"_BRIEF1", "Brief1", copies, "BRIEF"});
        });
    }

    // Reads a document through the word processor as plain text, so the checks see what a user
    // would read, in any format it can open.
    static QString textOfDocument(const QString& path)
    {
        QTemporaryDir work;
        return QString::fromUtf8(readFile(WordProcessor().convert(path, "txt", work.path())));
    }

    QTemporaryDir archive;
    QStringList openedFiles;
    // One number per print job: the copies asked for, in the order of the jobs.
    std::vector<int> printed;
};

TEST_F(OfficeDocumentsTest, Gallery)
{
    Klpx customer; // for the pickers of a customer's addresses
    customer.kl_cod = "000001";
    customer.kl_nam = "JANSSENS";
    save(customer);
    showGallery(frameworkForms);
}

TEST_F(OfficeDocumentsTest, TypesAreAddedInCapitalsOnceAndAtMostTwentyLong)
{
    auto [form, manager] = openManager();
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    // One input is used per click: the first is put in capitals and added, the second is then a
    // duplicate, 21 characters is one too many, and 20 is just allowed. Two types and two messages
    // remain.
    user.inputs = {"offerte", "OFFERTE", QString(21, 'X'), QString(20, 'Y')};
    form.click("btAddType").click("btAddType").click("btAddType").click("btAddType");
    EXPECT_EQ(readDocumentLists(folder()).types, (QStringList{"OFFERTE", QString(20, 'Y')}));
    EXPECT_THAT(user.messages,
                ElementsAre("Documenttype bestaat reeds", "Documenttype mag niet langer zijn dan 20 karakters"));
    EXPECT_EQ(form.choices("lstTypes"), (QStringList{"OFFERTE", QString(20, 'Y')}));

    // F9 shows the advanced strip, on a form that much wider.
    EXPECT_FALSE(form.isVisible("txtDocumentFolder"));
    const int width = form.form().outerWindow()->width();
    form.press(Qt::Key_F9);
    EXPECT_TRUE(form.isVisible("txtDocumentFolder"));
    EXPECT_EQ(form.form().outerWindow()->width(), width + 100);
}

TEST_F(OfficeDocumentsTest, DocumentsAreImportedCopiedAndDeleted)
{
    auto [form, manager] = openManager();
    form.click("btNew");
    EXPECT_THAT(user.messages, ElementsAre("Selecteer eerste een documenttype"));
    user.messages.clear();
    user.inputs = {"brief"};
    form.click("btAddType");

    const QString outside = dossier.homePath("Offerte.doc");
    replaceFile(outside, "letter");
    user.files = {outside};
    // The handler must be waiting before the click, because the properties dialog opens and closes
    // within it.
    onDialog("tmqofficeautomation_file_properties", [](const FormDriver& properties) { properties.click("btOk"); });
    form.click("btImport");
    ASSERT_EQ(manager->lists().documents.size(), 1u);
    EXPECT_EQ(readFile(QDir(folder()).filePath("Offerte.doc")), "letter");
    EXPECT_EQ(form.choices("lstDocuments"), QStringList{"Offerte"});

    // Importing it again asks before the document of that name is replaced.
    replaceFile(outside, "other letter");
    user.answers = {Answer::No};
    onDialog("tmqofficeautomation_file_properties", [](const FormDriver& properties) { properties.click("btOk"); });
    form.click("btImport");
    // After No neither the file nor the list has changed: the old content stands and there is no
    // second entry of the same name.
    EXPECT_EQ(readFile(QDir(folder()).filePath("Offerte.doc")), "letter");
    EXPECT_EQ(manager->lists().documents.size(), 1u);

    form.choose("lstDocuments", "Offerte");
    // The proposed name already differs from the original, so accepting it unchanged makes a
    // second file instead of replacing the first.
    onDialog("tmqofficeautomation_file_properties", [](const FormDriver& properties) {
        EXPECT_EQ(properties.text("txtBestand"), "Kopie Offerte.doc");
        properties.click("btOk");
    });
    form.click("btCopy");
    EXPECT_EQ(readFile(QDir(folder()).filePath("Kopie Offerte.doc")), "letter");
    EXPECT_EQ(form.choices("lstDocuments"), (QStringList{"Offerte", "Kopie Offerte"}));

    user.answers = {Answer::Yes};
    // Copying leaves the selection on the original, so that is the one deleted, with its file; the
    // copy stays.
    form.click("btDelete");
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath("Offerte.doc")));
    EXPECT_EQ(form.choices("lstDocuments"), QStringList{"Kopie Offerte"});

    // A document whose file is gone stays in the list.
    form.choose("lstDocuments", "Kopie Offerte");
    // The file is removed behind the form's back, so the delete that follows has nothing to remove
    // and must keep the entry.
    QFile::remove(QDir(folder()).filePath("Kopie Offerte.doc"));
    user.answers = {Answer::Yes};
    form.click("btDelete");
    EXPECT_EQ(form.choices("lstDocuments"), QStringList{"Kopie Offerte"});
}

TEST_F(OfficeDocumentsTest, CreatingMergesALetterForEachCustomerAndLogsTheDocument)
{
    // The letter is put in place before the form opens, so that the form has it in its list to
    // choose from.
    addLetter(2);
    auto [form, manager] = openManager();
    form.choose("lstDocuments", "Brief1");

    // Cancelling the options must end the job before anything is made: no log entry and no opened
    // file.
    onDialog("tmqofficeautomation_merge_options", [](const FormDriver& options) { options.click("btCancel"); });
    form.click("btCreate");
    EXPECT_THAT(manager->logged, IsEmpty());
    EXPECT_THAT(openedFiles, IsEmpty());

    onDialog("tmqofficeautomation_merge_options", [](const FormDriver& options) {
        // The copies start at the number listed with the document. The focus is checked because
        // the remark is typed without naming a field, and lands in whichever one has the focus.
        EXPECT_EQ(options.text("spnCopies"), "2");
        EXPECT_EQ(options.focus(), "txtOpmerking");
        options.type("Met dank").click("btOk");
    });
    form.click("btCreate");
    const QString merged = QDir(archive.path()).filePath("_BRIEF1 1230.doc");
    ASSERT_THAT(openedFiles, ElementsAre(merged));
    ASSERT_EQ(manager->logged.size(), 1u);
    EXPECT_EQ(manager->logged[0].file, merged);
    EXPECT_EQ(manager->logged[0].mode, DocumentMode::Create);
    EXPECT_EQ(manager->logged[0].remark, "Met dank");
    // The merged file is read back by the word processor. The first two names and the third code
    // together show that all three records came through.
    const QString text = textOfDocument(merged);
    EXPECT_THAT(text.toStdString(), HasSubstr("Beste JANSSENS,"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Beste PEETERS,"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Uw code is 000003"));
    EXPECT_FALSE(text.contains("MERGEFIELD"));
}

TEST_F(OfficeDocumentsTest, PrintingPrintsTheCopiesAndOnlyAKeptCopyIsLogged)
{
    addLetter(0);
    auto [form, manager] = openManager();
    form.choose("lstDocuments", "Brief1");
    // No options dialog is expected here. The listed 0 copies become one, and as no copy is kept,
    // nothing is logged and the archive stays empty.
    form.click("btPrint");
    EXPECT_THAT(printed, ElementsAre(1));
    EXPECT_THAT(manager->logged, IsEmpty());
    EXPECT_TRUE(filesIn(archive.path()).isEmpty());

    // The table of the last job is still held: the next takes the next name.
    onDialog("tmqofficeautomation_merge_options", [](const FormDriver& options) { options.click("btOk"); });
    // This way asks for the options and leaves a file behind, which is what makes it worth
    // logging. The number printed is again one.
    form.click("btPrintCopy");
    EXPECT_THAT(printed, ElementsAre(1, 1));
    ASSERT_EQ(manager->logged.size(), 1u);
    EXPECT_EQ(manager->logged[0].mode, DocumentMode::Print);
    EXPECT_TRUE(QFileInfo::exists(manager->logged[0].file));

    // Editing opens the listed document itself, with its fields, and not a merged result.
    form.click("btEdit");
    EXPECT_THAT(openedFiles, ElementsAre(QDir(folder()).filePath("Brief1.doc")));
}

TEST_F(OfficeDocumentsTest, OpeningWithoutADocumentToKeepGivesTheMainDocumentWithItsRecordsForTheUserToMerge)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    addLetter(1);
    const QString main = QDir(folder()).filePath("Brief1.doc");
    const QByteArray before = readFile(main);
    QTemporaryDir work;
    const QString records = work.filePath("DataSource.dbf");
    // Always writes to the same path, so a later call replaces the records of an earlier one, as
    // successive jobs do. finish() is called before the merge reads the table.
    const auto writeRecords = [&](const std::vector<std::pair<QString, QString>>& customers) {
        DbfWriter table(records, {{.name = "kl_cod", .type = FieldType::Text, .width = 6},
                                  {.name = "kl_nam", .type = FieldType::Text, .width = 40}});
        for (const auto& [code, name] : customers)
            table.addRow({Value(code), Value(name)});
        table.finish();
    };
    writeRecords({{"000001", "JANSSENS"}, {"000002", "PEETERS & ZONEN"}, {"000003", "MAES"}});
    MailMerge merge;
    merge.run({.mainDocument = main, .dataSource = records, .action = MergeAction::Open});
    ASSERT_THAT(openedFiles, SizeIs(1));
    // The user gets a converted copy in the word processor's own format; the main document in the
    // folder must not change by being opened.
    EXPECT_EQ(QFileInfo(openedFiles[0]).suffix(), "odt");
    EXPECT_EQ(readFile(main), before);

    // The document keeps its fields and brings its own copy of the records: the next job's data source is another.
    const QString fields = QString::fromUtf8(partOf(readFile(openedFiles[0]), "content.xml"));
    // The field now names its column in capitals, though the letter has kl_nam: the name has to
    // match the column as the table offers it.
    EXPECT_THAT(fields.toStdString(), HasSubstr(R"(text:column-name="KL_NAM")"));
    // Replaces the table the document was made from. If the document pointed at it instead of at
    // its own copy, the merge below would find this one customer and not the three.
    writeRecords({{"000009", "ANDERE"}});

    // The word processor's own merge, started from the document as the user would, finds the three customers.
    const std::string letters = mergedByTheWordProcessor(openedFiles[0]).toStdString();
    EXPECT_THAT(letters, HasSubstr("Beste JANSSENS,"));
    EXPECT_THAT(letters, HasSubstr("Beste PEETERS & ZONEN,"));
    EXPECT_THAT(letters, HasSubstr("Beste MAES,"));
    EXPECT_THAT(letters, HasSubstr("Uw code is 000003"));
    EXPECT_THAT(letters, testing::Not(HasSubstr("ANDERE")));
}

/// Lets events be handled until the condition holds; false when it does not within the limit.
bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60))
{
    // The condition is tested before the time, so one that already holds gives true even when the
    // limit has run out.
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // A change that is handled through the event loop can only happen while events run, so
        // waiting by sleep alone would never see it. The short pause after it keeps the loop from
        // using a whole processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

void writeThreeCustomers(const QString& records)
{
    DbfWriter table(records, {{.name = "kl_cod", .type = FieldType::Text, .width = 6},
                              {.name = "kl_nam", .type = FieldType::Text, .width = 40}});
    // Only the first element is spelled as a pair: that gives the list its type, and the bare
    // braces after it are converted to it.
    for (const auto& [code, name] :
         {std::pair{"000001", "JANSSENS"}, {"000002", "PEETERS & ZONEN"}, {"000003", "MAES"}})
        table.addRow({Value(code), Value(name)});
    table.finish();
}

TEST_F(OfficeDocumentsTest, WhatTheUserSavesInTheOpenedDocumentComesBackIntoTheMainDocumentEachTime)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    addLetter(1);
    const QString main = QDir(folder()).filePath("Brief1.doc");
    const QByteArray before = readFile(main);
    QTemporaryDir work;
    const QString records = work.filePath("DataSource.dbf");
    writeThreeCustomers(records);
    MailMerge merge;
    merge.run({.mainDocument = main, .dataSource = records, .action = MergeAction::Open});
    ASSERT_THAT(openedFiles, SizeIs(1));
    const QString copy = openedFiles[0];

    // The user changes the letter and saves it: the main document takes the change, in its own format.
    EXPECT_EQ(savedByTheWordProcessor(copy, "Beste", "Geachte"), "saved 1");
    // The saved copy is taken back in the background, so the test waits for the bytes of the main
    // document to change before it looks at them.
    ASSERT_TRUE(waitFor([&] { return readFile(main) != before; }));
    EXPECT_TRUE(readFile(main).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_THAT(textOfDocument(main).toStdString(), HasSubstr("Geachte"));
    EXPECT_THAT(filesIn(folder(), "Brief1*"), ElementsAre(main)) << "nothing is left beside it";

    // Its fields are still merge fields: the merge makes the changed letter for each of the three customers.
    merge.run({.mainDocument = main, .dataSource = records, .action = MergeAction::Buffer});
    const std::string letters = textOfDocument(merge.buffer()).toStdString();
    EXPECT_THAT(letters, HasSubstr("Geachte JANSSENS,"));
    EXPECT_THAT(letters, HasSubstr("Geachte PEETERS & ZONEN,"));
    EXPECT_THAT(letters, HasSubstr("Geachte MAES,"));
    EXPECT_THAT(letters, HasSubstr("Uw code is 000003"));
    EXPECT_THAT(letters, testing::Not(HasSubstr("Beste")));

    // Saved again, and the program closes before it has seen the change: it comes back at the close.
    EXPECT_EQ(savedByTheWordProcessor(copy, "Geachte", "Dag"), "saved 1");
    // There is no waiting for the background here: the call itself must take in what was saved but
    // not yet noticed.
    finishTakingBackEdits();
    EXPECT_THAT(textOfDocument(main).toStdString(), HasSubstr("Dag"));

    // Saved once more after the program has closed: its next run takes that back as it empties the copies' folder.
    EXPECT_EQ(savedByTheWordProcessor(copy, "Dag", "Hallo"), "saved 1");
    // The copy stands in a folder of its own inside the common one, so its path goes up two
    // levels: from <copies>/<one>/letter.odt to <copies>.
    const QString copies = QFileInfo(QFileInfo(copy).absolutePath()).absolutePath();
    emptyEditedCopies(copies);
    EXPECT_THAT(textOfDocument(main).toStdString(), HasSubstr("Hallo"));
    EXPECT_THAT(QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot), IsEmpty());
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(OfficeDocumentsTest, AnEditedCopyIsTakenBackOnlyWholeAndNeverOverAnotherChangeOfTheMainDocument)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    addLetter(1);
    const QString main = QDir(folder()).filePath("Brief1.doc");
    const QByteArray before = readFile(main);
    QTemporaryDir work;
    const QString records = work.filePath("DataSource.dbf");
    writeThreeCustomers(records);
    MailMerge merge;
    merge.run({.mainDocument = main, .dataSource = records, .action = MergeAction::Open});
    ASSERT_THAT(openedFiles, SizeIs(1));
    const QString copy = openedFiles[0];
    // Kept to write the copy again in a good state later, after it has been cut short and spoilt.
    const QByteArray whole = readFile(copy);

    // Half written: nothing happens until the rest comes.
    replaceFile(copy, whole.left(whole.size() / 2));
    // This expects the time to run out: for three seconds neither a changed main document nor a
    // message may appear. The limit is short because the test waits it out in full each time it
    // passes.
    EXPECT_FALSE(waitFor([&] { return readFile(main) != before || !user.messages.empty(); }, std::chrono::seconds(3)));

    // A document that the converter cannot read is said in its words, and the main document stays as it was.
    writeZip(copy, {{"mimetype", "application/vnd.oasis.opendocument.text", false, true},
                    {"content.xml", "<office:document-content"}});
    ASSERT_TRUE(waitFor([&] { return !user.messages.empty(); }));
    EXPECT_THAT(user.messages.front().toStdString(), HasSubstr("LibreOffice kon het bestand niet maken\n"));
    EXPECT_THAT(user.messages.front().toStdString(), HasSubstr("could not be loaded"));
    EXPECT_EQ(readFile(main), before);
    // Cleared so that the next wait reacts to a new message and not to this one.
    user.messages.clear();

    // Another workstation changes the letter meanwhile: the user's next save does not undo that, and says where the
    // user's changes are.
    WordProcessor().newDocument(work.filePath("Theirs.doc"));
    const QByteArray theirs = readFile(work.filePath("Theirs.doc"));
    // The main document is changed before the copy is saved. In the other order the copy could be
    // taken back first, and there would be no conflict to find.
    replaceFile(main, theirs);
    replaceFile(copy, whole);
    ASSERT_TRUE(waitFor([&] { return !user.messages.empty(); }));
    EXPECT_THAT(user.messages.front().toStdString(), HasSubstr("Het document werd intussen elders gewijzigd"));
    EXPECT_THAT(user.messages.front().toStdString(), HasSubstr(copy.toStdString()));
    EXPECT_EQ(readFile(main), theirs);
    // Closing the program and emptying the folder both look at the copies again. Neither may write
    // over the other change or repeat the message, though the copy still differs.
    finishTakingBackEdits();
    const QString copies = QFileInfo(QFileInfo(copy).absolutePath()).absolutePath();
    emptyEditedCopies(copies);
    EXPECT_EQ(readFile(main), theirs);
    EXPECT_THAT(user.messages, SizeIs(1)) << "said once";
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(OfficeDocumentsTest, ABatchMakesItsLettersTogetherAndDeliversEachInItsTurnOrSaysWhyNot)
{
    if (!WordProcessor::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    addLetter(1);
    QTemporaryDir work;
    // Every job rewrites the same table, so a batch has to take each job's records when it is
    // added; read at the end, they would all be those of the last one. An empty list gives a table
    // with columns only.
    const auto source = [&](const QStringList& names) {
        DbfWriter table(work.filePath("DataSource.dbf"), {{.name = "kl_nam", .type = FieldType::Text, .width = 20}});
        for (const QString& name : names)
            table.addRow({Value(name)});
        table.finish();
        return work.filePath("DataSource.dbf");
    };
    QStringList happened;
    const auto job = [&](const QString& name, MergeAction action, const QString& copy = {}) {
        return MergeJob{.mainDocument = QDir(folder()).filePath("Brief1.doc"),
                        .dataSource = source(name.isEmpty() ? QStringList() : QStringList{name}),
                        .action = action,
                        .mergeDoc = copy,
                        .succeeded = [&happened, name] { happened << "made " + name; }};
    };
    // Takes the place of the fixture's recorder, so that prints, opened files and finished jobs
    // end up in one list and their order can be compared.
    officeDesktop.printPdf = [&](const QString& pdf, int) {
        EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
        happened << "printed";
    };
    MailMerge merge;
    merge.beginBatch();
    merge.run(job("JANSSENS", MergeAction::Print));
    // A step between jobs takes its own place in the line: it may run only after the first letter
    // is delivered and before the next one.
    merge.then([&] { happened << "lists"; });
    merge.run(job({}, MergeAction::Print)); // no rows: nothing to merge
    merge.run(job("PEETERS", MergeAction::Print, work.filePath("A000002/Peeters.doc")));
    merge.run(job("MAES", MergeAction::Open)); // the main document itself, with its records
    // Up to here the jobs are only collected; no letter, step or message of success may come
    // before finishBatch().
    EXPECT_THAT(happened, IsEmpty());
    officeDesktop.openFile = [&](const QString& path) {
        happened << "opened " + QFileInfo(path).suffix();
        return true;
    };
    merge.finishBatch();
    // The job without rows leaves no "made" entry and does not stop those after it. The fourth job
    // opens the odt copy of the main document instead of a merged letter.
    EXPECT_THAT(happened,
                ElementsAre("printed", "made JANSSENS", "lists", "printed", "made PEETERS", "opened odt", "made MAES"));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_THAT(user.messages.front().toStdString(), HasSubstr("Er zijn geen gegevens om samen te voegen"));
    // The test does not make the folder A000002, so the merge has to create it for the copy it
    // keeps.
    EXPECT_TRUE(readFile(work.filePath("A000002/Peeters.doc")).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_FALSE(merge.batching());
}

TEST_F(OfficeDocumentsTest, AMergeToBeSentGoesOverTheMailServerWithTheLetterAttached)
{
    // The server gives its own port, which goes into the shared settings before the first job is
    // sent.
    const SmtpTestServer smtp;
    sysvar.email_cdo_server = "127.0.0.1";
    sysvar.email_cdo_port = smtp.port();
    sysvar.email_cdo_from = "weegbrug@example.be";
    addLetter(1);
    QTemporaryDir work;
    DbfWriter source(work.filePath("DataSource.dbf"), {{.name = "kl_nam", .type = FieldType::Text, .width = 20}});
    source.addRow({Value("JANSSENS")});
    source.finish();
    MergeJob job{.mainDocument = QDir(folder()).filePath("Brief1.doc"),
                 .dataSource = work.filePath("DataSource.dbf"),
                 .action = MergeAction::Send,
                 .email_to = "jan@example.be",
                 .email_cc = "piet@example.be",
                 .email_bcc = "archief@example.be",
                 .email_subject = "Uw brief",
                 .email_body = "In bijlage"};
    MailMerge merge;
    merge.run(job);
    ASSERT_EQ(smtp.messages().size(), 1);
    // The envelope is counted from 1 and the messages from 0, so both lines look at the same mail.
    // It lists the sender first and then all receivers, the blind copy included.
    EXPECT_THAT(smtp.envelope(1),
                ElementsAre("weegbrug@example.be", "jan@example.be", "piet@example.be", "archief@example.be"));
    const std::string mail = smtp.messages()[0].toStdString();
    EXPECT_THAT(mail, HasSubstr("Subject: Uw brief"));
    EXPECT_THAT(mail, HasSubstr(".doc\""));
    // The blind receiver is in the envelope, so the mail reaches that address, but may not appear
    // in the text that the others receive.
    EXPECT_THAT(mail, testing::Not(HasSubstr("archief@example.be")));

    // Shown to the user first, it goes as the mail window leaves it, and not at all when the user cancels there.
    job.action = MergeAction::Mail;
    // The mail window is a dialog that opens within run(), so its handler is set first. After a
    // cancel the count stays at one.
    onDialog("sendmail", [](const FormDriver& window) { window.click("btAnnuleren"); });
    merge.run(job);
    EXPECT_EQ(smtp.messages().size(), 1);
    onDialog("sendmail", [](const FormDriver& window) {
        window.enter("txtOnderwerp", "Uw brief van vandaag");
        window.click("btVerzenden");
    });
    merge.run(job);
    ASSERT_EQ(smtp.messages().size(), 2);
    // Only the subject was edited in the window, so the receivers must be the same as for the mail
    // sent directly.
    EXPECT_THAT(smtp.envelope(2),
                ElementsAre("weegbrug@example.be", "jan@example.be", "piet@example.be", "archief@example.be"));
    EXPECT_THAT(smtp.messages()[1].toStdString(), HasSubstr("Subject: Uw brief van vandaag"));

    // A server that is not there is said, and nothing goes.
    job.action = MergeAction::Send;
    // Nothing is expected to listen on port 1, so the connection fails. Outside a batch the
    // failure reaches the caller as an exception, and the count shows that no third mail arrived.
    sysvar.email_cdo_port = 1;
    EXPECT_THROW(merge.run(job), TransferError);
    EXPECT_EQ(smtp.messages().size(), 2);
}

} // namespace
} // namespace quendral
