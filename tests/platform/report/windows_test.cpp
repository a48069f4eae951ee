/*
 * Drives the report preview and designer as a user would, with keys, mouse, drops and toolbar
 * actions, and checks what they show, save and print. Helpers find widgets by type or object name
 * and answer modal windows from a timer, since such a window holds up the code that opened it.
 * Designer tests open a report file in a temporary folder, edit it on the canvas or in the panel,
 * and judge the result by loading the saved file or reading the lines of a preview.
 */
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/db/schema/declaration.h"
#include "platform/report/definition/report_files.h"
#include "platform/report/designer/canvas.h"
#include "platform/report/designer/designer.h"
#include "platform/report/designer/field_list.h"
#include "platform/report/preview/page_view.h"
#include "platform/report/preview/preview.h"
#include "support/base/test_clock.h"
#include "support/db/test_database.h"
#include "support/report/printed.h"
#include "support/report/sample_loads.h"

#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace quendral {
namespace {

using namespace testing;

// Gives the first descendant of this type. The dynamic_cast finds classes without Q_OBJECT too,
// which findChild() by type cannot tell apart. The window keeps ownership, so the reference lives
// no longer than the window.
template <typename Part>
Part& partOf(const QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* part = dynamic_cast<Part*>(child))
            return *part;
    }
    throw Error("The window has no such part");
}

// The window must have an action with this object name. A disabled action does nothing when
// triggered, so a test then fails on the missing effect.
void press(const QWidget& window, const QString& tool)
{
    window.findChild<QAction*>(tool)->trigger();
}

void showWindow(QWidget& window)
{
    QIcon::setThemeSearchPaths({"/usr/share/icons"});
    QIcon::setThemeName("breeze");
    window.show();
    // Key events and focus need an active window. ASSERT_TRUE leaves only this function, so the
    // calling test goes on after a failure here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void saveInGallery(QWidget& window, const QString& name)
{
    // Lets pending layout and painting finish, so that the picture and the checks after it see the
    // final window. The picture is saved only when the environment names a folder.
    QCoreApplication::processEvents();
    if (const QString folder = qEnvironmentVariable("QUENDRAL_GALLERY"); !folder.isEmpty())
        window.grab().save(folder + '/' + name + ".png");
}

/// Does something with the next modal window of this type, once it is open.
template <typename Window>
void onNext(std::function<void(Window&)> action)
{
    // Must be called before the step that opens the window, as that step returns only after the
    // window closes; the timer fires in the window's own event loop. The action is captured by
    // value because onNext() has returned by then. Whatever the action itself refers to must still
    // exist.
    QTimer::singleShot(5ms, [action] {
        if (auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget()))
            action(*window);
        else
            onNext(action);
    });
}

TEST(ReportPreviewTest, PagesZoomsAndHandsItsDocumentOn)
{
    const ReportDocument list = runReportSource(sampleList, sampleLoads(130));
    ReportPreview preview(list);
    int printed = 0;
    preview.addCommand("document-print", "Afdrukken",
                       [&](const ReportDocument& document) { printed = document.pageCount(); });
    showWindow(preview);
    saveInGallery(preview, "report_preview");
    auto& view = partOf<PageView>(preview);
    auto& number = partOf<QSpinBox>(preview);

    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(number.value(), list.pageCount());
    press(preview, "go-previous");
    // Taken before zooming in, so the check below is on the step itself: a factor of 1.25, with
    // the page unchanged.
    const double atPageWidth = view.zoom();
    press(preview, "zoom-in");
    EXPECT_EQ(number.value(), list.pageCount() - 1);
    EXPECT_DOUBLE_EQ(view.zoom(), atPageWidth * 1.25);
    // The spin box also steers the view: from page 2, Page Down must lead to 3.
    number.setValue(2);
    press(preview, "zoom-fit-page");
    EXPECT_LT(view.zoom(), 1);
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(number.value(), 3);

    press(preview, "document-print");
    // The command receives the whole document, not just the page in view.
    EXPECT_EQ(printed, list.pageCount());
}

