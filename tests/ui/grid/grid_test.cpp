/*
 * Drives the browse grid through a real form window, with rows from a table, a query or a vector
 * of the test itself. A test fills its rows and the fixture's columns first, then opens the form;
 * keys, clicks and typed text go through the drivers, and the expectations read back the current
 * row, the held texts, the column widths or painted pixels. Rows changed behind the grid show only
 * after a refresh, and widths and painting settle only once the events have run. The last fixture
 * adds editable columns and follows typed values into the records.
 */
#include "lib/text/text.h"
#include "schema/klpx.h"
#include "schema/tarra.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "support/ui/list_check.h"
#include "support/ui/small_screen.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <thread>

namespace quendral {
namespace {

using testing::ElementsAre;

// The source and the columns are apart, so a test can replace or extend the columns, but only
// before openGrid() reads them.
struct GridTest : FormTest {
    /// Vehicles "P0001" and on, each 10 kg lighter than the one before.
    static void addVehicles(int count)
    {
        // All rows go in under one transaction, also the 1500 of the paging tests.
        transaction([&] {
            for (int number = 1; number <= count; ++number) {
                Tarra vehicle;
                // Four digits keep the order of the plates as text equal to that of the numbers:
                // "P0002" comes before "P0010", where "P2" would come after "P10".
                vehicle.tar_nrplaat = "P" + NullLead(number, 4);
                // P0001 weighs 29990 and P1500 weighs 15000, so sorting by weight gives exactly
                // the reverse of the order by plate. The totals and sort expectations below count
                // on this.
                vehicle.tar_gewicht = 30000 - 10 * number;
                insert(vehicle);
            }
        });
    }

    // setUp runs while the layout is being built, before the grid is shown, so options such as
    // sorting or saved column orders are there from the start.
    FormDriver openGrid(
        GridSource source, const std::function<void(tmqbrowse&)>& setUp = [](tmqbrowse&) {})
    {
        return open(adHoc([&](tmqform& f) {
            tmqbrowse& grid = f.grid(source, columns);
            setUp(grid);
            // The field after the grid gives a test somewhere to move the focus to, which makes
            // the grid give up a cell that is being typed in.
            return Column{grid, f.field("Daarna", after)};
        }));
    }

