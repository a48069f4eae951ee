/*
 * Checks how windows are placed and laid out on a desk that shares a small screen with a dock.
 * Forms are made on the spot by adHoc() from a layout function and measured in screen coordinates,
 * often once on a wide desk and once on a narrower one. What does not fit may fold, narrow, go
 * over more lines or, failing that, scroll, and the tests pin down which of these happens. The
 * last tests cover title bars, the menu bar and windows that open minimised. Resizing and
 * scrolling take effect through events, so the tests process those before they measure.
 */
#include "schema/klpx.h"
#include "schema/transp.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/paints.h"
#include "support/ui/small_screen.h"
#include "ui/form/dock.h"
#include "ui/form/form_manager.h"
#include "ui/layout/scrolling_content.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

namespace quendral {
namespace {

/// Forms and dialogs on the desk beside the stations' dock of a screen of 1366x768.
struct Workspace : FormTest {
    SmallScreen screen;
    // Variables for the fields of the sample forms; they belong to the fixture because the
    // controls are bound to them and the forms are built inside short-lived functions.
    QString fields[24];

    /// Three times as wide as the desk, above a row of buttons.
    Layout wideForm(tmqform& form)
    {
        Across across;
        // Names count from 1, so the 24 fields are veld1 to veld24.
        for (int number = 0; number < std::ssize(fields); ++number)
            across.add(form.field(QString("Veld %1").arg(number + 1), fields[number])
                           .named(QString("veld%1").arg(number + 1)));
        return Column{across, form.okCancel()};
    }

    // Without the window frame, in global coordinates, so that widgets with different parents can
    // be compared.
    static QRect onScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint()), widget.size()}; }
    // With title bar and borders, for dialogs that are windows of their own.
    static QRect frameOf(const tmqform& form) { return form.window()->frameGeometry(); }
};

TEST_F(Workspace, AFormWiderThanTheDeskScrollsAndKeepsItsButtonsInSight)
{
    const FormDriver form = open(adHoc([this](tmqform& f) { return wideForm(f); }));
    const auto* content = form.form().window()->findChild<ScrollingContent*>();
    // This widget exists only in a form that does not fit; another test checks that it is absent
    // from one that does.
    ASSERT_TRUE(content);
    // Without this the form might simply fit and the checks below would prove nothing.
    ASSERT_GT(content->widget()->minimumSizeHint().width(), screen.desk().width());

    EXPECT_TRUE(screen.desk().contains(onScreen(*form.form().outerWindow())));
    for (const QString name : {"btOk", "btCancel"}) {
        const QWidget* button = form.control(name).widget();
        // The buttons lie outside the scrolling part, which is what keeps them in place while it
        // moves.
        EXPECT_FALSE(content->isAncestorOf(button)) << qPrintable(name);
        EXPECT_TRUE(button->isVisible() && screen.desk().contains(onScreen(*button))) << qPrintable(name);
    }
    const QScrollBar* across = content->horizontalScrollBar();
    ASSERT_TRUE(across->isVisible());
    EXPECT_EQ(across->value(), 0);

    // The keyboard brings the field that it reaches into sight, where its cursor is.
    form.control("veld24").setFocus();
    QCoreApplication::processEvents();
    EXPECT_GT(across->value(), 0);
    const QWidget* focus = QApplication::focusWidget();
    // The focus may lie on the control's own widget or on one inside it.
    ASSERT_TRUE(focus && form.control("veld24").widget()->isAncestorOf(focus) ||
                focus == form.control("veld24").widget());
    // Qt gives the cursor's rectangle in the coordinates of the focused widget, so it is mapped to
    // the viewport to see whether it is in sight.
    const QPoint cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    EXPECT_TRUE(content->viewport()->rect().contains(focus->mapTo(content->viewport(), cursor)));
    // Its buttons still work.
    form.click("btOk");
    EXPECT_FALSE(form.isOpen());
}

