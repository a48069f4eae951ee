/*
 * Lays out sample reports, writes them as PDF, Word, sheet, HTML, text or print job, and reads the
 * results back, often through outside programs, to compare words, numbers and bar codes. The
 * fixture holds a long list and can build a one-page ticket; tests cut page ranges from the list
 * and join them with the ticket. Paths go through one temporary folder, so a test can also check
 * that a failed or cancelled write leaves no file behind. Layout and writing take a progress
 * callback that can stop them, and both let timers run meanwhile.
 */
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/io/formats/dbf.h"
#include "platform/report/definition/report_files.h"
#include "platform/report/output/file_output.h"
#include "platform/report/output/printer.h"
#include "platform/report/pages/page_painter.h"
#include "support/io/office_reader.h"
#include "support/report/printed.h"
#include "support/report/sample_loads.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

namespace quendral {
namespace {

using namespace testing;

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder. The
// member order matters: list is laid out from loads, which must therefore be declared first.
struct ReportOutputTest : Test {
    // An exception from writeReport() passes through EXPECT_TRUE to the caller, which is why tests
    // can wrap this in EXPECT_THROW.
    QString write(const ReportDocument& document, ReportFormat format, const QString& name)
    {
        EXPECT_TRUE(writeReport(document, format, folder.filePath(name)));
        return folder.filePath(name);
    }
    static std::string wordsOf(const QString& text) { return text.simplified().toStdString(); }
    // Renders the PDF to page.pgm and scans that picture. With -singlefile only the first page is
    // rendered, so a bar code on a later page is not found. Each call overwrites the picture of
    // the one before.
    QStringList barcodesIn(const QString& pdf)
    {
        runProgram("pdftoppm", {"-r", "200", "-gray", "-singlefile", pdf, folder.filePath("page")}, 60s);
        const QString found =
            runProgram("zbarimg", {"--quiet", "--raw", "--nodbus", folder.filePath("page.pgm")}, 60s).output;
        return found.split('\n', Qt::SkipEmptyParts);
    }
    ReportDocument ticket()
    {
        // Twice as wide as high, and far larger than 30 mm needs at print resolution, so that
        // layout has to shrink it. It is saved as Logo.png while the report asks for logo.PNG: the
        // lookup must ignore case. No missing.png is made, and the layout must succeed without it.
        QImage logo(1200, 600, QImage::Format_RGB32);
        logo.fill(Qt::darkCyan);
        logo.save(folder.filePath("Logo.png"));
        const QString source = R"(page A5 landscape
            band detail 70
              picture 0 0 30 20 "logo.PNG"
              picture 40 0 30 20 "missing.png"
              text 40 0 70 8 "Weegbon {nr}" size=16 bold
              barcode 120 0 66 14 nr right
              line 0 20 186 0 pen=0.5
              box 0 25 186 22 fill=#eef2f6
              text 3 28 90 10 "{naam} {{\\}\n{werf}" italic
              text 140 28 40 8 netto size=14 bold colour=#b01e1e)";
        return *layOutReport(parseReport(source, "bon", {folder.path()}), sampleLoads(1));
    }

    QTemporaryDir folder;
    const MemoryTable loads = sampleLoads(60);
    const ReportDocument list = runReportSource(sampleList, loads);
    // As the list prints it: a dot groups thousands and a comma marks decimals. The amount follows
    // from the net weight: 10100 / 1000 * 12,50 = 126,25.
    const std::string secondRow =
        "000002 02/03/2026 11:15 1-ABC-101 Rue du Pont, Liège 24.100 14.000 10.100 12,50 126,25";
};

TEST_F(ReportOutputTest, APdfHoldsItsTextAndEachRunsOwnPages)
{
    // Page ranges count from 1 and are cut to the pages that exist. This gives all pages but the
    // first, then the ticket, then page 1 again: (n - 1) + 1 + 1 = n + 1 pages.
    ReportDocument both = list.range(2, 9999);
    both.append(ticket());
    both.append(list.range(0, 1));
    const QStringList pages = textOfPdf(write(both, ReportFormat::Pdf, "a.pdf")).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), list.pageCount() + 1);
    // The page number and total stay those of the list's own run, although the joined document has
    // another length and order.
    EXPECT_THAT(wordsOf(pages.first()), EndsWith(QString("Blz. 2 / %1").arg(list.pageCount()).toStdString()));
    EXPECT_THAT(wordsOf(pages.rbegin()[1]), HasSubstr("Weegbon 000001"));
    EXPECT_THAT(wordsOf(pages.last()), HasSubstr(secondRow));
    // The range lies past the last page, so no page is left to write, and that is an error rather
    // than an empty file.
    EXPECT_THROW(write(list.range(50, 60), ReportFormat::Pdf, "b.pdf"), ReportError);
}