TEST(ReportPreviewTest, OpensAtThePagesWidthAtTheTopLeft)
{
    const ReportDocument list = runReportSource(sampleList, sampleLoads(130));
    for (const QSize size : {QSize(1326, 708), QSize(640, 480)}) {
        ReportPreview preview(list);
        preview.resize(size);
        showWindow(preview);
        auto& view = partOf<PageView>(preview);
        const QScrollBar& across = *view.horizontalScrollBar();
        // A maximum of 0 means that there is nothing to scroll sideways, so the page fits the
        // width.
        EXPECT_EQ(std::tuple(across.value(), across.maximum(), view.verticalScrollBar()->value()), std::tuple(0, 0, 0))
            << "the start of each line shows, in a window " << size.width() << " wide";
        // Millimetres to pixels: a page 210 mm wide at 96 dots per inch and zoom 1 takes 210 * 96
        // / 25.4 = 794.
        const int pageWidth = qRound(list.paper(0).width() * view.logicalDpiX() / 25.4 * view.zoom());
        EXPECT_GT(pageWidth, view.viewport()->width() * 9 / 10) << "not smaller than the window makes it";
        EXPECT_LE(pageWidth, view.viewport()->width());
    }
}

/// Beside the stations' dock on a small screen the preview has the desk's width: its commands keep their buttons in
/// the toolbar, with their icons alone where their texts take too much room.
TEST(ReportPreviewTest, ANarrowWindowShowsEveryCommandInItsToolbar)
{
    // Set before the preview and its commands are made, as showWindow() does this only afterwards.
    QIcon::setThemeSearchPaths({"/usr/share/icons"});
    QIcon::setThemeName("breeze");
    const ReportDocument list = runReportSource(sampleList, sampleLoads(130));
    for (const int width : {1240, 509}) {
        SCOPED_TRACE(width);
        ReportPreview preview(list);
        preview.addCommand("document-print", "Imprimer sur PDF", [](const ReportDocument&) {});
        preview.addCommand("document-save", "Enregistrer en PDF", [](const ReportDocument&) {});
        preview.resize(width, 600);
        showWindow(preview);
        saveInGallery(preview, QString("report_preview_%1").arg(width));
        const auto& tools = partOf<QToolBar>(preview);
        for (QAction* action : tools.actions()) {
            // Separators have no button to look for. A toolbar hides the buttons that do not fit
            // and offers them behind its extension arrow, so isVisible() tells whether a command
            // kept its place.
            if (!action->isSeparator())
                EXPECT_TRUE(tools.widgetForAction(action)->isVisible()) << qPrintable(action->text());
        }
        const auto* close =
            qobject_cast<QToolButton*>(tools.widgetForAction(preview.findChild<QAction*>("window-close")));
        ASSERT_TRUE(close);
        // The window of 1240 has room for the texts; the one of 509 has to do with icons.
        EXPECT_EQ(close->toolButtonStyle(), width > 1000 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
}

// The designer is built by open(), so each test calls that first. It is declared last and thus
// destroyed first, while loads and folder still exist.
struct ReportDesignerTest : Test {
    void open(const QByteArray& source, std::optional<ReportData> data)
    {
        // An empty source leaves the file unmade, which makes the designer start a new report.
        if (!source.isEmpty()) {
            makeFolder(QFileInfo(path).path());
            replaceFile(path, source);
        }
        showWindow(designer.emplace(path, QStringList(), std::move(data)));
    }
    DesignCanvas& canvas() { return partOf<DesignCanvas>(*designer); }
    void drag(QPointF from, QPointF to)
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, from.toPoint());
        // A stop halfway makes this a movement in steps, as from a hand, instead of one jump to
        // the end.
        QTest::mouseMove(&canvas(), ((from + to) / 2).toPoint());
        QTest::mouseMove(&canvas(), to.toPoint());
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to.toPoint());
    }
    // Distances are in millimetres, as in the report source; the canvas's scale turns them into
    // pixels.
    void dragBy(QPointF from, QPointF millimetres) { drag(from, from + millimetres * canvas().scale()); }
    void click(QPointF at) { QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at.toPoint()); }
    // Selecting all first makes the typed text replace the old. End the text with \r to press
    // Return; without it the text is only typed.
    void type(const QString& option, const QString& text)
    {
        auto* line = designer->findChild<QLineEdit*>(option);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    void drop(const QString& name, QPointF at)
    {
        QMimeData data;
        data.setText(name);
        // The events are sent straight to the canvas, as a real drag would need the window system.
        // Enter goes before drop, the order in which Qt delivers them.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&canvas(), &enter);
        QApplication::sendEvent(&canvas(), &event);
    }
    // Reads the report back from its file, so each check covers both writing and parsing. Every
    // call overwrites the file at path.
    ReportDefinition saved()
    {
        press(*designer, "document-save");
        return loadReport(path, {});
    }
    QStringList previewed()
    {
        QStringList lines;
        // Set up before the press, which returns only after reject() closes the preview. By then
        // lines is filled.
        onNext<ReportPreview>([&](ReportPreview& preview) {
            lines = printedLines(partOf<PageView>(preview).document());
            preview.reject();
        });
        press(*designer, "document-print-preview");
        return lines;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("USER/proef.report");
    const MemoryTable loads = sampleLoads(14);
    // Band 0 is the title and band 1 the detail, with nr as item 0 and netto as item 1. The tests
    // use these numbers in rectOf().
    const QByteArray twoBands = "band title 20\nband detail 20\ntext 10 5 30 8 nr\ntext 60 5 30 8 netto";
    std::optional<ReportDesigner> designer;
};

TEST_F(ReportDesignerTest, APlainListPrintsTheSameOnceItIsSaved)
{
    const TestClock clock;
    const QByteArray source = sampleList + QByteArray("column (netto / 1000) \"Ton\" sum decimals=1");
    open(source, loads);
    click(canvas().rectOf({5, 7}).center());
    saveInGallery(*designer, "report_designer");
    const ReportDefinition inBands = saved();
    // Saving turns the columns into plain bands and items, so the printed lines must be compared
    // to show that nothing changed, with and without detail rows.
    EXPECT_TRUE(inBands.columns.empty());
    for (const bool summaryOnly : {false, true}) {
        EXPECT_EQ(printedLines(*layOutReport(inBands, loads, {.summaryOnly = summaryOnly})),
                  printedLines(runReportSource(source, loads, {.summaryOnly = summaryOnly})));
    }
}

TEST_F(ReportDesignerTest, TheMouseMovesAndResizesItemsAndBandsAndEachStepCanBeUndone)
{
    open(twoBands, loads);
    const ReportDefinition before = saved();
    dragBy(canvas().rectOf({1, 0}).center(), {5, 2});
    // The move has put nr last in its band, so {1, 1} is now nr and no longer netto. It started at
    // 10, 5 and went to 15, 7; its size goes from 30 x 8 to 40 x 16.
    dragBy(canvas().rectOf({1, 1}).bottomRight(), {10, 8});
    EXPECT_EQ(saved().bands[1].items[1].rect, QRectF(15, 7, 40, 16));
    // The band grew from 20 to hold the item: 7 + 16 = 23.
    EXPECT_EQ(saved().bands[1].height, 23);

    // For the same reason {1, 0} is now netto, which is dropped in the title band.
    drag(canvas().rectOf({1, 0}).center(), canvas().rectOf(0).center());
    dragBy(canvas().rectOf(0).bottomRight() - QPointF(20, 0), {0, 10});
    const ReportDefinition after = saved();
    EXPECT_EQ(after.bands[0].items.at(0).content, "{netto}");
    EXPECT_EQ(after.bands[0].height, 30);

    // One step for each of the four drags. A drag counts as a single step, however many mouse
    // moves it had.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(saved() == before);
    for (int step = 0; step < 4; ++step)
        press(*designer, "edit-redo");
    EXPECT_TRUE(saved() == after);
}

TEST_F(ReportDesignerTest, ThePanelChangesAllThatIsSelectedAndRefusesMistakes)
{
    open(twoBands, loads);
    // Starts on an empty spot, left of and above the first item, and so draws a selection frame.
    // Its 100 mm reach past both items, which end at 40 and 90 mm.
    dragBy(canvas().rectOf(1).topLeft() + QPointF(8, 8), {100, 12});
    designer->findChild<QCheckBox*>("Vet")->click();
    QTest::keyClick(&canvas(), Qt::Key_Right);
    type("Lettergrootte", "12");
    // The arrow key moves by half a millimetre: 10 becomes 10.5 and 60 becomes 60.5, so both leave
    // 0.5. The definition is named in the loop's head to keep it alive while its items are
    // visited.
    for (const ReportDefinition both = saved(); const ReportItem& item : both.bands[1].items)
        EXPECT_TRUE(item.style.bold && item.style.size == 12 && std::fmod(item.rect.x(), 10) == 0.5);

    // Clicking the other band first ends the selection of both items, so that the text goes to one
    // item only.
    click(canvas().rectOf(0).center());
    click(canvas().rectOf({1, 0}).center());
    type("Inhoud", "Bon {nr +}");
    // Without Return the typed text is not yet applied, and the item keeps its content.
    EXPECT_EQ(saved().bands[1].items[0].content, "{nr}");
    type("Inhoud", "Bon {nr +}\r");
    EXPECT_TRUE(designer->findChild<QLabel*>("mistake")->isVisible());
    type("Inhoud", "Bon {nr}\r");
    click(canvas().rectOf({1, 1}).center());
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    // With netto deleted, the last of the 14 loads prints only the corrected text.
    EXPECT_EQ(previewed().last(), "Bon 000014");
}

TEST_F(ReportDesignerTest, ClosingAsksAboutChanges)
{
    open(twoBands, loads);
    // Adds a bar code to the report, which gives closing a change to ask about.
    press(*designer, "view-barcode");
    for (const QString answer : {"Annuleren", "Bewaren"}) {
        // Holds in both rounds: neither the edit nor the cancelled closing has touched the file.
        EXPECT_EQ(readFile(path), twoBands);
        onNext<QMessageBox>([&](QMessageBox& question) {
            // The button is found by its text, so the question must offer one that reads exactly
            // like the answer.
            const auto buttons = question.buttons();
            (*std::ranges::find(buttons, answer, &QAbstractButton::text))->click();
        });
        designer->close();
        EXPECT_EQ(designer->isVisible(), answer == "Annuleren");
    }
    EXPECT_EQ(loadReport(path, {}).bands[1].items.back().kind, ReportItemKind::Barcode);
}

const Table& siloTable()
{
    // Parsed once and kept, so that each call gives a reference to the same table.
    static const auto table =
        parseTable("table silo\n sl_prod text(10) \"Produkt\"\n sl_voorr decimal(8,1) \"Voorraad\"");
    return *table;
}

TEST_F(ReportDesignerTest, ANewReportIsBuiltFromTheDossiersFieldsAndPreviewedOnItsRows)
{
    const Schema::Entry entries[]{{"silo", siloTable}};
    const TestDatabase database({1, "designer", entries});
    // Products come unsorted and Zand comes twice, so the preview can show both the sorting and
    // the sum of a group.
    for (const auto& [product, stock] : {std::pair{"Zand", 1500}, {"Grind", 20}, {"Zand", 5}}) {
        Row silo(siloTable());
        silo.set("sl_prod", product);
        silo.set("sl_voorr", stock);
        insert(silo);
    }
    // Without data of its own, the designer takes the preview's rows from the test database.
    open({}, std::nullopt);
    EXPECT_THAT(reportsIn(folder.filePath("USER")), ElementsAre(path));

    partOf<ReportFieldList>(*designer).chosen("sl_prod");
    designer->findChild<QMenu*>("bands")->actions().last()->trigger();
    // The number of the new group's footer among the bands. A number field dropped there prints
    // the group's sum.
    const int footer = 5;
    drop("sl_voorr", canvas().rectOf(footer).center());
    saveInGallery(*designer, "report_designer_new");
    // Each row prints its product and each group ends with its sum: 20,0 for Grind and 1500 + 5 =
    // 1.505,0 for Zand.
    EXPECT_THAT(previewed().mid(1, 6), ElementsAre("proef", "Grind", "20,0", "Zand", "Zand", "1.505,0"));

    // The higher number goes first, because deleting band 3 would move the footer down to another
    // number. With both its bands gone, the group itself must be gone.
    for (const int band : {footer, 3}) {
        // The click lands 8 pixels above the band's own area, so it selects the band and not an
        // item in it.
        click(canvas().rectOf(band).topLeft() + QPointF(50, -8));
        press(*designer, "edit-delete");
    }
    EXPECT_TRUE(saved().groups.empty());
}

} // namespace
} // namespace quendral