TEST_F(Workspace, APartKeptInSightThatWouldLieBelowWhatTheWindowShowsStandsAboveTheButtonsAndShowsWhileItsPlaceDoes)
{
    // Taller than the desk: one part below the fields, under a condition of the column around it, and one at the top
    // of the column beside them, in sight where it stands.
    bool weighs = true;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        // All 24 fields below each other make the form too high.
        Column lines;
        for (int number = 0; number < std::ssize(fields); ++number)
            lines.add(
                f.field(QString("Veld %1").arg(number + 1), fields[number]).named(QString("veld%1").arg(number + 1)));
        // The first kept part sits in a column with a condition, and has to obey that condition
        // even when it is placed outside the column.
        return Column{
            Columns{Column{lines, Layout(f.label("12480 kg").named("gewicht")).keptInSight()}.visibleWhen(
                        [&] { return weighs; }),
                    Column{Layout(f.label("Tarra 14120 kg").named("tarra")).keptInSight(), f.label("Prijzen")}},
            f.okCancel()};
    }));
    const auto* content = form.form().window()->findChild<ScrollingContent*>();
    ASSERT_TRUE(content);
    const auto& weight = *static_cast<const QLabel*>(form.control("gewicht").widget());
    const QWidget& ok = *form.control("btOk").widget();
    // Taken out of the scrolling part and set between it and the buttons, as the next two lines
    // measure from top to bottom.
    EXPECT_FALSE(content->isAncestorOf(&weight));
    EXPECT_LE(onScreen(*content).bottom(), onScreen(weight).top());
    EXPECT_LT(onScreen(weight).bottom(), onScreen(ok).top());
    EXPECT_EQ(SmallScreen::textOutOfSight(weight), QString());
    const auto& tare = *static_cast<const QLabel*>(form.control("tarra").widget());
    // This one is already in sight at the top of its column, so it stays inside the scrolling
    // part.
    EXPECT_TRUE(content->isAncestorOf(&tare));
    EXPECT_EQ(SmallScreen::textOutOfSight(tare), QString());

    weighs = false;
    // The condition belongs to the surrounding column, so this shows that the part still follows
    // it from its new place.
    form.form().refreshform();
    EXPECT_FALSE(weight.isVisible());
    weighs = true;
    form.form().refreshform();
    EXPECT_TRUE(weight.isVisible());
}

TEST_F(Workspace, ColumnsThatGoBelowEachOtherAndLineUpTheirLabelsStillScrollWithinTheDesk)
{
    // Beside each other the columns are too wide for the desk; below each other the short label of the second takes
    // the width of the long one of the first, and its wide field no longer fits either.
    QString code, name;
    // The first column has a long label and a narrow field, the second a short label and a very
    // wide field. Lining up the labels pushes the wide field to the right.
    const FormDriver form = open(adHoc([&](tmqform& f) {
        return Column{Columns{Column{f.field("Een bijzonder lange omschrijving van een kort veld", code).width(4)},
                              Column{f.field("Naam", name).named("naam").width(110)}},
                      f.okCancel()};
    }));
    const QRect window = onScreen(*form.form().outerWindow());
    EXPECT_TRUE(screen.desk().contains(window)) << window.width() << " on a desk of " << screen.desk().width();
    const auto* content = form.form().window()->findChild<ScrollingContent*>();
    ASSERT_TRUE(content);
    // Even below each other the columns need more than the view offers, so scrolling remains
    // necessary.
    EXPECT_GT(content->widget()->minimumSizeHint().width(), content->viewport()->width());
    // Beside the first column this field would stand at the top; a y above 0 means its column went
    // below.
    EXPECT_GT(form.control("naam").widget()->mapTo(content->widget(), QPoint()).y(), 0)
        << "The columns stay beside each other";
}

TEST_F(Workspace, ButtonsSpreadOverLinesOnANarrowDeskGoBackOnOneLineAndGiveBackTheirHeightWhenItGrows)
{
    // Used for both openings, so that the desk is the only difference between them.
    const auto describe = [this](tmqform& f) {
        Buttons buttons;
        for (int number = 1; number <= 6; ++number)
            buttons.add(f.button(QString("Knop %1").arg(number), [] {}).named(QString("knop%1").arg(number)));
        return Column{f.field("Veld", fields[0]), buttons};
    };
    // Buttons on one line share a top, so the number of different tops is the number of lines.
    const auto lines = [](const FormDriver& form) {
        QSet<int> tops;
        for (int number = 1; number <= 6; ++number)
            tops << form.control(QString("knop%1").arg(number)).widget()->mapToGlobal(QPoint()).y();
        return tops.size();
    };
    QMdiArea& desk = *FormManager::instance().host();
    const int wide = desk.width();
    const FormDriver asOpened = open(adHoc(describe));
    // Copied now, since this form is closed before the height is compared.
    const int height = asOpened.form().outerWindow()->height();
    ASSERT_EQ(lines(asOpened), 1);
    asOpened.form().nvexit();

    // The main window narrows its desk, and leaves the dock as it was.
    QWidget& main = *desk.window();
    // Half the width is taken off, rounded down: a desk of 801 loses 400 and keeps 401. The check
    // below therefore uses wide - wide / 2, and adding the same half later restores exactly 801.
    main.resize(main.width() - wide / 2, main.height());
    QCoreApplication::processEvents();
    ASSERT_EQ(desk.width(), wide - wide / 2);
    const FormDriver form = open(adHoc(describe));
    ASSERT_GT(lines(form), 1) << "the narrow desk spreads them over lines";
    // The extra lines must really have cost height, or the return to the old height would show
    // nothing.
    ASSERT_GT(form.form().outerWindow()->height(), height);

    main.resize(main.width() + wide / 2, main.height());
    QCoreApplication::processEvents();
    ASSERT_EQ(desk.width(), wide);
    EXPECT_EQ(lines(form), 1);
    // This form opened narrow, so the height it should shrink to comes from the other one that
    // opened wide.
    EXPECT_EQ(form.form().outerWindow()->height(), height) << "the space of the lines stays empty above the buttons";
}