/// The unpacked content of each page of a PDF: what it draws, in the order that it draws it.
QList<QByteArray> pageContents(const QByteArray& pdf)
{
    QList<QByteArray> pages;
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        // The 7 is the length of "stream\n", so start is the first packed byte.
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        QByteArray packed(4, 0);
        // qUncompress() wants the expected unpacked size as four big-endian bytes before the zlib
        // data. A PDF stream has no such header, so 1 MiB is put there.
        qToBigEndian<quint32>(1 << 20, packed.data());
        packed += pdf.mid(start, pdf.indexOf("endstream", start) - start);
        // Fonts and other packed streams have no text-showing operator and are passed over. A page
        // without text would be passed over too.
        if (const QByteArray content = qUncompress(packed); content.contains(" Tj\n"))
            pages << content;
    }
    return pages;
}

TEST_F(ReportOutputTest, ATextThatComesAgainIsWrittenAsItWasTheFirstTime)
{
    const ReportStyle plain{.font = "Liberation Sans", .size = 9};
    const ReportStyle bold{.font = "DejaVu Sans", .size = 11, .bold = true};
    const ReportStyle underlined{.font = "DejaVu Serif", .size = 10, .underline = true};
    // Cases where glyphs do not follow one to one from characters: outer spaces, ligatures, a
    // combining accent, a soft hyphen, right-to-left script, a tab and scripts that may need
    // another font.
    const QStringList texts{"Société Lefèvre", " 1.234,50 € ", "fi ffl  Æon…", "e\u0301t\u00e9", "af\u00adbreken",
                            "שלום 12",         "a\tb",         "Ωμέγα 中文",   "000001"};
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The block ends before the buffer is read, because the PDF is complete only once painter
        // and writer are gone. The painter is declared after the writer and so is destroyed before
        // it.
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        // One painter serves all pages, so glyphs it keeps for one style or text must not turn up
        // in another.
        PagePainter marks;
        for (const ReportStyle* style : {&plain, &bold, &underlined}) {
            for (const QString& text : texts) {
                // Three times in the same place: as drawText() lays it out, then from its glyphs, which are kept.
                const PageMark mark{{.x = 20, .y = 30, .width = 120, .height = 8, .style = style}, text};
                // A new writer already stands on its first page. A newPage() there would give 28
                // pages instead of 3 * 9 = 27.
                if (style != &plain || text != texts.front())
                    writer.newPage();
                marks.paint(painter, {mark, mark, mark}, writer.resolution() / 25.4);
            }
        }
    }
    const QList<QByteArray> pages = pageContents(pdf.data());
    ASSERT_EQ(pages.size(), 3 * texts.size());
    for (const QByteArray& page : pages) {
        // From each text object to the next: the glyphs and the lines under them, without the saving of states and
        // setting of matrices that depend on what came before.
        QList<QByteArrayList> written;
        // Starting at the first BT ensures that written has an entry before back() is used.
        for (const QByteArray& line : page.mid(page.indexOf("BT\n")).split('\n')) {
            if (line == "BT")
                written.emplace_back();
            if (line != "q" && line != "Q" && !line.endsWith(" cm"))
                written.back() << line;
        }
        const qsizetype once = written.size() / 3;
        ASSERT_EQ(written.size(), 3 * once) << page.toStdString();
        // The second third, drawn from kept glyphs, must equal the first. The last third is not
        // compared, as its final group runs on to the end of the page's content.
        EXPECT_EQ(written.mid(once, once), written.first(once)) << page.toStdString();
    }
}

TEST_F(ReportOutputTest, AScannerReadsEverySymbolOfTheBars)
{
    QStringList codes{"Bon-12345678/x"};
    // Ten codes of twenty digits, from 00010203... to ...979899, hold each pair of digits once.
    // Each fills the text(20) field exactly.
    for (int ten = 0; ten < 100; ten += 10) {
        QString pairs;
        for (int pair = ten; pair < ten + 10; ++pair)
            pairs += padLeft(QString::number(pair), 2, '0');
        codes << pairs;
    }
    const MemoryTable table("t", "code text(20)");
    for (const QString& code : codes)
        table.add({code});
    // All eleven bands, 11 * 20 = 220 mm, must fit on the first page, the one page that
    // barcodesIn() scans. The scanner's order is not that of the rows, hence the unordered
    // comparison.
    const ReportDocument bars = runReportSource("band detail 20\nbarcode 0 0 120 12 code", table);
    EXPECT_THAT(barcodesIn(write(bars, ReportFormat::Pdf, "bars.pdf")), UnorderedElementsAreArray(codes));

    const ReportDocument bon = ticket();
    saveReportInGallery(bon, "report_ticket");
    EXPECT_THAT(barcodesIn(write(bon, ReportFormat::Pdf, "bon.pdf")), ElementsAre("000001"));
    const auto marks = bon.page(0).marks;
    // 30 / 25.4 * 300 = 354.3, so the 1200 dots of the logo are brought down to 354.
    EXPECT_EQ(marks.front().picture->width(), 354) << "30 mm at 300 dots per inch";
}