    GridColumns columns{column("Nummerplaat", &Tarra::tar_nrplaat), column("Gewicht", &Tarra::tar_gewicht)};
    QString after;
};

TEST_F(GridTest, SpeedupLeavesTheCurrentRowUncoloured)
{
    addVehicles(3);
    for (const bool speedup : {false, true}) {
        appl.speedup = speedup;
        const FormDriver form = openGrid(Tarra::code);
        auto* view = form.form().window()->findChild<QTableView*>();
        // Four pixels into the second column and halfway down the first row, which is the current
        // one: inside the cell, clear of its border.
        const QPoint inFirstRow(view->columnViewportPosition(1) + 4, view->rowHeight(0) / 2);
        // The pixel must be white with speedup on and any other colour with it off, so one
        // comparison covers both rounds.
        EXPECT_EQ(view->viewport()->grab().toImage().pixelColor(inFirstRow) == Qt::white, speedup);
        form.snapshot("grid-speedup");
    }
}

TEST_F(GridTest, PagesThroughATableBothWaysWithoutHoldingIt)
{
    addVehicles(1500);
    const FormDriver form = openGrid(Tarra::code);
    const GridDriver grid(form);
    EXPECT_EQ(grid.current(), "P0001");

    // From P0001, 899 rows on is P0900, and the Down key then makes it P0901. The grid may hold
    // fewer than 600 of the 1500 rows by then, so it has let go of rows or never read them.
    grid.grid().skip(899);
    form.press(Qt::Key_Down);
    EXPECT_EQ(grid.current(), "P0901");
    EXPECT_LT(grid.texts().size(), 600);

    // Down on the last row has nowhere to go and must leave P1500 current.
    form.press(Qt::CTRL | Qt::Key_End).press(Qt::Key_Down);
    EXPECT_EQ(grid.current(), "P1500");
    grid.grid().skip(-700);
    EXPECT_EQ(grid.current(), "P0800");
    const QStringList held = grid.texts();
    // The plates are numbered without gaps, so the last number less the first equals the count
    // less one only if the held rows miss none and repeat none after paging back.
    EXPECT_EQ(held.last().mid(1).toInt() - held.first().mid(1).toInt(), held.size() - 1);
    // Up on the first row stays in the grid and does not pass the focus to another control.
    EXPECT_EQ(form.press(Qt::Key_Home).press(Qt::Key_Up).focus(), "grid");
    EXPECT_EQ(grid.grid().current<Tarra>()->tar_nrplaat, "P0001");
    // The total covers the whole table, not just the held rows: 1500 times 30000, less 10 times
    // the sum of 1 to 1500.
    EXPECT_EQ(grid.grid().total(&Tarra::tar_gewicht), 1500 * 30000 - 10 * 1500 * 1501 / 2);
}

TEST_F(GridTest, ScrollingFetchesMoreAndKeepsTheRowsInViewAndTheCurrentRow)
{
    addVehicles(400);
    const FormDriver form = openGrid(Tarra::code);
    const GridDriver grid(form);
    QTableView* view = grid.grid().view();
    // rowAt(0) is the row at the top edge of the viewport. It counts within the held rows, so the
    // same vehicle gets another number when rows are fetched above it.
    const auto topLine = [&] { return grid.texts()[view->rowAt(0)]; };
    form.press(Qt::Key_End);
    // Each round drags the bar to its top, which makes the grid fetch earlier rows, until the
    // first vehicle is reached.
    while (topLine() != "P0001") {
        view->verticalScrollBar()->setValue(0);
        // Taken before the events run, so that the check after them shows whether fetching and
        // refreshing moved the rows in view.
        const QString top = topLine();
        QCoreApplication::processEvents();
        form.form().refreshform();
        ASSERT_EQ(topLine(), top);
        // With rows added above, the bar must have left 0. Were it still there, setValue(0) would
        // change nothing in the next round and the loop would get no further.
        ASSERT_TRUE(top == "P0001" || view->verticalScrollBar()->value() > 0);
    }
    // Scrolling with the bar moves the view only; the current row is still the one that End chose.
    EXPECT_EQ(grid.current(), "P0400");

    grid.click(3);
    form.press(Qt::Key_Down);
    EXPECT_EQ(grid.current(), "P0005");
    EXPECT_EQ(topLine(), "P0001");
}

TEST_F(GridTest, FollowsItsTableAndItsQuery)
{
    addVehicles(5);
    QString from = "P0001";
    int rowChanges = 0;
    // The source is a function that reads `from` by reference, so a later change of that variable
    // gives another query at the next refresh.
    const FormDriver form = openGrid([&] { return Cursor(Tarra::code).range(from, "P0004"); },
                                     [&](tmqbrowse& grid) { grid.onRowChanged([&] { ++rowChanges; }); });
    const GridDriver grid(form);
    grid.click(2).click(2, 1);
    // The second click lands in another column of the same row and is not a change of row.
    EXPECT_EQ(rowChanges, 1);

    // The current row is P0003. Removing a row above it must leave it current; removing the row
    // itself, further down, makes the next one, P0004, current.
    removeAll(Cursor(Tarra::code).range("P0001"));
    form.form().refreshform();
    EXPECT_EQ(grid.current(), "P0003");
    removeAll(Cursor(Tarra::code).range("P0003"));
    form.form().refreshform();
    EXPECT_EQ(grid.current(), "P0004");

    // A range from P0009 to P0004 holds nothing. The grid must then be empty and take keys without
    // a current row.
    from = "P0009";
    form.form().refreshform();
    EXPECT_TRUE(grid.texts().isEmpty());
    EXPECT_TRUE(form.press(Qt::Key_Down).press(Qt::Key_End).control("grid").isEmpty());
}

TEST_F(GridTest, HeadersSortTheViewWithinItsRangeAndSearch)
{
    addVehicles(5);
    columns.push_back(column("Ton", [](const Tarra& t) { return t.tar_gewicht / 1000; }).decimals(1));
    const FormDriver form = openGrid(Cursor(Tarra::code).range("P0002", "P0004"), &tmqbrowse::headerclick_sort);
    const GridDriver grid(form);
    const quint64 changes = Tarra::staticTable().changeCount();

    EXPECT_THAT(grid.clickHeader(1).texts(), ElementsAre("P0004", "P0003", "P0002"));
    EXPECT_THAT(grid.clickHeader(1, Qt::RightButton).texts(), ElementsAre("P0002", "P0003", "P0004"));
    // P0002 weighs 29980, which is 29.98 in this column and 30.0 with one decimal.
    EXPECT_EQ(grid.current(2), "30.0");
    // The three double clicks below take these in turn: a plate in lower case, the weight of
    // P0004, and a text that no plate matches.
    user.inputs = {"p0003", "29960", "'%"};
    EXPECT_EQ(grid.doubleClickHeader(0).current(), "P0003");
    EXPECT_EQ(grid.doubleClickHeader(1).current(), "P0004");
    grid.doubleClickHeader(0);
    EXPECT_THAT(user.notices, ElementsAre("Niet gevonden"));
    // Sorting and searching only read, so the table's change count stays as it was.
    EXPECT_EQ(Tarra::staticTable().changeCount(), changes);

    form.form().setStatus(FormStatus::Edit);
    // The order still runs from the heaviest, P0002, after the right click. A left click would put
    // P0004 first, but while the form is in edit the header does not sort.
    EXPECT_EQ(grid.clickHeader(1).texts().first(), "P0002");
}

TEST_F(GridTest, ASortThatNoIndexServesPagesThroughItsOwnOrderAndSeesNewRows)
{
    addVehicles(1500);
    // A test of the program's own, as the consultation has, is tried on the rows as they come.
    const FormDriver form = openGrid(Cursor(Tarra::code).where([](const Tarra& t) { return t.tar_nrplaat != "P1499"; }),
                                     &tmqbrowse::headerclick_sort);
    const GridDriver grid(form);
    EXPECT_EQ(grid.clickHeader(1).current(), "P1500") << "the lightest first";
    EXPECT_EQ(grid.texts().mid(0, 2), QStringList({"P1500", "P1498"}));
    grid.grid().skip(899);
    // With P1499 left out, the row at place 899 is P0600: place 0 is P1500, place 1 is P1498, and
    // from there each place is one number lower.
    EXPECT_EQ(grid.current(), "P0600");
    EXPECT_LT(grid.texts().size(), 600);
    form.press(Qt::CTRL | Qt::Key_End);
    EXPECT_EQ(grid.current(), "P0001");
    grid.grid().skip(-700);
    EXPECT_EQ(grid.current(), "P0701");
    const QStringList held = grid.texts();
    // The order is from high to low here, so first less last gives the count less one when no row
    // is missing or double.
    EXPECT_EQ(held.first().mid(1).toInt() - held.last().mid(1).toInt(), held.size() - 1);

    Tarra light;
    light.tar_nrplaat = "LICHT";
    // Lighter than all the others, so the new row belongs at the very top of the order, far from
    // the current row.
    light.tar_gewicht = 5;
    insert(light);
    form.form().refreshform();
    EXPECT_EQ(grid.current(), "P0701") << "it stays on its row";
    form.press(Qt::CTRL | Qt::Key_Home);
    EXPECT_EQ(grid.current(), "LICHT");
}

TEST_F(GridTest, ASlowSearchLetsTheLanesRunAndCanBeCancelled)
{
    addVehicles(600);
    const FormDriver form = openGrid(Tarra::code);
    const GridDriver grid(form);
    // A lane's timer, and the longest it waited.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer lane;
    // restart() returns the milliseconds since the tick before and counts anew, so the maximum is
    // the longest wait between two ticks.
    QObject::connect(&lane, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    lane.start(10);
    sinceTick.start();
    const auto slowly = [](const QString& plate) {
        return RowFunction<bool>([plate](const Tarra& vehicle) {
            // Two milliseconds a row: P0400 is the 400th, which makes the search last about 800
            // ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return vehicle.tar_nrplaat == plate;
        });
    };
    EXPECT_TRUE(grid.grid().locate(slowly("P0400")));
    EXPECT_EQ(grid.current(), "P0400");
    EXPECT_LT(longestGap, 200) << "the search took some 800 ms, and the lanes went on";

    // No vehicle has the plate that is searched for next, so the search would go through all 600
    // rows if it were not stopped. A cancelled search leaves the current row where it was.
    user.cancelAtStep = 1;
    EXPECT_FALSE(grid.grid().locate(slowly("none")));
    EXPECT_EQ(grid.current(), "P0400");
}

TEST_F(GridTest, ASlowTotalLetsTheLanesRunAndCanBeCancelled)
{
    addVehicles(600);
    // A test of the program's own that takes a while for each row.
    const FormDriver form = openGrid(Cursor(Tarra::code).where([](const Tarra& vehicle) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return vehicle.tar_nrplaat != "P0001";
    }));
    const GridDriver grid(form);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer lane;
    QObject::connect(&lane, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    lane.start(10);
    sinceTick.start();
    // The sum over 600 vehicles less the 29990 of P0001, which the test on the rows leaves out.
    EXPECT_EQ(grid.grid().total(&Tarra::tar_gewicht), 600 * 30000 - 10 * 600 * 601 / 2 - 29990);
    EXPECT_LT(longestGap, 200) << "the total took some 700 ms, and the lanes went on";

    // The table now has a row that the first total did not count, so the second has to be worked
    // out anew, and there is something to cancel.
    Tarra another;
    another.tar_nrplaat = "NIEUW";
    insert(another);
    user.cancelAtStep = 1;
    EXPECT_EQ(grid.grid().total(&Tarra::tar_gewicht), std::nullopt) << "a cancelled total is not known";
}

TEST_F(GridTest, KeepsTheColumnsAsTheUserLeftThem)
{
    addVehicles(3);
    const auto openSaving = [&] { return openGrid(Tarra::code, [](tmqbrowse& grid) { grid.columnorders_save(); }); };
    QHeaderView* header = GridDriver(openSaving()).grid().view()->horizontalHeader();
    // The press and release around the changes make them count as dragging by the user; widths set
    // without a mouse button down are the program's own.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {20, 5});
    header->moveSection(1, 0);
    // moveSection() takes places on the screen, resizeSection() the column's own number. So this
    // widens Nummerplaat, which the line before moved to the second place, and columnWidth(0)
    // below asks for that same column.
    header->resizeSection(0, 177);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, {20, 5});
    EXPECT_EQ(header->sectionSize(0), 177) << "the dragged width stays while the grid is open";

    const GridDriver again(openSaving());
    EXPECT_THAT(again.headings(), ElementsAre("Gewicht", "Nummerplaat"));
    EXPECT_EQ(again.grid().view()->columnWidth(0), 177);
    closeAllForms();

    // A grid that keeps no order keeps the width that the user dragged too, and only that one.
    const GridDriver plain(openGrid(Tarra::code));
    EXPECT_THAT(plain.headings(), ElementsAre("Nummerplaat", "Gewicht"));
    EXPECT_EQ(plain.grid().view()->columnWidth(0), 177);
    EXPECT_LT(plain.grid().view()->columnWidth(1), 177);
}

/// A line of a list with long names beside empty columns.
struct Delivery {
    QString number;
    QString customer;
    QString supplier;
    QString product;
    QString info;
};

TEST_F(GridTest, AColumnShowsTheStartOfItsValuesAndTheListScrollsSidewaysInsideItsWindow)
{
    std::vector<Delivery> deliveries{
        {"00170042", "AFBRAAKWERKEN COPPIETERS EN ZONEN", "", "BETONPUIN GEZEEFD 0/40", ""},
        {"00170043", "TUI", "", "SLOOPHOUT", ""}};
    columns = {column("Nummer", &Delivery::number), column("Klant", &Delivery::customer),
               column("Leverancier", &Delivery::supplier), column("Produkt", &Delivery::product),
               column("Info", &Delivery::info)};
    const FormDriver form = openGrid(deliveries);
    QTableView& view = *GridDriver(form).grid().view();
    const QHeaderView& header = *view.horizontalHeader();
    const auto headingWidth = [&](int column) {
        return header.fontMetrics().horizontalAdvance(view.model()->headerData(column, Qt::Horizontal).toString());
    };
    for (const int width : {1200, 260}) {
        SCOPED_TRACE(width);
        form.form().window()->resize(width, 300);
        QCoreApplication::processEvents();
        EXPECT_EQ(cutInList(view), QStringList());
        // The empty columns are as narrow as their headings, with the room beside them.
        for (const int empty : {2, 4})
            EXPECT_LT(header.sectionSize(empty), headingWidth(empty) + 32);
        EXPECT_EQ(view.horizontalScrollBar()->maximum() > 0, width < 500);
        EXPECT_EQ(SmallScreen::scrollsSideways(form.form()), QStringList()) << "a list scrolls, its window does not";
    }
    // At the narrow window the long name need not fit whole, but its column still shows at least
    // this much of its start, with 12 pixels to spare.
    EXPECT_GE(header.sectionSize(1), header.fontMetrics().horizontalAdvance("AFBRAAKWERKEN C") + 12);

    // Other rows start again from what they need.
    const int longNames = header.sectionSize(1);
    deliveries = {{"1", "TUI", "", "ZAND", ""}};
    GridDriver(form).grid().setRows(deliveries);
    QCoreApplication::processEvents();
    EXPECT_LT(header.sectionSize(1), longNames);
    EXPECT_EQ(cutInList(view), QStringList());

    // A column that the user drags narrower keeps his width when the window changes, and the check sees the cut.
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, {5, 5});
    view.horizontalHeader()->resizeSection(1, 30);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, {5, 5});
    form.form().window()->resize(900, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(header.sectionSize(1), 30);
    EXPECT_EQ(cutInList(view).size(), 2) << "its heading and its value: " << qPrintable(cutInList(view).join('\n'));
}

TEST_F(GridTest, AValueThatChangesInViewWidensItsColumnOnceTheListShowsIt)
{
    // The grid reads this vector itself, as the changes below show after a mere refresh, so it has
    // to stay alive as long as the form.
    std::vector<Delivery> deliveries{{"1", "TUI", "", "ZAND", ""}, {"2", "TUI", "", "ZAND", ""}};
    columns = {column("Nummer", &Delivery::number), column("Klant", &Delivery::customer),
               column("Produkt", &Delivery::product)};
    const FormDriver form = openGrid(deliveries);
    QTableView& view = *GridDriver(form).grid().view();
    const QHeaderView& header = *view.horizontalHeader();
    form.form().window()->resize(1200, 300);
    QCoreApplication::processEvents();
    const int narrow = header.sectionSize(1);

    deliveries[1].customer = "AFBRAAKWERKEN COPPIETERS EN ZONEN";
    form.form().refreshform();
    QCoreApplication::processEvents();
    // The column widens only after the list has shown the new value, so a second round runs what
    // the first has set going.
    QCoreApplication::processEvents();
    EXPECT_GT(header.sectionSize(1), narrow);
    EXPECT_EQ(cutInList(view), QStringList());

    // A shorter value again leaves the column as wide as the rows have needed, until other rows come.
    const int wide = header.sectionSize(1);
    deliveries[1].customer = "TUI";
    form.form().refreshform();
    QCoreApplication::processEvents();
    EXPECT_EQ(header.sectionSize(1), wide);
}

/// Gathers what a widget repaints.
class Repaints final : public QObject {
public:
    explicit Repaints(QWidget& widget) { widget.installEventFilter(this); }