/// On the desk beside the dock of a screen of 1024x768 a form whose lines are too long for it folds them as the
/// weighing screen does: the descriptions beside the keys show their first 14 characters, a long caption wraps, the
/// options of a group go below each other and a message wraps; where the desk has the room, as at 1366x768, all stays
/// on its line.
TEST_F(Workspace, OnANarrowDeskDescriptionsNarrowOptionsGoBelowEachOtherAndMessagesWrap)
{
    // Declared outside the layout function, as both forms bind their controls to these records.
    Klpx customer;
    Transp transporter;
    QString kind = "A";
    const auto describe = [&](tmqform& f) {
        return Column{
            f.label("Hiermee worden de namen van klanten, transporteurs en produkten in de wegingen vervangen.")
                .named("lblUitleg"),
            f.key("Klant", customer.kl_cod, Klpx::lookup).named("keyKlant").descriptionWidth(40),
            f.key("Transporteur", transporter.tr_cod, Transp::lookup).named("keyTransporteur"),
            f.field("Omschrijving op de afdruk", fields[0]).width(10),
            f.options("Afdrukken", kind,
                      {{"A", "Alle artikels"},
                       {"G", "Gegroepeerd per artikel"},
                       {"T", "Enkel de totalen per klant"},
                       {"N", "Niet afdrukken"}})
                .named("opgArtikel"),
            f.okCancel()};
    };
    const auto top = [](const FormDriver& form, const QString& name) {
        return form.control(name).widget()->mapToGlobal(QPoint()).y();
    };
    // The label has no name of its own here, so it is found by its text; the result is null when
    // it is absent.
    const auto caption = [](const FormDriver& form) {
        for (QLabel* label : form.form().window()->findChildren<QLabel*>())
            if (label->text() == "Omschrijving op de afdruk")
                return label;
        // The cast gives both returns the same type, which the lambda needs to deduce its own.
        return static_cast<QLabel*>(nullptr);
    };
    // Options side by side share a top: one line gives 1, four options below each other give 4.
    const auto optionLines = [](const FormDriver& form) {
        QSet<int> tops;
        for (const QRadioButton* option : form.control("opgArtikel").widget()->findChildren<QRadioButton*>())
            tops << option->mapToGlobal(QPoint()).y();
        return tops.size();
    };
    const FormDriver wide = open(adHoc(describe));
    // The description beside a key is a widget with the key's name and "_oms" behind it.
    const QWidget& description = *wide.form().window()->findChild<QWidget*>("keyKlant_oms");
    // Kept as a number, because the widget belongs to a form that closes before the comparison.
    const int whole = description.width();
    EXPECT_EQ(optionLines(wide), 1);
    const auto* message = wide.form().window()->findChild<QLabel*>("lblUitleg");
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->wordWrap());
    ASSERT_TRUE(caption(wide));
    EXPECT_FALSE(caption(wide)->wordWrap());
    wide.form().nvexit();

    // Has to exist before the second form opens, since the layout is fitted to the desk found at
    // that moment.
    const SmallScreen small(QSize(1024, 768));
    const FormDriver narrow = open(adHoc(describe));
    // Narrowing and folding must be enough: nothing may scroll sideways, and below nothing may be
    // cut off.
    EXPECT_EQ(SmallScreen::scrollsSideways(narrow.form()), QStringList());
    EXPECT_EQ(SmallScreen::cutOff(narrow.form()), QStringList());
    EXPECT_TRUE(small.desk().contains(onScreen(*narrow.form().outerWindow())));
    const QWidget& narrowed = *narrow.form().window()->findChild<QWidget*>("keyKlant_oms");
    EXPECT_LT(narrowed.width(), whole);
    // The description gives up width, but not below 14 digits in its own font.
    EXPECT_GE(narrowed.width(), narrowed.fontMetrics().horizontalAdvance(QString(14, '0')));
    EXPECT_EQ(optionLines(narrow), 4);
    EXPECT_TRUE(narrow.form().window()->findChild<QLabel*>("lblUitleg")->wordWrap());
    EXPECT_TRUE(caption(narrow)->wordWrap()) << "a caption of more than 14 characters goes on over two lines";
    EXPECT_LT(top(narrow, "keyKlant"), top(narrow, "keyTransporteur"));
}