TEST_F(ReportOutputTest, BothWordFormsOpenInLibreOffice)
{
    // The ticket comes first so that its bar code is on the page that barcodesIn() scans.
    ReportDocument both = ticket();
    both.append(list);
    const QString placed = convertedByOffice(write(both, ReportFormat::Word, "placed.doc"), "pdf");
    const QStringList pages = textOfPdf(placed).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), both.pageCount());
    EXPECT_THAT(wordsOf(pages[0]), HasSubstr("Bouwwerken Peeters & Zonen {\\}"));
    EXPECT_THAT(wordsOf(pages[1]), HasSubstr(secondRow));
    EXPECT_THAT(barcodesIn(placed), ElementsAre("000001"));

    // The flowing form drops the division into pages: no page numbers remain, and the list's
    // heading comes once instead of on each page.
    const QString flowing = textOfPdf(convertedByOffice(write(both, ReportFormat::WordFlow, "flow.docx"), "pdf"));
    EXPECT_THAT(wordsOf(flowing), AllOf(HasSubstr(secondRow), HasSubstr("Totaal (60)"), Not(HasSubstr("Blz."))));
    EXPECT_EQ(flowing.count("Weeglijst per klant"), 1);
}

TEST_F(ReportOutputTest, BothSheetsHaveNumbersAsNumbersAndCodesAsText)
{
    const QStringList laidOut = csvByOffice(write(list, ReportFormat::Sheet, "list.xls"));
    // Quotes mark text cells in the CSV. The number 000002 keeps its zeros because it is text,
    // while weights and amounts stand unquoted as numbers.
    EXPECT_THAT(
        laidOut,
        Contains(R"("000002";02/03/2026;"11:15";"1-ABC-101";"Rue du Pont, Liège";24,100;14,000;10,100;12.50;126.25)"));
    // The totals agree with each other: 727000 / 1000 * 12.50 = 9087.50.
    EXPECT_EQ(laidOut.last(), "\"Totaal (60)\";;;;;;;727,000;;9,087.50");
    EXPECT_EQ(laidOut.filter("Nummerplaat").size(), 1);

    ASSERT_TRUE(writeRows(Cursor(loads.table()), folder.filePath("flat.xlsx")));
    const QStringList flat = csvByOffice(folder.filePath("flat.xlsx"));
    // One line of field names and 60 rows. Unlike the laid-out sheet, this one has the bare
    // values, such as 24000 without a thousands separator.
    ASSERT_EQ(flat.size(), 61);
    EXPECT_TRUE(flat.first().startsWith(R"("klant";"naam";)"));
    EXPECT_TRUE(flat[1].endsWith(R"("Kaaiweg 12, Gent";24000;14000;10000;12.50;125.00)")) << flat[1].toStdString();

    // The same call now makes a DBF: the file name's extension chooses the form, in capitals too.
    ASSERT_TRUE(writeRows(Cursor(loads.table()), folder.filePath("LIJST.DBF")));
    EXPECT_EQ(readDbf(folder.filePath("LIJST.DBF")).value(59, "bedrag"), 136.25_d);
}

TEST_F(ReportOutputTest, HtmlIsEscapedAndTextKeepsItsColumns)
{
    ReportDocument both = list;
    both.append(ticket());
    const std::string html = readFile(write(both, ReportFormat::Html, "list.html")).toStdString();
    EXPECT_THAT(html, AllOf(HasSubstr("Ring &lt;noord&gt;"), HasSubstr("Liège"), HasSubstr("data:image/png")));

    const QString text = fromWindows1252(readFile(write(list, ReportFormat::Text, "list.txt")));
    EXPECT_THAT(wordsOf(text), HasSubstr(secondRow));
    // Form feeds stand between pages, not after the last one.
    EXPECT_EQ(text.count('\f'), list.pageCount() - 1);
    const QStringList lines = text.split("\r\n");
    // Equal lengths show that the total is padded to the same columns as a row.
    EXPECT_EQ(lines.filter("1-ABC-101").first().size(), lines.filter("Totaal (60)").first().size());
}