    QRegion region;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which paints as usual.
        return false;
    }
};

TEST_F(GridTest, ARefreshRepaintsTheCellsThatChangedAndTheWindowShowsThemAsTheyAre)
{
    std::vector<Delivery> deliveries{
        {"1", "TUI", "", "ZAND", ""}, {"2", "TUI", "", "GRIND", ""}, {"3", "", "", "", ""}};
    columns = {column("Nummer", &Delivery::number), column("Klant", &Delivery::customer),
               column("Produkt", &Delivery::product)};
    const FormDriver form = openGrid(deliveries);
    tmqbrowse& grid = GridDriver(form).grid();
    QTableView& view = *grid.view();
    // The first painting of the window has to be over before the filter is installed, or it would
    // count as a repaint.
    QCoreApplication::processEvents();
    Repaints repaints(*view.viewport());
    // What the list repainted, and whether the window holds it as the list paints it afresh.
    const auto refreshed = [&] {
        repaints.region = {};
        grid.refreshgrid();
        // The view learns what changed once the events run, and paints it after.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Copied before the grab below, which paints the viewport through the same filter and
        // would add all of it to the region.
        const QRegion repainted = repaints.region;
        const QWidget& window = *view.window();
        // This reads what the window really holds on the screen, while grab() paints the list
        // anew. A cell that changed without being repainted makes the two differ.
        const QImage held = window.screen()->grabWindow(window.winId()).toImage();
        const QImage fresh = view.viewport()->grab().toImage();
        const QPoint at = view.viewport()->mapTo(&window, QPoint());
        EXPECT_EQ(held.copy(QRect(at, fresh.size())).convertToFormat(QImage::Format_RGB32),
                  fresh.convertToFormat(QImage::Format_RGB32));
        return repainted;
    };

    EXPECT_TRUE(refreshed().isEmpty());
    deliveries[1].product = "ZAND";
    deliveries[2].customer = "TUI";
    EXPECT_EQ(refreshed(),
              QRegion(view.visualRect(view.model()->index(1, 2))) + view.visualRect(view.model()->index(2, 1)));
    // All rows move up one place. How much is repainted does not matter here, only that the window
    // and a fresh painting agree, which refreshed() checks itself.
    deliveries.erase(deliveries.begin());
    refreshed();

    // A list painted at once after its rows changed shows them, and is not painted again for them.
    deliveries[0].customer = "ZAND";
    grid.refreshgrid();
    // repaint() paints at once, without waiting for events. refreshed() then starts from an empty
    // region, so only a second painting would show up in it.
    view.viewport()->repaint();
    EXPECT_TRUE(refreshed().isEmpty());
}