/// A matrix too wide for a narrow desk puts the second half of its columns on a line below the first half, under
/// headings of their own, line by line; on a wide desk its lines stay whole.
TEST_F(Workspace, OnANarrowDeskAWideMatrixGoesOnBelowItsFirstColumns)
{
    const auto describe = [this](tmqform& f) {
        // Takes five variables from first on and names only the outer two, so the lines run from
        // veld0 to veld4 and from veld5 to veld9.
        const auto line = [&](const QString& caption, int first) {
            return Across{f.field(caption, fields[first]).named(QString("veld%1").arg(first)).width(10),
                          f.field("", fields[first + 1]).width(10), f.field("", fields[first + 2]).width(10),
                          f.field("", fields[first + 3]).width(10),
                          f.field("", fields[first + 4]).named(QString("veld%1").arg(first + 4)).width(10)};
        };
        // Five headings for five fields; the captions of the lines belong to their first fields.
        return Column{
            Matrix{{"Gewicht", "Datum", "Uur", "Alibi", "Info"}, line("Eerste weging", 0), line("Tweede weging", 5)},
            f.okCancel()};
    };
    const auto top = [](const FormDriver& form, const QString& name) {
        return form.control(name).widget()->mapToGlobal(QPoint()).y();
    };
    const FormDriver wide = open(adHoc(describe));
    // The first and the last field of a line share a top as long as the line is whole.
    EXPECT_EQ(top(wide, "veld4"), top(wide, "veld0"));
    wide.form().nvexit();

    const SmallScreen small(QSize(1024, 768));
    const FormDriver narrow = open(adHoc(describe));
    EXPECT_EQ(SmallScreen::scrollsSideways(narrow.form()), QStringList());
    EXPECT_GT(top(narrow, "veld4"), top(narrow, "veld0")) << "the last columns go below";
    // With the check above the order from top to bottom is veld0, veld4, veld5: the first line
    // ends before the second begins.
    EXPECT_LT(top(narrow, "veld4"), top(narrow, "veld5")) << "each line keeps its values together";
}

TEST_F(Workspace, AFieldThatTheKeyboardReachesComesIntoSightWithItsLabel)
{
    QString name;
    const FormDriver form = open(adHoc([&](tmqform& f) {
        // This wide line is what makes the form scroll; the field under test stands below it.
        Across across;
        for (int number = 0; number < std::ssize(fields); ++number)
            across.add(f.field(QString("Veld %1").arg(number + 1), fields[number]));
        return Column{across, f.field("Naam", name).named("naam"), f.okCancel()};
    }));
    auto* content = form.form().window()->findChild<ScrollingContent*>();
    ASSERT_TRUE(content);
    // Nearly as wide as the view, as a long name is on a narrow desk: the field fits, but not with its label.
    QWidget* field = form.control("naam").widget();
    // With a view of 800 pixels, for instance, the field takes 790, so its label cannot fit in the
    // 10 that remain.
    field->setFixedWidth(content->viewport()->width() - 10);
    QCoreApplication::processEvents();
    // The view still stands at its start, so any later movement comes from the focus.
    ASSERT_EQ(content->horizontalScrollBar()->value(), 0);

    form.control("naam").setFocus();
    QCoreApplication::processEvents();
    const QLabel* label = form.control("naam").label();
    ASSERT_TRUE(label);
    // Of the two, the label wins: it must not lie left of the view.
    EXPECT_GE(label->mapTo(content->viewport(), QPoint()).x(), 0) << "Its label is scrolled out of sight";
    // A point just inside the field's top left corner; its right end may well be out of sight.
    EXPECT_TRUE(content->viewport()->rect().contains(field->mapTo(content->viewport(), QPoint(4, 4))));
}