TEST_F(ReportOutputTest, AFileThatCannotBeMadeIsReportedAndLeavesNothing)
{
    for (const auto format :
         {ReportFormat::Pdf, ReportFormat::Word, ReportFormat::Sheet, ReportFormat::Html, ReportFormat::Text})
        EXPECT_THROW(write(list, format, "no/such.doc"), FileError);
    // A folder already has the name of the file to be made, so the file cannot take its place.
    makeFolder(folder.filePath("taken.pdf"));
    EXPECT_THROW(write(list, ReportFormat::Pdf, "taken.pdf"), FileError);
    EXPECT_THROW(write(list, ReportFormat::Word, "a.nosuchtype"), FileError);
    EXPECT_THAT(filesIn(folder.path()), IsEmpty());

    std::exception_ptr failure;
    // The failure happens off the caller's path and comes back through the callback.
    // finishBackgroundWork() has to run before failure is read.
    writeReportInBackground(list, ReportFormat::Pdf, folder.filePath("no/such.pdf"),
                            [&](auto raised) { failure = raised; });
    finishBackgroundWork();
    EXPECT_TRUE(failure);
    // Only the last suffix is replaced, so ".2" stays. The file name becomes lower case, while its
    // folders keep their capitals.
    EXPECT_EQ(outputPath("/Data/Uit.X/Bon 1.2.TXT", "PDF"), "/Data/Uit.X/bon 1.2.pdf");
}

TEST_F(ReportOutputTest, ALongRunKeepsTimersGoingAndCanBeCancelled)
{
    const MemoryTable many = sampleLoads(3000);
    int ticks = 0;
    QTimer lane;
    // Ticks are counted only when events are handled, so a count above 1 shows that the long work
    // let the event loop run.
    lane.callOnTimeout([&] { ++ticks; });
    lane.start(1ms);
    // Enough rows that their layout lasts many of its pauses, also on a fast machine.
    runReportSource(sampleList, sampleLoads(20000));
    EXPECT_GT(std::exchange(ticks, 0), 1);
    const ReportDocument document = runReportSource(sampleList, many);
    // The layout just above ticked as well. Without this reset its ticks would count for the
    // writing.
    ticks = 0;
    const QString path = write(document, ReportFormat::Pdf, "long.pdf");
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(textOfPdf(path).count("1-ABC-"), 3000);

    qint64 total = 0;
    // The comma operator stores the total and then returns false, which asks the work to stop.
    const ReportProgress cancel = [&](ReportStage, qint64, qint64 of) { return total = of, false; };
    EXPECT_FALSE(layOutReport(parseReport(sampleList), many, {.progress = cancel}));
    EXPECT_EQ(total, 3000);
    // A cancelled write must leave an existing file as it was, so the target gets known content
    // first.
    replaceFile(path, "earlier");
    EXPECT_FALSE(writeReport(document, ReportFormat::Pdf, path, cancel));
    EXPECT_FALSE(writeRows(Cursor(many.table()), folder.filePath("rows.xlsx"), cancel));
    finishBackgroundWork();
    EXPECT_EQ(readFile(path), "earlier");
    // Neither rows.xlsx nor a half-written temporary file may remain.
    EXPECT_THAT(filesIn(folder.path()), ElementsAre(path));
}

TEST_F(ReportOutputTest, ThePdfPrinterWritesAFileForEachJobAndAnUnknownPrinterIsReported)
{
    const PrintJob job{.printer = "pdf", .pdfFolder = folder.filePath("DOCS")};
    const auto first = printReport(list.range(1, 1), job);
    // Both jobs print the same list into one folder, yet the second must not overwrite the first:
    // two files are counted below.
    ASSERT_TRUE(first && printReport(list, job));
    EXPECT_THAT(wordsOf(textOfPdf(first->file)), HasSubstr(secondRow));
    EXPECT_EQ(filesIn(job.pdfFolder).size(), 2);
    EXPECT_THAT([&] { return printReport(list, {.printer = "Kantoor 9"}); },
                ThrowsMessage<ReportError>("De printer Kantoor 9 bestaat niet"));
    EXPECT_FALSE(installedPrinters().empty());
    EXPECT_EQ(paperOfCode(11), QSizeF(148, 210));
    EXPECT_FALSE(paperOfCode(0));
}

} // namespace
} // namespace quendral