TEST_F(GridTest, TheLinesOfAListAreThoseThatTheViewWouldStroke)
{
    addVehicles(30);
    const FormDriver form = openGrid(Tarra::code);
    QTableView& view = *GridDriver(form).grid().view();
    form.form().window()->resize(500, 300);
    QCoreApplication::processEvents();
    const QRect cell = view.visualRect(view.model()->index(2, 1));
    const QRect all = view.viewport()->rect();
    // The whole of it, a cell, parts that end inside rows and columns, and the lines beyond the last column.
    const std::vector<QRegion> regions{all, cell, QRegion(3, 7, 40, 30) + QRect(cell.center(), QSize(200, 45)),
                                       QRect(all.right() - 30, 0, 31, all.height())};
    for (const int scrolled : {0, 7}) {
        view.verticalScrollBar()->setValue(scrolled);
        for (const QRegion& region : regions) {
            const auto painted = [&](Qt::PenStyle lines) {
                view.setGridStyle(lines);
                QImage picture(all.size(), QImage::Format_RGB32);
                // Red shows wherever nothing is painted, so a spot that only one of the two styles
                // covers makes the pictures differ.
                picture.fill(Qt::red);
                view.viewport()->render(&picture, QPoint(), region, QWidget::DrawChildren);
                return picture;
            };
            EXPECT_EQ(painted(Qt::NoPen), painted(Qt::SolidLine))
                << region.boundingRect().x() << " scrolled " << scrolled;
        }
    }
    view.setGridStyle(Qt::NoPen);
}