TEST_F(Workspace, AFormThatFitsIsLaidOutAsEverWithoutScrolling)
{
    // One field and the buttons fit with ease, so no scrolling part should be made around them.
    const FormDriver form = open(adHoc([this](tmqform& f) {
        return Column{f.field("Veld", fields[0]), f.okCancel()};
    }));
    EXPECT_FALSE(form.form().window()->findChild<ScrollingContent*>());
}

/// A window that grows and shrinks with what it shows, such as the weighing screen, holding two boxes that can make do
/// with less room than they ask, and a third that shows on request.
TEST_F(Workspace, AWindowThatFollowsItsContentsOpensAtWhatTheyAskWithinTheDeskAndGrowsWithinIt)
{
    struct Case {
        // The width asked for each of the two boxes, which stand side by side.
        int characters;
        // Whether the desk is too narrow for both boxes at that width, so that they have to
        // shrink.
        bool givesUpRoom;
    };
    // Two boxes of 25 characters get what they ask; two of 70 do not fit together and have to
    // narrow, with 20 as the least they accept.
    for (const Case& c : {Case{25, false}, Case{70, true}}) {
        SCOPED_TRACE(c.characters);
        // Starts anew for each case, and is read by the form's condition each time it refreshes.
        bool more = false;
        const FormDriver form = open(adHoc(
            [&](tmqform& f) {
                return Column{Across{f.field("Naam", fields[0]).named("naam").width(c.characters).narrowsTo(20),
                                     f.field("Straat", fields[1]).named("straat").width(c.characters).narrowsTo(20)},
                              f.field("Meer", fields[2]).named("meer").visibleWhen([&] { return more; }), f.okCancel()};
            },
            {.windowing = {.followsContents = true}}));
        const QWidget& outer = *form.form().outerWindow();
        const QWidget& box = *form.control("naam").widget();
        // Run in all three states, as opened, grown and shrunk, because each of them has to
        // respect the desk.
        const auto whole = [&] {
            EXPECT_TRUE(screen.desk().contains(onScreen(outer)))
                << outer.width() << " on a desk of " << screen.desk().width();
            // Room is found by narrowing the boxes and not by scrolling.
            EXPECT_FALSE(form.form().window()->findChild<ScrollingContent*>());
            EXPECT_EQ(SmallScreen::scrollsSideways(form.form()), QStringList());
            EXPECT_EQ(SmallScreen::cutOff(form.form()), QStringList());
            EXPECT_GE(box.width(), box.minimumWidth());
            // Without this split a box that narrowed needlessly would pass in the case that has
            // room enough.
            if (c.givesUpRoom)
                EXPECT_LT(box.width(), box.sizeHint().width()) << "the desk has not the room for its whole width";
            else
                EXPECT_EQ(box.width(), box.sizeHint().width()) << "it opens at what its contents ask";
        };
        whole();
        // The height to which the window must return once the third field is hidden again.
        const int height = outer.height();

        more = true;
        form.form().refreshform();
        // The window takes its new size through events, so measuring right after the refresh would
        // be too early.
        QCoreApplication::processEvents();
        EXPECT_GT(outer.height(), height) << "it grows with what it shows";
        whole();

        more = false;
        form.form().refreshform();
        QCoreApplication::processEvents();
        EXPECT_EQ(outer.height(), height) << "and shrinks again";
        whole();
        // Closed before the next case, whose form would otherwise open beside this one.
        form.form().nvexit();
    }
}

TEST_F(Workspace, ButtonsAtTheStartOfTheirLineStayThereOnTheLinesThatANarrowDeskSpreadsThemOver)
{
    const FormDriver form = open(adHoc([this](tmqform& f) {
        Buttons buttons;
        for (int number = 1; number <= 8; ++number)
            buttons.add(f.button(QString("Knop %1 met een lange naam").arg(number), [] {
                         }).named(QString("knop%1").arg(number)));
        // The row under test is placed at the start of its line; the ordinary buttons below it are
        // not measured.
        return Column{buttons.atStart(), f.field("Veld", fields[0]), f.okCancel()};
    }));
    EXPECT_EQ(SmallScreen::scrollsSideways(form.form()), QStringList());
    // Holds the leftmost button for each line, with the top of the line as its key.
    std::map<int, int> startOfLine;
    for (int number = 1; number <= 8; ++number) {
        const QRect button = onScreen(*form.control(QString("knop%1").arg(number)).widget());
        // emplace() adds a line only the first time its top is met. With buttons at 10 and 150 on
        // one line, the first sets 10 and the second leaves it there through the minimum below.
        const auto [line, isNew] = startOfLine.emplace(button.top(), button.left());
        line->second = std::min(line->second, button.left());
    }
    ASSERT_GT(startOfLine.size(), 1u) << "the desk is too narrow for them on one line";
    // The first button starts the first line, so its left edge is the measure for all the lines.
    const int left = onScreen(*form.control("knop1").widget()).left();
    for (const auto& [top, start] : startOfLine)
        EXPECT_EQ(start, left) << "the line at " << top;
}

/// Two columns whose buttons make them too wide for the desk side by side, as the two price lists of a customer: the
/// buttons go on two lines, and the columns stay side by side. Where that is not enough, the columns go below each
/// other and their buttons stay on one line.
TEST_F(Workspace, ColumnsStayBesideEachOtherWhereTheirButtonsGoOnTwoLinesInstead)
{
    const auto describe = [this](int width) {
        // The width is captured by value, because the form is built after the outer call has
        // returned and its parameter is gone.
        return [this, width](tmqform& f) {
            Columns columns;
            for (int column : {0, 1}) {
                Buttons buttons;
                // The name joins column and number, so knop14 is the fourth button of the second
                // column and not a fourteenth.
                for (int number = 1; number <= 4; ++number)
                    buttons.add(f.button(QString("Knop %1 met een naam").arg(number), [] {
                                 }).named(QString("knop%1%2").arg(column).arg(number)));
                columns.add(
                    Column{f.field("Veld", fields[column]).named(QString("veld%1").arg(column)).width(width), buttons});
            }
            return Column{columns, f.okCancel()};
        };
    };
    const auto top = [](const FormDriver& form, const QString& name) {
        return onScreen(*form.control(name).widget()).top();
    };

    // With fields of 10 characters only the buttons stand in the way, so breaking their line is
    // enough.
    const FormDriver form = open(adHoc(describe(10)));
    EXPECT_EQ(SmallScreen::scrollsSideways(form.form()), QStringList());
    EXPECT_EQ(top(form, "veld1"), top(form, "veld0")) << "the columns stay side by side";
    EXPECT_GT(top(form, "knop14"), top(form, "knop11")) << "the buttons go on two lines";
    // The line breaks after at least two buttons, so they are not simply stacked.
    EXPECT_EQ(top(form, "knop12"), top(form, "knop11"));
    form.form().nvexit();

    // With fields of 60 characters, breaking the buttons over lines would no longer save the
    // columns from going below each other.
    const FormDriver wide = open(adHoc(describe(60)));
    EXPECT_GT(top(wide, "veld1"), top(wide, "veld0")) << "the fields alone are too wide side by side";
    EXPECT_EQ(top(wide, "knop14"), top(wide, "knop11")) << "below each other the buttons have their line";
}