TEST_F(GridTest, AWindowTakesTheRoomThatItsRowsComeToNeedAsFarAsTheDesk)
{
    // Declared before the form, so it is there when the window opens and goes only after the form
    // has gone.
    const SmallScreen screen;
    std::vector<Delivery> deliveries;
    columns = {column("Nummer", &Delivery::number), column("Klant", &Delivery::customer),
               column("Leverancier", &Delivery::supplier), column("Produkt", &Delivery::product),
               column("Info", &Delivery::info)};
    const FormDriver form = openGrid(deliveries);
    QWidget& outer = *form.form().outerWindow();
    tmqbrowse& grid = GridDriver(form).grid();
    const QScrollBar& sideways = *grid.view()->horizontalScrollBar();
    const auto show = [&](const Delivery& row) {
        deliveries = {row};
        grid.setRows(deliveries);
        QCoreApplication::processEvents();
    };
    const auto onDesk = [&] { return screen.desk().contains(QRect(outer.mapToGlobal(QPoint()), outer.size())); };
    // Before its rows come, a list is as wide as its headings; the window stands at the desk's right edge.
    const int empty = outer.width();
    // At the right edge there is no room to grow that way: widening has to move the window left,
    // or it leaves the desk.
    outer.move(screen.desk().width() - empty, 0);

    // Names that need more than that widen the window, which moves left to stay on the desk, and all columns show.
    const Delivery names{"00170042", "AFBRAAKWERKEN COPPIETERS", "BOUWMATERIALEN VERHELST", "BETONPUIN 0/40", "VRIJ"};
    show(names);
    const int widened = outer.width();
    EXPECT_GT(widened, empty);
    EXPECT_EQ(sideways.maximum(), 0);
    EXPECT_EQ(cutInList(*grid.view()), QStringList());
    EXPECT_TRUE(onDesk());

    // A window that its user made narrower stays so while the rows need no more than they did, and then gets only
    // what they need more.
    outer.resize(widened - 100, outer.height());
    show(names);
    EXPECT_EQ(outer.width(), widened - 100);
    Delivery longerNumber = names;
    longerNumber.number = "00170042-0001";
    show(longerNumber);
    EXPECT_GT(outer.width(), widened - 100);
    // The number grows from 8 to 13 characters. The window may gain less than 80 of the 100 pixels
    // that the user took off, so it does not jump back to its old width.
    EXPECT_LT(outer.width(), widened - 20);

    // Rows that would read whole only in more than the desk has: the window takes all of its width, no more.
    outer.resize(widened, outer.height());
    const QString longer = "AFBRAAKWERKEN COPPIETERS EN ZONEN BVBA, AFDELING BETONPUIN";
    show({"00170043", longer, longer, longer, longer});
    EXPECT_GE(outer.width(), screen.desk().width() - 4);
    EXPECT_TRUE(onDesk());
    EXPECT_EQ(cutInList(*grid.view()), QStringList());
    EXPECT_EQ(SmallScreen::scrollsSideways(form.form()), QStringList());
}

struct Pick {
    bool chosen = false;
    QString name;
};

TEST_F(GridTest, MarksAndSortsTheItemsOfAListWithoutReorderingIt)
{
    std::vector<Pick> picks{{false, "c"}, {false, "a"}, {false, "vast"}};
    columns = {column("Kies", &Pick::chosen), column("Naam", &Pick::name)};
    const FormDriver form = openGrid(picks, [](tmqbrowse& grid) {
        grid.headerclick_sort().multiSelect().selectfield().selectfield_column();
        // The item "vast" can be current but never chosen, neither by a click nor with the plus
        // key.
        grid.selectonlyif([](const Pick& pick) { return pick.name != "vast"; });
    });
    const GridDriver grid(form);
    // Sorted by name the rows are a, c, vast. The click in the first column chooses a; the one on
    // the name of c only makes it current; those on vast choose nothing.
    grid.clickHeader(1).click(0, 0).click(1, 1).click(2, 0).doubleClick(2, 1);
    form.type("+");
    EXPECT_THAT(grid.texts(0), ElementsAre("1", "0", "0"));
    // The row shown first is picks[1], and picks[0] is still "c": sorting changes the view, and
    // marks go to the right item of the vector.
    EXPECT_TRUE(picks[1].chosen);
    EXPECT_EQ(picks[0].name, "c");

    form.press(Qt::Key_Up).type("+").press(Qt::SHIFT | Qt::Key_Up);
    EXPECT_TRUE(picks[0].chosen);
    EXPECT_THAT(grid.grid().selectedIndexes(), ElementsAre(0, 1));

    picks.clear();
    form.form().refreshform();
    // With no items left there is no current one, which the grid gives as -1.
    EXPECT_EQ(grid.grid().currentIndex(), -1);
}