TEST_F(Workspace, DialogsAndSearchesOpenOverTheDeskAndNeverOverTheDock)
{
    QRect first, second, wide;
    // Set up before runModal(), which does not return until the dialog is closed. The forms made
    // by adHoc() go by the name proef.
    onDialog("proef", [&](const FormDriver& dialog) {
        first = frameOf(dialog.form());
        // A search opened from a dialog.
        onDialog("proef", [&](const FormDriver& search) {
            second = frameOf(search.form());
            search.close();
        });
        auto search = adHoc([](tmqform& f) { return Column{f.label("Zoeken"), f.okCancel()}; });
        // Runs while the first dialog is still open, so the second really is a dialog over a
        // dialog.
        runModal(*search);
        // Reached once the inner dialog has closed; this lets the outer runModal() return.
        dialog.close();
    });
    auto dialog = adHoc([](tmqform& f) { return Column{f.label("Vraag"), f.okCancel()}; });
    runModal(*dialog);

    onDialog("proef", [&](const FormDriver& dialog) {
        // Taken while the dialog is open, as its place is judged after it has closed.
        wide = frameOf(dialog.form());
        dialog.close();
    });
    // As wide as the search of open weighings would be.
    auto tooWide = adHoc([](tmqform& f) {
        f.windowing.preferredSize = {1'280, 400};
        return Column{f.label("Breed"), f.okCancel()};
    });
    runModal(*tooWide);

    for (const QRect& place : {first, second, wide}) {
        // Tested apart from the desk, so that a failure says whether the dock was covered.
        EXPECT_FALSE(place.intersects(screen.dock())) << place.x() << ',' << place.y();
        EXPECT_TRUE(screen.desk().contains(place))
            << place.x() << ',' << place.y() << ' ' << place.width() << 'x' << place.height();
    }
    // Centred across the desk, with a few pixels of play.
    EXPECT_NEAR(first.center().x(), screen.desk().center().x(), 4);
}

TEST_F(Workspace, AWindowOnTheDeskDrawsItsTitleOpenOrMinimisedAndOneInTheDockKeepsItsTitleWithoutABar)
{
    // Paints only the strip at the top with the height of a title bar, so that two pictures differ
    // only by what is drawn there.
    const auto titleBar = [](const tmqform& form) {
        QWidget* outer = form.outerWindow();
        return outer->grab({0, 0, outer->width(), outer->style()->pixelMetric(QStyle::PM_TitleBarHeight)}).toImage();
    };
    QRect opened;
    // The order matters: the pass that opens in sight records the geometry with which the
    // minimised one is compared.
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "open");
        // One that cannot be closed keeps its other buttons.
        const FormDriver form = open(adHoc([](tmqform& f) { return Column{f.label("Inhoud").named("inhoud")}; },
                                           {.windowing = {.closable = false, .minimised = minimised}}));
        auto* outer = qobject_cast<QMdiSubWindow*>(form.form().outerWindow());
        ASSERT_TRUE(outer && outer->mdiArea() == FormManager::instance().host());
        EXPECT_EQ(outer->isMinimized(), minimised);
        EXPECT_EQ(outer->windowTitle(), "Proef");
        // Not being closable takes away the close button alone; the one to minimise stays.
        EXPECT_FALSE(outer->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(outer->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // Its title bar shows its title, and the one that it takes later.
        const QImage titled = titleBar(form.form());
        form.form().setTitle("Andere titel");
        EXPECT_EQ(outer->windowTitle(), "Andere titel");
        EXPECT_NE(titleBar(form.form()), titled);
        form.form().setTitle("Proef");
        EXPECT_EQ(titleBar(form.form()), titled);
        // Brought back, it has the frame and the contents of one that opened in sight.
        outer->showNormal();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.control("inhoud").widget()->isVisible());
        if (!minimised)
            opened = outer->geometry();
        // Only the size is compared, not the place on the desk.
        EXPECT_EQ(outer->size(), opened.size());
        // The contents fill the frame entirely, also after lying minimised.
        EXPECT_EQ(outer->widget()->geometry(), outer->contentsRect());
        form.close();
    }

    auto docked = adHoc([](tmqform& f) { return Column{f.label("Weegbrug")}; });
    // Said before opening, since it decides where the window goes.
    keepInDock(*docked);
    // Opening takes over the form, so from here on it is reached through the driver.
    const FormDriver station = open(std::move(docked));
    const QWidget* outer = station.form().outerWindow();
    ASSERT_TRUE(screen.dock().contains(QRect(outer->mapToGlobal(QPoint()), outer->size())));
    EXPECT_TRUE(outer->windowFlags().testFlag(Qt::FramelessWindowHint));
    station.form().setTitle("Weegbrug 1");
    // No bar draws the title here, but the window still carries it.
    EXPECT_EQ(outer->windowTitle(), "Weegbrug 1");
    station.close();
}

TEST_F(Workspace, WindowsThatOpenCloseOrLieMinimisedLeaveTheMenuBarAsItIsAndAMaximisedOnePutsItsButtonsThere)
{
    QMenuBar* const bar = screen.window().menuBar();
    // Lets the first paints of the bar pass before counting starts.
    QCoreApplication::processEvents();
    const Paints paints(*bar);
    // Makes a form with one label, so that the way it opens is the only difference between the
    // calls.
    const auto plain = [](const FormWindowing& windowing = {}) {
        return adHoc([](tmqform& f) { return Column{f.label("Inhoud")}; }, {.windowing = windowing});
    };
    auto docked = plain();
    keepInDock(*docked);
    const FormDriver station = open(std::move(docked));
    const FormDriver minimised = open(plain({.minimised = true}));
    const FormDriver closed = open(plain());
    closed.close();
    const FormDriver form = open(plain());
    QCoreApplication::processEvents();
    // One docked, one minimised, one closed again and one left open: none of them may have
    // repainted the bar.
    EXPECT_EQ(paints.count, 0);

    QWidget& outer = *form.form().outerWindow();
    outer.showMaximized();
    QCoreApplication::processEvents();
    const QWidget* buttons = bar->cornerWidget(Qt::TopRightCorner);
    EXPECT_TRUE(buttons && buttons->isVisible());
    // Copied, as the count goes on and the next step has to exceed this value.
    const int withButtons = paints.count;
    EXPECT_GT(withButtons, 0);
    // Minimised, it takes them back off the bar, which is painted without them.
    outer.showMinimized();
    QCoreApplication::processEvents();
    // Gone altogether and not merely hidden.
    EXPECT_FALSE(bar->cornerWidget(Qt::TopRightCorner));
    EXPECT_GT(paints.count, withButtons);
}