// Adds one known customer and columns that look up, fill, refuse, choose and tick, over a list
// that starts with a single blank line.
struct CellTest : GridTest {
    CellTest()
    {
        Klpx customer;
        customer.kl_cod = "000012";
        customer.kl_nam = "JANSSENS";
        insert(customer);
        columns = {column("Nummerplaat", &Tarra::tar_nrplaat),
                   column("Klant", &Tarra::tar_klt).lookup(Klpx::lookup).fills(&Tarra::tar_klnam),
                   column("Naam", &Tarra::tar_klnam),
                   column("Gewicht", &Tarra::tar_gewicht).changed([](Tarra& line) {
                       // Set before the weight is judged: 14000 gives 14001 and is taken, 60000 is
                       // refused. A refused value must leave the line without this change too.
                       line.tar_maxtar = line.tar_gewicht + 1;
                       return line.tar_gewicht < 50000;
                   }),
                   column("Type", &Tarra::tar_type).choices({{"T", "Trekker"}, {"V", "Vrachtwagen"}}).editable(),
                   column("Auto", &Tarra::tar_auto).editable()};
    }

    std::vector<Tarra> lines{1};
};

TEST_F(CellTest, ALineIsTypedFromCellToCell)
{
    const FormDriver form = openGrid(lines, [&](tmqbrowse& grid) {
        // Entering the last cell of the last line calls this; the new line has to be in the vector
        // before goLast() can move to it.
        grid.onPastEnd([&] {
            lines.emplace_back();
            grid.goLast();
        });
    });
    const GridDriver grid(form);
    // Enter passes the blank plate, 12 becomes customer 000012 and fills in the name, and the
    // typing goes on in the weight, past the name column.
    form.type("\n12\n1400");
    form.snapshot("grid_editing");
    // A refresh halfway through a number must keep what is typed: the 0 that follows makes 14000
    // of 1400.
    grid.grid().refreshgrid();
    // The v picks Vrachtwagen, the space ticks the box, and the last Enter runs past the end and
    // adds the second line.
    form.type("0\nv\n \n");

    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].tar_klt, "000012");
    EXPECT_EQ(lines[0].tar_klnam, "JANSSENS");
    EXPECT_EQ(lines[0].tar_maxtar, 14001);
    EXPECT_EQ(grid.texts(4).first(), "Vrachtwagen");
    EXPECT_TRUE(lines[0].tar_auto);
    EXPECT_EQ(grid.grid().currentIndex(), 1);

    // Set up before F2, since the search dialog opens during that key press and needs its answer
    // ready.
    onDialog("serklt", [](const FormDriver& search) { search.type("\n"); });
    form.press(Qt::Key_F2);
    EXPECT_EQ(lines[1].tar_klnam, "JANSSENS");
    EXPECT_EQ(grid.grid().currentColumn(), 3);

    form.type("900").click("Daarna");
    EXPECT_EQ(lines[1].tar_gewicht, 900);
    EXPECT_EQ(form.focus(), "Daarna");
}

TEST_F(CellTest, ARefusedValueKeepsItsCellAndLeavesTheRowAlone)
{
    lines.resize(2);
    const FormDriver form = openGrid(lines);
    const GridDriver grid(form);
    grid.click(0, 1);
    form.type("99\n").click("Daarna");
    grid.click(1, 3);
    // Customer 99 does not exist. Enter, the click on the other field and the click on the other
    // row each try to leave the cell, and each is refused with one message.
    EXPECT_EQ(user.messages.count("Ongeldige invoer !"), 3);
    EXPECT_EQ(grid.grid().currentIndex(), 0);
    EXPECT_FALSE(form.form().writebuffer());

    // Escape drops the 99, Tab goes on to the weight, and 60000 is over the limit of that column,
    // so Down does not leave the row.
    form.press(Qt::Key_Escape).type("\t60000").press(Qt::Key_Down);
    EXPECT_EQ(grid.grid().currentIndex(), 0);
    EXPECT_FALSE(lines[0].isChanged());

    form.form().discardInput();
    form.form().setStatus(FormStatus::Browse);
    // In browse the typed 5 starts no input, so Down is free to move and the line stays unchanged.
    form.type("5").press(Qt::Key_Down);
    EXPECT_EQ(grid.grid().currentIndex(), 1);
    EXPECT_FALSE(lines[0].isChanged());
}

TEST_F(CellTest, ACellOfATableIsWrittenAtOnce)
{
    addVehicles(2);
    const FormDriver form = openGrid(Tarra::code);
    GridDriver(form).click(1, 3);
    form.type("123\n");
    // Read back from the table, not from the grid: Enter alone has stored the line, with the 124
    // that the weight column's own function derived from 123.
    EXPECT_EQ(find(Tarra::code, "P0002")->tar_maxtar, 124);
}

} // namespace
} // namespace quendral