TEST_F(Workspace, APulldownThatComesAsAFormIsMinimisedIsPaintedOnTheMenuBar)
{
    QMenuBar* const bar = screen.window().menuBar();
    const FormDriver form = open(adHoc([](tmqform& f) { return Column{f.label("Inhoud")}; }));
    auto* outer = qobject_cast<QMdiSubWindow*>(form.form().outerWindow());
    ASSERT_TRUE(outer);
    // As the main window's conditions may show a pulldown once no form is in sight.
    QMenu pulldown("Extra");
    // Adds the pulldown at the moment the window changes state, that is in the middle of
    // minimising.
    const QMetaObject::Connection shows =
        QObject::connect(outer, &QMdiSubWindow::windowStateChanged, bar, [&] { bar->addMenu(&pulldown); });
    QCoreApplication::processEvents();
    // Starts counting after the pending paints, so what it counts is due to minimising and the new
    // pulldown.
    const Paints paints(*bar);
    outer->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->actions().contains(pulldown.menuAction()));
    EXPECT_GT(paints.count, 0);
    // The pulldown is destroyed before the form is, so the connection that refers to it must be
    // cut before the test ends; its entry is taken off the bar for the same reason.
    QObject::disconnect(shows);
    bar->removeAction(pulldown.menuAction());
}

TEST_F(Workspace, AWindowThatOpensMinimisedComesBackAsOneThatOpensInSightOnTheDeskAsItIsThen)
{
    QMdiArea& desk = *FormManager::instance().host();
    // The geometry to which the desk returns after each time it is made small.
    const QRect final = desk.geometry();
    const auto wide = [this](bool minimised) {
        return adHoc([this](tmqform& f) { return wideForm(f); }, {.windowing = {.minimised = minimised}});
    };
    const FormDriver inSight = open(wide(false));
    // This form opens in sight on the full desk and gives the measures that the minimised ones
    // must reach.
    const QRect opened = inSight.form().outerWindow()->geometry();
    const QSize contents = inSight.form().window()->size();
    inSight.close();

    // The start opens it before the main window has laid out its desk, which is narrower then.
    desk.setGeometry(final.adjusted(0, 0, -final.width() / 2, -final.height() / 3));
    // Opened on a desk of half the width and two thirds of the height, so a size worked out at
    // this moment would be wrong later.
    const FormDriver away = open(wide(true));
    ASSERT_TRUE(away.form().outerWindow()->isMinimized());
    // Till then its hidden contents are not laid out: a window that lies minimised all day costs the start nothing.
    ASSERT_TRUE(away.form().window()->layout());
    // The layout object exists, but an empty geometry shows that it was not yet applied.
    EXPECT_TRUE(away.form().window()->layout()->geometry().isNull());
    desk.setGeometry(final);
    QCoreApplication::processEvents();
    away.form().outerWindow()->showNormal();
    QCoreApplication::processEvents();
    // Compares place as well as size, so both must be worked out for the desk as it is when the
    // window comes back.
    EXPECT_EQ(away.form().outerWindow()->geometry(), opened);
    EXPECT_EQ(away.form().window()->size(), contents);
    EXPECT_TRUE(away.control("btOk").widget()->isVisible());
    away.close();

    // Also where it is maximised first.
    desk.setGeometry(final.adjusted(0, 0, -final.width() / 2, -final.height() / 3));
    const FormDriver maximised = open(wide(true));
    desk.setGeometry(final);
    QCoreApplication::processEvents();
    // Skips the normal state at first, so the size for going back to normal has to be right
    // although the window never had it.
    maximised.form().outerWindow()->showMaximized();
    QCoreApplication::processEvents();
    maximised.form().outerWindow()->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(maximised.form().outerWindow()->geometry(), opened);
    EXPECT_EQ(maximised.form().window()->size(), contents);
}

} // namespace
} // namespace quendral
